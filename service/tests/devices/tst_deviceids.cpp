// Device ids: serial number or media name as base, "_N" for volumes of one base present at once.
#include "DeviceIdTable.h"

#include <QSet>
#include <QtTest>

class DeviceIdsTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows agree with a walk over the held ids that starts at 1: the plain base adds one,
    // "Name_2" moves on to 3. So {"Name", "Name_2"} goes 1, 2, 3, while the reverse order goes 1,
    // 3, 4. The order of the list is part of the result.
    void nextId_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("id");

        QTest::newRow("first") << "Name" << QStringList() << "Name";
        QTest::newRow("second") << "Name" << QStringList{"Name"} << "Name_2";
        QTest::newRow("third, base first") << "Name" << QStringList{"Name", "Name_2"} << "Name_3";
        QTest::newRow("third, _2 first") << "Name" << QStringList{"Name_2", "Name"} << "Name_4";
        QTest::newRow("first one gone") << "Name" << QStringList{"Name_2"} << "Name_3";
        // Only the base itself or the base with "_" and a plain number counts. A longer name, a
        // non-numeric ending or a second suffix does not.
        QTest::newRow("other ids do not count")
            << "Name" << QStringList{"Other", "NameX", "Name_x", "Name_2_1", "Other_7"} << "Name";
        // An empty base is numbered like any other: first "", then "_2".
        QTest::newRow("empty base, first") << "" << QStringList{"Name"} << "";
        QTest::newRow("empty base, second") << "" << QStringList{""} << "_2";
        // The next number lies beyond a 32-bit int and must not wrap to a negative one.
        QTest::newRow("largest number") << "N" << QStringList{"N", "N_2147483647"} << "N_2147483648";
    }

    void nextId()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, held);
        QTEST(DeviceIdTable::nextId(base, held), "id");
    }

    void serialBeforeMediaName()
    {
        DeviceIdTable ids;
        QCOMPARE(ids.assign(QStringLiteral("disk4s1"), QStringLiteral("0792181A2BDD"), QStringLiteral("Flash Disk")),
                 QStringLiteral("0792181A2BDD"));
        // Without a serial number the media name becomes the base.
        QCOMPARE(ids.assign(QStringLiteral("disk5s1"), QString(), QStringLiteral("Flash Disk")),
                 QStringLiteral("Flash Disk"));
        // With neither, the id is empty. contains() is therefore needed to tell such a volume from
        // an unknown one.
        QCOMPARE(ids.assign(QStringLiteral("disk6s1"), QString(), QString()), QString());
        QVERIFY(ids.contains(QStringLiteral("disk6s1")));
    }

    // A known volume keeps its id; after it departs the id is derived afresh.
    void keptWhileKnown()
    {
        DeviceIdTable ids;
        QCOMPARE(ids.assign(QStringLiteral("disk4s1"), QString(), QStringLiteral("Flash Disk")), QStringLiteral("Flash Disk"));
        QCOMPARE(ids.assign(QStringLiteral("disk5s1"), QString(), QStringLiteral("Flash Disk")), QStringLiteral("Flash Disk_2"));
        // The new serial number and name are ignored, as disk5s1 is already in the table.
        QCOMPARE(ids.assign(QStringLiteral("disk5s1"), QStringLiteral("S1"), QStringLiteral("Other")),
                 QStringLiteral("Flash Disk_2"));

        ids.remove(QStringLiteral("disk4s1"));
        QVERIFY(!ids.contains(QStringLiteral("disk4s1")));
        // Back while its twin holds "_2": the count of that twin decides.
        QCOMPARE(ids.assign(QStringLiteral("disk4s1"), QString(), QStringLiteral("Flash Disk")), QStringLiteral("Flash Disk_3"));
        // With both twins gone nothing holds the base, so the next one gets it without a number.
        ids.remove(QStringLiteral("disk4s1"));
        ids.remove(QStringLiteral("disk5s1"));
        QCOMPARE(ids.assign(QStringLiteral("disk5s1"), QString(), QStringLiteral("Flash Disk")), QStringLiteral("Flash Disk"));
    }

    // Sticks of one model come and go: whatever the table's order, no two present volumes share
    // an id.
    void idsStayUnique()
    {
        DeviceIdTable ids;
        const QString media = QStringLiteral("Flash Disk");
        auto bsd = [](int i) { return QStringLiteral("disk%1s1").arg(i); };
        // Five volumes, disk2s1 to disk6s1. Two leave, five more arrive, one leaves and one
        // arrives: 5 - 2 + 5 - 1 + 1 = 8 at the end.
        for (int i = 2; i < 7; ++i)
            ids.assign(bsd(i), QString(), media);
        // Gaps in the middle invite a repeated number if ids were taken from the count of volumes
        // present.
        ids.remove(bsd(3));
        ids.remove(bsd(5));
        for (int i = 7; i < 12; ++i)
            ids.assign(bsd(i), QString(), media);
        ids.remove(bsd(2));
        ids.assign(bsd(12), QString(), media);

        QSet<QString> seen;
        // Covers every name used above and skips the three that were removed.
        for (int i = 2; i < 13; ++i) {
            if (!ids.contains(bsd(i)))
                continue;
            const QString id = ids.value(bsd(i));
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.insert(id);
        }
        // Guards the loop itself: had volumes been missing from the table, the check for repeats
        // could pass without testing them.
        QCOMPARE(seen.size(), 8);
    }
};

QTEST_GUILESS_MAIN(DeviceIdsTest)
#include "tst_deviceids.moc"
