#include "DatabaseManager.h"
#include "TestSysroot.h"
#include "TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <unistd.h>

namespace {

const char kSerial[] = "4C530001230518117325";

// A client that stays connected and is read as it goes: each wait looks for a text after the
// previous match, so a run of waits also checks the order of the messages.
class Listener
{
public:
    Listener(const TestSysroot &mac, const QStringList &args)
    {
        m_process.setProcessEnvironment(mac.environment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(mac.installedClient(), args + QStringList{QStringLiteral("--quiet-ms"), QStringLiteral("120000")});
        m_process.waitForStarted(10000);
    }
    ~Listener()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The received message that starts with `prefix` ("received 2015") and holds every one of
    // `texts`, after the previous match; its text up to the next message, or empty at the time
    // limit.
    QString waitFor(const QString &prefix, const QStringList &texts = {}, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            m_output += QString::fromUtf8(m_process.readAll());
            int from = m_position;
            for (;;) {
                const int start = m_output.indexOf(prefix, from);
                if (start < 0)
                    break;
                const int next = m_output.indexOf(QStringLiteral("\nreceived "), start + 1);
                const QString message = m_output.mid(start, next < 0 ? -1 : next - start);
                // The last message may still be arriving: whole lines, and a record's JSON closed.
                const QString body = message.trimmed();
                if (next < 0 && (!message.endsWith(QLatin1Char('\n'))
                                 || (message.contains(QLatin1Char('{')) && !body.endsWith(QLatin1Char('}'))
                                     && !body.endsWith(QLatin1Char(']')))))
                    break;
                bool all = true;
                for (const QString &t : texts)
                    all = all && message.contains(t);
                if (all) {
                    m_position = start + message.size();
                    return message;
                }
                from = start + 1;
            }
            if (clock.elapsed() > timeoutMs || m_process.state() != QProcess::Running)
                return QString();
            m_process.waitForReadyRead(200);
        }
    }
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
    int m_position = 0;
};

// The device record carried by a disk message.
QJsonObject recordOf(const QString &message)
{
    return QJsonDocument::fromJson(message.section(QLatin1Char('\n'), 1).toUtf8()).object();
}

// A sample NTFS USB disk attached for the length of a test, released whatever happens.
class SampleDisk
{
public:
    explicit SampleDisk(const TestSysroot &mac) : m_mac(mac) {}
    ~SampleDisk()
    {
        if (!m_disk.isEmpty())
            m_mac.macsim({QStringLiteral("detach"), m_disk});
    }
    bool attach(QString *error)
    {
        const QString image = m_mac.ntfsSample(QStringLiteral("sample-ntfs.img"));
        if (image.isEmpty()) {
            *error = QStringLiteral("cannot unpack the NTFS sample (forensics-samples-ntfs)");
            return false;
        }
        return attachImage(image, error);
    }
#ifdef BM_FRESH_NTFS
    // A fresh NTFS volume labelled `label`, made by the formatter on a loop device.
    bool attachFormatted(const QString &label, QString *error)
    {
        static int images = 0;
        const QString image = m_mac.root() + QStringLiteral("/labelled-ntfs-%1.img").arg(++images);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 << 20)) {
            *error = QStringLiteral("cannot make the image");
            return false;
        }
        file.close();
        const TestSysroot::Run loop = m_mac.run(QStringLiteral("losetup"), {"-f", "--show", image});
        const QString device = loop.out.trimmed();
        if (loop.exitCode != 0 || device.isEmpty()) {
            *error = loop.all();
            return false;
        }
        const TestSysroot::Run format = m_mac.run(QStringLiteral(BM_FRESH_NTFS), {"-v", label, device});
        m_mac.run(QStringLiteral("losetup"), {"-d", device});
        if (format.exitCode != 0) {
            *error = format.all();
            return false;
        }
        return attachImage(image, error);
    }
#endif

