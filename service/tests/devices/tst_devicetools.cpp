// The device readers against the tools of a simulated Mac: one NTFS stick, read unmounted and
// mounted, and tools that fail.
#include "DeviceMediaName.h"
#include "DeviceRecordBuilder.h"
#include "DiskInfo.h"
#include "TestSysroot.h"
#include "UsbSerialLookup.h"
#include "VolumeSpace.h"

#include <QJsonArray>
#include <QLocale>
#include <QtTest>

// Slots run in the order they are declared and share one attached stick, so a test that changes
// its state has to put it back: mountedStick unmounts, failingTools clears its fault.
class DeviceToolsTest : public QObject
{
    Q_OBJECT

private:
    TestSysroot m_mac;
    // Whole-disk name without /dev/, as attach returned it; empty if attaching failed.
    QString m_disk;
    QString m_volume;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // A failure in initTestCase makes Qt Test skip the remaining tests, so none of them runs
        // outside the simulated Mac.
        QVERIFY2(m_mac.init() && m_mac.enter(), qPrintable(m_mac.error()));
        // Image-backed, so no loop device is left to release.
        m_disk = m_mac.attach({QStringLiteral("--image"), m_mac.image(QStringLiteral("stick.img"), 64 * 1024 * 1024),
                               QStringLiteral("--fs"), QStringLiteral("ntfs"), QStringLiteral("--name"),
                               QStringLiteral("Stick"), QStringLiteral("--serial"), QStringLiteral("0792181A2BDD"),
                               QStringLiteral("--media"), QStringLiteral("Flash Disk"), QStringLiteral("--backing"),
                               QStringLiteral("image")});
        QVERIFY2(!m_disk.isEmpty(), qPrintable(m_mac.error()));
        m_volume = m_disk + QStringLiteral("s1");
    }

    void unmountedStick()
    {
        const DiskInfo info = DiskInfo::read(m_volume);
        QCOMPARE(info.getDeviceNode(), QStringLiteral("/dev/") + m_volume);
        QCOMPARE(info.isMounted(), false);
        // Unmounted counts as read-only, so true is right before the mount and false after it.
        QCOMPARE(info.getDeviceReadWrite(), true);
        // Partitions do not show a media name: it comes from the whole disk's own run.
        QCOMPARE(info.mediaName(), QString());
        QCOMPARE(deviceMediaName(info), QStringLiteral("Flash Disk"));
        QCOMPARE(UsbSerialLookup::read().serialFor(m_volume), QStringLiteral("0792181A2BDD"));
        // A partition suffix without a number names no volume; matching by bare prefix would
        // wrongly return the stick's serial.
        QCOMPARE(UsbSerialLookup::read().serialFor(m_disk + QStringLiteral("s")), QString());

        // The mount point is empty here, and an empty path must give an invalid reading rather
        // than the space of some other volume.
        const VolumeSpace space = VolumeSpace::read(info.getDeviceMountPoint());
        QVERIFY(!space.valid);
        const QJsonObject record = DeviceRecordBuilder::arrival(info, QStringLiteral("0792181A2BDD"), space);
        QCOMPARE(record.value("volumeName").toString(), QStringLiteral("Stick"));
        // The image has 64 * 1024 * 1024 = 67108864 bytes, 67.1 MB in decimal units, with the
        // blank of diskutil's own text.
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("67.1 MB"));
        QCOMPARE(record.value("totalByte").toString(), QString());
    }

    void mountedStick()
    {
        // Sets 16 MiB as used, which leaves 67108864 - 16777216 = 50331648 bytes free.
        QCOMPARE(m_mac.macsim({QStringLiteral("used"), m_volume, QStringLiteral("16777216")}).exitCode, 0);
        QCOMPARE(m_mac.macsim({QStringLiteral("mount"), m_volume}).exitCode, 0);

        const DiskInfo info = DiskInfo::read(m_volume);
        QCOMPARE(info.getDeviceMountPoint(), QStringLiteral("/Volumes/Stick"));
        const VolumeSpace space = VolumeSpace::read(info.getDeviceMountPoint());
        QVERIFY(space.valid);
        QCOMPARE(space.totalBytes, quint64(67108864));
        QCOMPARE(space.usedBytes(), quint64(16777216));

        // Starts from an empty DiskInfo, so the mounted values checked below can come from
        // applyMount alone.
        QJsonObject record = DeviceRecordBuilder::arrival(DiskInfo(), QStringLiteral("0792181A2BDD"), VolumeSpace());
        DeviceRecordBuilder::applyMount(record, info, space);
        QCOMPARE(record.value("readWrite"), QJsonValue(false));
        // Without the blank, the total is now the one computed from the space reading.
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("67.1MB"));
        QCOMPARE(record.value("usedSize").toString(), QStringLiteral("16.8MB"));
        QCOMPARE(record.value("freeByte"), QJsonValue(50331648.0));

        QCOMPARE(m_mac.macsim({QStringLiteral("unmount"), m_volume}).exitCode, 0);
        QVERIFY(!VolumeSpace::read(QStringLiteral("/Volumes/Stick")).valid);
    }

    // A label is only text: its line breaks and colons neither cut the values read nor pass for
    // other values, so the mount point read is the one the volume has.
    void labelsAreReadWhole_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("line break") << "x\nY";
        QTest::newRow("colon") << "a:b";
        // Looks like two lines of diskutil's text form; a reader going line by line would take the
        // volume for mounted at /Volumes/Stick.
        QTest::newRow("forged lines") << "x\n   Mount Point:               /Volumes/Stick\n   Mounted: Yes";
    }

    void labelsAreReadWhole()
    {
        QFETCH(QString, label);
        const QString disk = m_mac.attach({QStringLiteral("--image"),
                                           m_mac.image(QStringLiteral("labelled-%1.img").arg(QTest::currentDataTag()), 1 << 20),
                                           QStringLiteral("--fs"), QStringLiteral("msdos"), QStringLiteral("--name"), label,
                                           QStringLiteral("--backing"), QStringLiteral("image")});
        QVERIFY2(!disk.isEmpty(), qPrintable(m_mac.error()));
        const QString volume = disk + QStringLiteral("s1");
        DiskInfo info = DiskInfo::read(volume);
        // In the text form a value ends at its own colon; a:b coming back whole needs the property
        // list.
        QCOMPARE(info.volumeName(), label);
        QCOMPARE(info.isMounted(), false);
        QCOMPARE(info.getDeviceMountPoint(), QString());

        QCOMPARE(m_mac.macsim({QStringLiteral("mount"), volume}).exitCode, 0);
        info = DiskInfo::read(volume);
        QCOMPARE(info.isMounted(), true);
        // Compared with the simulator's own state; the disk attached above has to be the last in
        // the list.
        QCOMPARE(info.getDeviceMountPoint(), m_mac.state().value("disks").toArray().last().toObject().value("mountPoint").toString());
        QVERIFY(info.getDeviceMountPoint().startsWith(QStringLiteral("/Volumes/") + label.left(1)));
        QCOMPARE(info.volumeName(), label);
        // Leaves the stick as the sole disk again for the next row and failingTools.
        QCOMPARE(m_mac.macsim({QStringLiteral("detach"), disk}).exitCode, 0);
    }

    // A tool that fails or dies leaves empty readings, never a cut-off value.
    void failingTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("fault");

        // A nonzero exit with complete output is still read, so the node /dev/x planted here is
        // expected back.
        QTest::newRow("diskutil fails")
            << "diskutil"
            << QStringList{"--exit", "1", "--stdout",
                           "<plist version=\"1.0\"><dict><key>DeviceNode</key><string>/dev/x</string></dict></plist>"};
        // The same node is planted, but a crashed run may have been cut off and is discarded.
        QTest::newRow("diskutil crashes") << "diskutil" << QStringList{"--crash", "--stdout", "   Device Node: /dev/x"};
        QTest::newRow("system_profiler crashes") << "system_profiler" << QStringList{"--crash"};
    }

    void failingTools()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, fault);
        QCOMPARE(m_mac.macsim(QStringList{QStringLiteral("fault"), tool} + fault).exitCode, 0);
        // Both readers run under the fault, which shows that one failing tool leaves the other's
        // result intact.
        const DiskInfo info = DiskInfo::read(m_volume);
        const QString serial = UsbSerialLookup::read().serialFor(m_volume);
        // Cleared before the checks, since a failing QCOMPARE returns at once and would leave the
        // fault on for the next row.
        QCOMPARE(m_mac.macsim({QStringLiteral("fault"), tool, QStringLiteral("--clear")}).exitCode, 0);

        if (tool == QLatin1String("diskutil")) {
            QCOMPARE(info.getDeviceNode(), fault.contains(QLatin1String("--crash")) ? QString() : QStringLiteral("/dev/x"));
            QCOMPARE(serial, QStringLiteral("0792181A2BDD"));
        } else {
            QCOMPARE(info.getDeviceNode(), QStringLiteral("/dev/") + m_volume);
            QCOMPARE(serial, QString());
        }
    }
};

QTEST_GUILESS_MAIN(DeviceToolsTest)
#include "tst_devicetools.moc"
