#include "VolumeLabel.h"

#include <QtTest>

// The name a format gives the new NTFS volume: what $VOLUME_NAME can hold of the old name.
class VolumeLabelTest : public QObject
{
    Q_OBJECT
private slots:
    void forNtfs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");

        QTest::newRow("plain") << "STICK" << "STICK";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("only NUL") << QString(QChar(0)) << "";
        QTest::newRow("NUL inside") << QString::fromUtf16(u"a\0b", 3) << "ab";
        // Unlike a mount point, a name may hold "/" and be "." (no path is made of it).
        QTest::newRow("slash") << "a/b" << "a/b";
        QTest::newRow("dot") << "." << ".";
        QTest::newRow("control characters")
            << QString("a\r\tb\n") + QChar(0x1b) + QChar(0x85) + "c" + QChar(0x2028) << "a__b___c_";
        QTest::newRow("unicode") << "数据盘" << "数据盘";

        const QString a128(128, 'a');
        QTest::newRow("128 units") << a128 << a128;
        QTest::newRow("129 units") << a128 + "b" << a128;
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("pair across the end") << a128.left(127) + emoji << a128.left(127);
        QTest::newRow("pair at the end") << a128.left(126) + emoji + "z" << a128.left(126) + emoji;
        QTest::newRow("cleaned, then cut") << QString(QChar(0)) + a128 + "\n" << a128;
    }

    void forNtfs()
    {
        QFETCH(QString, name);
        QTEST(VolumeLabel::forNtfs(name), "label");
    }
};

QTEST_APPLESS_MAIN(VolumeLabelTest)
#include "tst_volumelabel.moc"
