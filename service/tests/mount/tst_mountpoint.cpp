/*
 * Feeds labels and lists of taken names to MountPoint::choose and compares the resulting path. The
 * function works on strings alone, so no directories are made. Each row states one exact result,
 * and choose() then checks rules that hold for every row: one path component, no control
 * characters, no clash with a taken name, at most 255 bytes in UTF-8. A new row therefore gets
 * these checks without further code.
 */
#include "MountPoint.h"

#include <QtTest>

// Mount-point names: one new entry directly under /Volumes, whatever the label says.
class MountPointTest : public QObject
{
    Q_OBJECT
private slots:
    void choose_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("mountPoint");

        QTest::newRow("plain") << "USB" << QStringList() << "/Volumes/USB";
        QTest::newRow("taken gets a number") << "USB" << QStringList{"USB"} << "/Volumes/USB 1";
        // The lowest free number wins: 1 is taken, 2 is free, and the taken 3 plays no part.
        QTest::newRow("next free number") << "USB" << QStringList{"USB", "USB 1", "USB 3"} << "/Volumes/USB 2";
        // A name differing only in case counts as taken, but the new entry keeps the label's own
        // spelling.
        QTest::newRow("case-insensitive") << "usb" << QStringList{"USB"} << "/Volumes/usb 1";
        QTest::newRow("empty") << "" << QStringList() << "/Volumes/Untitled";
        QTest::newRow("empty, Untitled taken") << "" << QStringList{"Untitled", "Untitled 1"} << "/Volumes/Untitled 2";
        QTest::newRow("dot") << "." << QStringList() << "/Volumes/Untitled";
        QTest::newRow("dot dot") << ".." << QStringList{"Untitled"} << "/Volumes/Untitled 1";
        QTest::newRow("slash") << "a/b" << QStringList() << "/Volumes/a:b";
        QTest::newRow("climbing") << "../../usr/local" << QStringList() << "/Volumes/..:..:usr:local";
        QTest::newRow("absolute") << "/etc" << QStringList() << "/Volumes/:etc";
        QTest::newRow("only a slash") << "/" << QStringList() << "/Volumes/:";
        QTest::newRow("NUL inside") << QString::fromUtf16(u"a\0b", 3) << QStringList() << "/Volumes/ab";
        QTest::newRow("only NUL") << QString(QChar(0)) << QStringList() << "/Volumes/Untitled";
        // The NUL is dropped before the test for dots: what remains is "..", which would name the
        // parent directory, so Untitled is used.
        QTest::newRow("dots with NUL") << QString::fromUtf16(u".\0.", 3) << QStringList() << "/Volumes/Untitled";
        // Control characters would break the lines of every reader of the path.
        QTest::newRow("line break") << "x\nY" << QStringList{"x"} << "/Volumes/x_Y";
        // One underscore per character: two for the carriage return and tab, three for U+001B,
        // U+007F and U+0085, two for the line and paragraph separators.
        QTest::newRow("control characters")
            << QString("a\r\tb") + QChar(0x1b) + QChar(0x7f) + QChar(0x85) + "c" + QChar(0x2028) + QChar(0x2029)
            << QStringList() << "/Volumes/a__b___c__";
        // Replaced characters still count as a name, so this does not fall back to Untitled as a
        // lone NUL does.
        QTest::newRow("only a line break") << "\n" << QStringList() << "/Volumes/_";
        QTest::newRow("unicode") << "数据盘" << QStringList{"数据盘"} << "/Volumes/数据盘 1";
        QTest::newRow("name of a numbered entry") << "USB 1" << QStringList{"USB 1"} << "/Volumes/USB 1 1";
        // Placeholders of Qt's argument substitution are only text.
        QTest::newRow("%1") << "%1" << QStringList() << "/Volumes/%1";
        QTest::newRow("%1 taken") << "%1" << QStringList{"%1"} << "/Volumes/%1 1";
        QTest::newRow("%2 %1 taken") << "%2 %1" << QStringList{"%2 %1"} << "/Volumes/%2 %1 1";
        QTest::newRow("%% taken") << "%%" << QStringList{"%%"} << "/Volumes/%% 1";

        // A file name has at most 255 bytes; longer names are cut at a character boundary.
        const QString a255(255, 'a');
        QTest::newRow("255 bytes") << a255 << QStringList() << "/Volumes/" + a255;
        QTest::newRow("256 bytes") << a255 + "b" << QStringList() << "/Volumes/" + a255;
        // The suffix has to fit within the limit: 253 bytes of the label plus the 2 of " 1" make
        // 255.
        QTest::newRow("255 bytes taken") << a255 << QStringList{a255} << "/Volumes/" + a255.left(253) + " 1";
        // With the plain name and 1 to 9 taken, the suffix grows to the 3 bytes of " 10", so the
        // label must shrink to 252.
        QTest::newRow("long, ten taken")
            << a255 + "b"
            << (QStringList{a255} << [&] {
                   QStringList numbered;
                   for (int i = 1; i <= 9; ++i)
                       numbered << a255.left(253) + " " + QString::number(i);
                   return numbered;
               }())
            << "/Volumes/" + a255.left(252) + " 10";
        // 127 invalid bytes decode to 127 replacement characters of 3 bytes each.
        const QString replacement = QString::fromUtf8(QByteArray(127, '\xff'));
        // 85 characters of 3 bytes are exactly 255. With a suffix only 84 fit: 252 + 2 = 254,
        // while 85 would need 257.
        QTest::newRow("decoding grows") << replacement << QStringList() << "/Volumes/" + replacement.left(85);
        QTest::newRow("decoding grows, taken")
            << replacement << QStringList{replacement.left(85)} << "/Volumes/" + replacement.left(84) + " 1";
        const QString han = QString::fromUtf8("数").repeated(100); // 300 bytes
        // 1 + 84 * 3 = 253 bytes; one more character would make 256.
        QTest::newRow("three-byte characters") << "x" + han << QStringList() << "/Volumes/x" + han.left(84);
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(70); // 280 bytes
        // 63 characters take 252 bytes and a 64th would make 256. Each is a surrogate pair in a
        // QString, so left() has to count 126 units.
        QTest::newRow("four-byte characters") << emoji << QStringList() << "/Volumes/" + emoji.left(2 * 63);
    }

    void choose()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, existing);
        QFETCH(QString, mountPoint);
        const QString chosen = MountPoint::choose(label, existing);
        QCOMPARE(chosen, mountPoint);
        // Always exactly one component below /Volumes, and never one that exists.
        const QString leaf = chosen.mid(int(strlen("/Volumes/")));
        QVERIFY(!leaf.isEmpty() && !leaf.contains('/') && !leaf.contains(QChar(0)));
        // The line and paragraph separators are not in this category; only the exact comparison
        // above covers them.
        for (const QChar c : leaf)
            QVERIFY(c.category() != QChar::Other_Control);
        QVERIFY(leaf != "." && leaf != "..");
        QVERIFY(!existing.contains(leaf, Qt::CaseInsensitive));
        QVERIFY(leaf.toUtf8().size() <= 255);
        QCOMPARE(QString::fromUtf8(leaf.toUtf8()), leaf); // no character cut in two
    }
};

QTEST_APPLESS_MAIN(MountPointTest)
#include "tst_mountpoint.moc"