private:
    bool attachImage(const QString &image, QString *error)
    {
        const TestSysroot::Run run = m_mac.macsim({QStringLiteral("attach"), QStringLiteral("--image"), image,
                                                   QStringLiteral("--fs"), QStringLiteral("ntfs"),
                                                   QStringLiteral("--serial"), QString::fromLatin1(kSerial)});
        m_disk = run.out.trimmed();
        if (run.exitCode != 0 || !m_disk.startsWith(QLatin1String("disk"))) {
            *error = run.all();
            m_disk.clear();
            return false;
        }
        return true;
    }

public:
    bool detach()
    {
        const bool ok = m_mac.macsim({QStringLiteral("detach"), m_disk}).exitCode == 0;
        m_disk.clear();
        return ok;
    }
    QString volume() const { return m_disk + QStringLiteral("s1"); }
    QString node() const { return QStringLiteral("/dev/") + volume(); }

private:
    const TestSysroot &m_mac;
    QString m_disk;
};

QJsonObject machineState(const TestSysroot &mac)
{
    return QJsonDocument::fromJson(readAll(mac.path(QStringLiteral("/.macsim/state.json"))).toUtf8()).object();
}

} // namespace

// The mount road on a simulated Mac: a USB NTFS disk arrives, is mounted through the kernel
// extension when its settings say so, is ejected through diskutil on a client's request, and
// departs; each step reaches the connected clients.
class ServiceMountTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (!QFile::exists(QStringLiteral("/dev/loop-control")))
            QSKIP("no loop devices here");
    }

    void plugMountEjectUnplug_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("mounts");
        QTest::addColumn<bool>("kextloadRuns");

        QTest::newRow("kernel extension loaded at start") << QStringList() << true << false;
        // kmutil refuses at start-up, so the mount finds no "ntfs" type and kextload loads it.
        QTest::newRow("kextload fallback") << QStringList{"kmutil"} << true << true;
        QTest::newRow("loader fails") << QStringList{"kmutil", "kextload"} << false << true;
    }

    void plugMountEjectUnplug()
    {
        QFETCH(QStringList, faults);
        QFETCH(bool, mounts);
        QFETCH(bool, kextloadRuns);

        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        for (const QString &tool : faults)
            QCOMPARE(mac.macsim({"fault", tool, "--exit", "1", "--stderr", "refused\n"}).exitCode, 0);
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        // "Auto Install" saved for the stick's device id (its serial number); the status answer
        // shows that the save was handled.
        Listener client(mac, {"--auto-install", kSerial, "--send", "2001"});
        QVERIFY2(!client.waitFor("received 2001").isEmpty(), qPrintable(client.output()));

        SampleDisk disk(mac);
        QString error;
        QVERIFY2(disk.attach(&error), qPrintable(error));

        const QString added = client.waitFor("received 2006", {"\"action\": \"add\""});
        QVERIFY2(!added.isEmpty(), qPrintable(client.output()));
        const QJsonObject record = recordOf(added);
        QCOMPARE(record.value("name").toString(), disk.node());
        QCOMPARE(record.value("serialNumber").toString(), QString::fromLatin1(kSerial));
        QCOMPARE(record.value("fileSystem").toString(), QStringLiteral("Windows NT File System (NTFS)"));
        QCOMPARE(record.value("deviceLocation").toString(), QStringLiteral("External"));
        QCOMPARE(record.value("isMounted").toBool(), false);
        QCOMPARE(record.value("readWrite").toBool(), true);
        QCOMPARE(record.value("mountPath").toString(), QString());
        QCOMPARE(record.value("totalByte").toString(), QString());
        QVERIFY(!record.value("totalSize").toString().isEmpty());
        QCOMPARE(record.keys().size(), 17);

        const QString result = client.waitFor("received 2015");
        QVERIFY2(result.contains(QStringLiteral("mount=1 hasErrorText=1 result=%1 format=0 device=\"%2\"")
                                     .arg(mounts ? 1 : 0)
                                     .arg(disk.node())),
                 qPrintable(result));
        const QString calls = readAll(mac.path("/.macsim/calls.jsonl"));
        QCOMPARE(calls.contains("\"tool\":\"kextload\""), kextloadRuns);

        if (!mounts) {
            QVERIFY(result.contains("error=\"No such file or directory\""));
            QVERIFY(readAll(mac.logFile()).contains("Device MountNtfs falsed: \"No such file or directory\""));
            QVERIFY(machineState(mac).value("mounts").toArray().isEmpty());
            QVERIFY(QDir(mac.path("/Volumes")).isEmpty());
        } else {
            QVERIFY(result.contains("error=\"\""));
            // The mount the kernel extension received.
            const QJsonArray mountList = machineState(mac).value("mounts").toArray();
            QCOMPARE(mountList.size(), 1);
            const QJsonObject mount = mountList.first().toObject();
            QCOMPARE(mount.value("device").toString(), disk.node());
            QCOMPARE(mount.value("fsType").toString(), QStringLiteral("ntfs"));
            QCOMPARE(mount.value("flags").toInt(), 0); // read-write
            const QByteArray args = QByteArray::fromHex(mount.value("argsHex").toString().toLatin1());
            QCOMPARE(args.size(), 100);
            QCOMPARE(int(args.at(8)), 3);
            QCOMPARE(args.mid(16, 4), QByteArray(4, '\0')); // no Spotlight, access times or force
            const QString mountPoint = mount.value("mountPoint").toString();
            QVERIFY(mountPoint.startsWith("/Volumes/"));

            // The description change that follows brings the record with its mount and sizes.
            const QString changed = client.waitFor("received 2007", {"\"action\": \"mount\""});
            QVERIFY2(!changed.isEmpty(), qPrintable(client.output()));
            const QJsonObject mounted = recordOf(changed);
            QCOMPARE(mounted.value("mountPath").toString(), mountPoint);
            QCOMPARE(mounted.value("isMounted").toBool(), true);
            QCOMPARE(mounted.value("readWrite").toBool(), false);
            QVERIFY(mounted.value("totalByte").toDouble() > 0);
            QVERIFY(!mounted.value("usedSize").toString().isEmpty());
            QVERIFY(!mounted.value("freeSize").toString().isEmpty());

            // A mount request names a device node: the mount path of the mounted record is none.
            const TestSysroot::Run byPath =
                mac.run(mac.installedClient(), {"--mount-ntfs", mountPoint, "--quiet-ms", "1500"});
            QVERIFY2(byPath.out.contains(QStringLiteral("mount=1 hasErrorText=1 result=0 format=0 "
                                                        "device=\"%1\" error=\"No such device\"")
                                             .arg(mountPoint)),
                     qPrintable(byPath.out));
            QCOMPARE(machineState(mac).value("mounts").toArray().size(), 1);
            QVERIFY(readAll(mac.logFile()).contains(
                QStringLiteral("Refused mount of a device without a record: \"%1\"").arg(mountPoint)));

            // Eject through diskutil, asked by another client; both hear of it.
            const TestSysroot::Run eject =
                mac.run(mac.installedClient(), {"--diskutil-unmount", disk.node(), "--quiet-ms", "3000"});
            QVERIFY2(eject.out.contains(QStringLiteral("received 2015 ZAV_SOCKET_MOUNT_RESULT_NTFS (268 bytes) "
                                                       "mount=0 hasErrorText=0 result=1 format=0 device=\"%1\"")
                                            .arg(disk.node())),
                     qPrintable(eject.out));
            const QString unmounted = client.waitFor("received 2007", {"\"action\": \"unmount\""});
            QVERIFY2(!unmounted.isEmpty(), qPrintable(client.output()));
            QCOMPARE(recordOf(unmounted).value("isMounted").toBool(), false);
            QCOMPARE(recordOf(unmounted).value("mountPath").toString(), QString());
            QVERIFY(machineState(mac).value("mounts").toArray().isEmpty());

            // A mount request of its own: read-only, with a label that tries to leave /Volumes.
            const TestSysroot::Run again = mac.run(mac.installedClient(),
                                                   {"--mount-ntfs", disk.node(), "--volume-name", "../../usr",
                                                    "--read-only", "--quiet-ms", "3000"});
            QVERIFY2(again.out.contains("mount=1 hasErrorText=1 result=1"), qPrintable(again.out));
            const QJsonObject remount = machineState(mac).value("mounts").toArray().first().toObject();
            QCOMPARE(remount.value("mountPoint").toString(), QStringLiteral("/Volumes/..:..:usr"));
            QCOMPARE(remount.value("flags").toInt(), 1); // MNT_RDONLY
            const QString readOnly = client.waitFor("received 2007", {"\"action\": \"mount\""});
            QCOMPARE(recordOf(readOnly).value("readWrite").toBool(), true);
        }

        const QString volume = disk.volume();
        QVERIFY(disk.detach());
        const QString removed = client.waitFor("received 2006", {"\"action\": \"remove\""});
        QVERIFY2(!removed.isEmpty(), qPrintable(client.output()));
        QCOMPARE(recordOf(removed).value("name").toString(), volume);
    }

    // Labels are only text to the mount-point name, however they look and however long they
    // are: with "/Volumes/LABEL" taken, the volume mounts at "/Volumes/LABEL 1", and a label
    // longer than a file name is cut at a character boundary.
    void labelledVolumesMountUnderVolumes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("mountPoint");
        QTest::newRow("%1") << "%1" << "/Volumes/%1 1";
        QTest::newRow("%2 %1") << "%2 %1" << "/Volumes/%2 %1 1";
        QTest::newRow("%%") << "%%" << "/Volumes/%% 1";
        const QString han = QString::fromUtf8("数").repeated(127); // 381 bytes
        QTest::newRow("127 three-byte characters") << han << "/Volumes/" + han.left(85);
    }

    void labelledVolumesMountUnderVolumes()
    {
#ifndef BM_FRESH_NTFS
        QSKIP("the formatter is not built");
#else
        QFETCH(QString, label);
        QFETCH(QString, mountPoint);
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        if (label.toUtf8().size() <= 255)
            QVERIFY(QDir().mkpath(mac.path("/Volumes/" + label)));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);
        Listener client(mac, {"--auto-install", kSerial, "--send", "2001"});
        QVERIFY2(!client.waitFor("received 2001").isEmpty(), qPrintable(client.output()));

        SampleDisk disk(mac);
        QString error;
        QVERIFY2(disk.attachFormatted(label, &error), qPrintable(error));
        const QString result = client.waitFor("received 2015");
        QVERIFY2(result.contains("mount=1 hasErrorText=1 result=1"), qPrintable(result));
        const QJsonArray mounts = machineState(mac).value("mounts").toArray();
        QCOMPARE(mounts.size(), 1);
        QCOMPARE(mounts.first().toObject().value("mountPoint").toString(), mountPoint);
        QVERIFY(QFileInfo(mac.path(mountPoint)).isDir());
