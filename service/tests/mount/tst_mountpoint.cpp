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
        QTest::newRow("next free number") << "USB" << QStringList{"USB", "USB 1", "USB 3"} << "/Volumes/USB 2";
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
        QTest::newRow("dots with NUL") << QString::fromUtf16(u".\0.", 3) << QStringList() << "/Volumes/Untitled";
        QTest::newRow("unicode") << "数据盘" << QStringList{"数据盘"} << "/Volumes/数据盘 1";
        QTest::newRow("name of a numbered entry") << "USB 1" << QStringList{"USB 1"} << "/Volumes/USB 1 1";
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
        QVERIFY(leaf != "." && leaf != "..");
        QVERIFY(!existing.contains(leaf, Qt::CaseInsensitive));
    }
};

QTEST_APPLESS_MAIN(MountPointTest)
#include "tst_mountpoint.moc"
