/*
 * Checks text stored in fixed-width char fields: QStrToCharAry() writes a string as UTF-8, cut to
 * leave room for a closing zero, and CharAryToQStr() reads it back. One table-driven test sends
 * each row through both functions and compares the raw bytes as well as the text. Two smaller
 * tests pin down what happens to bytes beyond the zero and to a field that has none.
 */
#include "ZAVTextField.h"

#include <QtTest>
#include <cstring>

class TextFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void writeThenRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("short text") << "disk4s1" << 16 << QByteArray("disk4s1") << "disk4s1";
        // Seven bytes and the zero fill the eight exactly, so nothing is cut.
        QTest::newRow("exactly width - 1")
            << "abcdefg" << 8 << QByteArray("abcdefg") << "abcdefg";
        QTest::newRow("one byte too long") << "abcdefgh" << 8 << QByteArray("abcdefg") << "abcdefg";
        const QString ascii200(200, QLatin1Char('x'));
        QTest::newRow("200 bytes into 128")
            << ascii200 << 128 << QByteArray(127, 'x') << QString(127, QLatin1Char('x'));
        // "中" is three bytes: 126 ASCII bytes leave room for one byte of it.
        const QString cut = QString(126, QLatin1Char('a')) + QStringLiteral("中文");
        // The cut counts bytes, not characters: 126 letters and the first byte of the next
        // character make 127, and the zero takes the last place. Reading turns the lone byte into
        // a replacement character.
        QTest::newRow("cut inside a character")
            << cut << 128 << (QByteArray(126, 'a') + "\xE4")
            << (QString(126, QLatin1Char('a')) + QChar(QChar::ReplacementCharacter));
        // Four characters of three bytes each make 12, plus the zero 13.
        QTest::newRow("whole characters") << QStringLiteral("移动硬盘") << 13
                                          << QByteArray("移动硬盘") << QStringLiteral("移动硬盘");
        QTest::newRow("empty text") << QString() << 4 << QByteArray() << QString();
        QTest::newRow("width 1 holds only the zero") << "abc" << 1 << QByteArray() << QString();
    }

    void writeThenRead()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);

        // Guard bytes on both sides show any write outside the field.
        QByteArray field(width + 2, '#');
        // The field starts at index 1, so its bytes are 1 to width and the guards sit at 0 and
        // width + 1.
        QStrToCharAry(text, field.data() + 1, width);
        QCOMPARE(field.at(0), '#');
        QCOMPARE(field.at(width + 1), '#');
        QCOMPARE(field.mid(1, stored.size()), stored);
        QCOMPARE(field.at(1 + stored.size()), '\0');
        QCOMPARE(CharAryToQStr(field.constData() + 1, width), readBack);
    }

    void bytesAfterTheZeroAreLeftAlone()
    {
        char field[8];
        std::memset(field, 'z', sizeof field);
        QStrToCharAry(QStringLiteral("ab"), field, sizeof field);
        // The explicit length keeps the bytes behind the embedded zero in the comparison.
        QCOMPARE(QByteArray(field, sizeof field), QByteArray("ab\0zzzzz", 8));
    }

    void fieldWithoutZeroReadsOnlyItsWidth()
    {
        const char bytes[] = "abcdefghSECRET";
        // The array continues past the eight bytes, so reading on to its zero would return more
        // text.
        QCOMPARE(CharAryToQStr(bytes, 8), QStringLiteral("abcdefgh"));
    }
};

QTEST_APPLESS_MAIN(TextFieldTest)
#include "tst_textfield.moc"