#endif
    }

    // Two sticks labelled "x⏎Y" and "x": each record names the mount point its own volume has,
    // one without the line break, so an eject by mount path reaches only that volume.
    void aLineBreakInALabelNeverNamesAnotherVolume()
    {
#ifndef BM_FRESH_NTFS
        QSKIP("the formatter is not built");
#else
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);
        const QString secondId = QString::fromLatin1(kSerial) + QStringLiteral("_2");
        Listener client(mac, {"--auto-install", kSerial, "--auto-install", secondId, "--send", "2001"});
        QVERIFY2(!client.waitFor("received 2001").isEmpty(), qPrintable(client.output()));

        SampleDisk broken(mac), plain(mac);
        QString error;
        QVERIFY2(broken.attachFormatted(QStringLiteral("x\nY"), &error), qPrintable(error));
        QVERIFY2(!client.waitFor("received 2007", {"\"mountPath\": \"/Volumes/"}).isEmpty(), qPrintable(client.output()));
        QVERIFY2(plain.attachFormatted(QStringLiteral("x"), &error), qPrintable(error));
        QVERIFY2(!client.waitFor("received 2007", {"\"mountPath\": \"/Volumes/"}).isEmpty(), qPrintable(client.output()));

        QHash<QString, QString> mountPoints; // device node -> where the machine mounted it
        for (const QJsonValue &m : machineState(mac).value("mounts").toArray())
            mountPoints.insert(m.toObject().value("device").toString(), m.toObject().value("mountPoint").toString());
        QCOMPARE(mountPoints.value(broken.node()), QStringLiteral("/Volumes/x_Y"));
        QCOMPARE(mountPoints.value(plain.node()), QStringLiteral("/Volumes/x"));

        // The full device list holds each volume's own mount point.
        Listener second(mac, {"--send", "2005"});
        const QString list = second.waitFor("received 2005");
        QVERIFY2(!list.isEmpty(), qPrintable(second.output()));
        const QJsonArray records = QJsonDocument::fromJson(list.section(QLatin1Char('\n'), 1).toUtf8()).array();
        QCOMPARE(records.size(), 2);
        for (const QJsonValue &r : records) {
            const QJsonObject record = r.toObject();
            QCOMPARE(record.value("mountPath").toString(), mountPoints.value(record.value("name").toString()));
        }

        // The tray's eject by that mount path leaves the other stick mounted.
        QCOMPARE(mac.userTool(QStringLiteral("/usr/sbin/diskutil"), {"unmount", "/Volumes/x_Y"}).exitCode, 0);
        QVERIFY(mac.tool(QStringLiteral("/usr/sbin/diskutil"), {"info", plain.volume()}).out.contains(
            QStringLiteral("Mount Point:               /Volumes/x\n")));
