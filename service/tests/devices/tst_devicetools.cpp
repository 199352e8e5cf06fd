// The device readers against the tools of a simulated Mac: one NTFS stick, read unmounted and
// mounted, and tools that fail.
#include "DeviceMediaName.h"
#include "DeviceRecordBuilder.h"
#include "DiskInfo.h"
#include "UsbSerialLookup.h"
#include "VolumeSpace.h"

#include "platform/Platform.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class DeviceToolsTest : public QObject
{
    Q_OBJECT

private:
    // Runs macsim in the test's sysroot; its trimmed standard output, "ok" when it printed
    // nothing, empty on failure.
    QString macsim(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(BM_MACSIM), args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << "macsim" << args << "failed:" << p.readAllStandardError();
            return QString();
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return out.isEmpty() ? QStringLiteral("ok") : out;
    }

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXX")};
    QString m_disk;
    QString m_volume;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_root.isValid());
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_root.path()));
        QVERIFY(!macsim({QStringLiteral("init")}).isEmpty());
        const QString image = m_root.filePath(QStringLiteral("stick.img"));
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(64 * 1024 * 1024));
        f.close();
        // Image-backed, so no loop device is left to release.
        m_disk = macsim({QStringLiteral("attach"), QStringLiteral("--image"), image, QStringLiteral("--fs"),
                         QStringLiteral("ntfs"), QStringLiteral("--name"), QStringLiteral("Stick"),
                         QStringLiteral("--serial"), QStringLiteral("0792181A2BDD"), QStringLiteral("--media"),
                         QStringLiteral("Flash Disk"), QStringLiteral("--backing"), QStringLiteral("image")});
        QVERIFY(m_disk.startsWith(QLatin1String("disk")));
        m_volume = m_disk + QStringLiteral("s1");
    }

    void cleanupTestCase()
    {
        if (!m_disk.isEmpty())
            macsim({QStringLiteral("detach"), m_disk});
        qunsetenv(Platform::kSysrootVariable);
    }

    void unmountedStick()
    {
        const DiskInfo info = DiskInfo::read(m_volume);
        QCOMPARE(info.getDeviceNode(), QStringLiteral("/dev/") + m_volume);
        QCOMPARE(info.isMounted(), false);
        QCOMPARE(info.getDeviceReadWrite(), true);
        // Partitions do not show a media name: it comes from the whole disk's own run.
        QCOMPARE(info.mediaName(), QString());
        QCOMPARE(deviceMediaName(info), QStringLiteral("Flash Disk"));
        QCOMPARE(UsbSerialLookup::read().serialFor(m_volume), QStringLiteral("0792181A2BDD"));
        QCOMPARE(UsbSerialLookup::read().serialFor(m_disk + QStringLiteral("s")), QString());

        const VolumeSpace space = VolumeSpace::read(info.getDeviceMountPoint());
        QVERIFY(!space.valid);
        const QJsonObject record = DeviceRecordBuilder::arrival(info, QStringLiteral("0792181A2BDD"), space);
        QCOMPARE(record.value("volumeName").toString(), QStringLiteral("Stick"));
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("67.1 MB"));
        QCOMPARE(record.value("totalByte").toString(), QString());
    }

    void mountedStick()
    {
        QVERIFY(!macsim({QStringLiteral("used"), m_volume, QStringLiteral("16777216")}).isEmpty());
        QVERIFY(!macsim({QStringLiteral("mount"), m_volume}).isEmpty());

        const DiskInfo info = DiskInfo::read(m_volume);
        QCOMPARE(info.getDeviceMountPoint(), QStringLiteral("/Volumes/Stick"));
        const VolumeSpace space = VolumeSpace::read(info.getDeviceMountPoint());
        QVERIFY(space.valid);
        QCOMPARE(space.totalBytes, quint64(67108864));
        QCOMPARE(space.usedBytes(), quint64(16777216));

        QJsonObject record = DeviceRecordBuilder::arrival(DiskInfo(), QStringLiteral("0792181A2BDD"), VolumeSpace());
        DeviceRecordBuilder::applyMount(record, info, space);
        QCOMPARE(record.value("readWrite"), QJsonValue(false));
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("67.1MB"));
        QCOMPARE(record.value("usedSize").toString(), QStringLiteral("16.8MB"));
        QCOMPARE(record.value("freeByte"), QJsonValue(50331648.0));

        QVERIFY(!macsim({QStringLiteral("unmount"), m_volume}).isEmpty());
        QVERIFY(!VolumeSpace::read(QStringLiteral("/Volumes/Stick")).valid);
    }

    // A tool that fails or dies leaves empty readings, never a cut-off value.
    void failingTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("fault");

        QTest::newRow("diskutil fails") << "diskutil" << QStringList{"--exit", "1", "--stdout", "   Device Node: /dev/x"};
        QTest::newRow("diskutil crashes") << "diskutil" << QStringList{"--crash", "--stdout", "   Device Node: /dev/x"};
        QTest::newRow("system_profiler crashes") << "system_profiler" << QStringList{"--crash"};
    }

    void failingTools()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, fault);
        QVERIFY(!macsim(QStringList{QStringLiteral("fault"), tool} + fault).isEmpty());
        const DiskInfo info = DiskInfo::read(m_volume);
        const QString serial = UsbSerialLookup::read().serialFor(m_volume);
        QVERIFY(!macsim({QStringLiteral("fault"), tool, QStringLiteral("--clear")}).isEmpty());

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