#endif
    }

    // A volume that is already mounted when it is recognised is left as it is, even with "Auto
    // Install" on; the settings here were saved before the service started.
    void anAlreadyMountedVolumeIsNotMountedAgain()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        SampleDisk disk(mac);
        QString error;
        QVERIFY2(disk.attach(&error), qPrintable(error));
        QCOMPARE(mac.macsim({"mount", disk.volume(), "--read-only"}).exitCode, 0);
        {
            DatabaseManager settings;
            QVERIFY(settings.initDatabase(mac.path("/usr/local/BrindlemoorNTFS")));
            QVERIFY(settings.saveSettings(kSerial, false, false, false, true, true));
        }
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        Listener client(mac, {});
        const QString list = client.waitFor("received 2005", {"\"isMounted\": true"});
        QVERIFY2(!list.isEmpty(), qPrintable(client.output()));
        QVERIFY(readAll(mac.logFile()).contains("[Info]:Device is already mounted!"));
        QVERIFY(!readAll(mac.logFile()).contains("mountNtfs"));
        QVERIFY(!client.output().contains("received 2015"));
        const QJsonArray mounts = machineState(mac).value("mounts").toArray();
        QCOMPARE(mounts.size(), 1);
        QCOMPARE(mounts.first().toObject().value("by").toString(), QStringLiteral("macsim"));
    }

    // Mount and unmount requests name a device of a current record, or nothing happens.
    void requestsForUnknownDevicesAreRefused()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        const TestSysroot::Run run = mac.run(
            mac.installedClient(), {"--mount-ntfs", "/dev/disk2s1", "--diskutil-mount", "/dev/disk2s1",
                                    "--diskutil-unmount", "/Volumes/USB", "--quiet-ms", "1500"});
        QVERIFY2(run.out.contains("mount=1 hasErrorText=1 result=0 format=0 device=\"/dev/disk2s1\" "
                                  "error=\"No such device\""),
                 qPrintable(run.out));
        QVERIFY(run.out.contains("mount=1 hasErrorText=0 result=0 format=0 device=\"/dev/disk2s1\""));
        QVERIFY(run.out.contains("mount=0 hasErrorText=0 result=0 format=0 device=\"/Volumes/USB\""));
        QVERIFY(!readAll(mac.path("/.macsim/calls.jsonl")).contains("\"tool\":\"diskutil\""));
        QVERIFY(QDir(mac.path("/Volumes")).isEmpty());
        QCOMPARE(readAll(mac.logFile()).count("of a device without a record:"), 3);
    }
};

QTEST_GUILESS_MAIN(ServiceMountTest)
#include "tst_service_mount.moc"
