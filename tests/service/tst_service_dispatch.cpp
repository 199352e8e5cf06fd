#include "BmClientOutput.h"
#include "TestSysroot.h"
#include "TextFile.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <unistd.h>

namespace {

const char kFormatterPath[] = "/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources/fresh_ntfs";

// Waits until the file holds the text `count` times.
bool waitForText(const QString &path, const QString &text, int count = 1, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (readAll(path).count(text) < count) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The bytes after the type of the first received record of this type, from bm-client's hex dump.
QByteArray receivedBody(const QString &output, int type)
{
    const QString prefix = QStringLiteral("received %1 ").arg(type);
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return QByteArray::fromHex(line.section(QStringLiteral(" hex="), 1).toLatin1());
    return QByteArray();
}

template <typename Record>
QString hex(const Record &record)
{
    return QString::fromLatin1(zavRecordBytes(record).toHex());
}

// The JSON arrays of the device-list records (2005) in a client's output.
QList<QJsonArray> deviceLists(const QString &output)
{
    QList<QJsonArray> lists;
    const QStringList parts = output.split(QStringLiteral("received "));
    for (const QString &part : parts) {
        if (!part.startsWith(QLatin1String("2005 ")))
            continue;
        const QString json = part.section(QLatin1Char('\n'), 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
        lists << (error.error == QJsonParseError::NoError ? document.array() : QJsonArray());
    }
    return lists;
}

// A client that stays connected in the background and collects what it receives.
class Listener
{
public:
    // `args` are further bm-client arguments, such as records to send.
    explicit Listener(const TestSysroot &mac, const QStringList &args = QStringList())
    {
        m_process.setProcessEnvironment(mac.environment());
        m_process.start(mac.installedClient(),
                        QStringList{QStringLiteral("--quiet-ms"), QStringLiteral("120000")} + args);
        m_process.waitForStarted(10000);
    }
    ~Listener() { stop(); }

    bool waitFor(const QString &text, int count, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (output().count(text) < count) {
            if (clock.elapsed() > timeoutMs || m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        output();
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
        output();
    }

private:
    QProcess m_process;
    QString m_output;
};

// The device records (2006) in a client's output, in the order received.
QList<QJsonObject> plugRecords(const QString &output)
{
    QList<QJsonObject> records;
    for (const QString &part : output.split(QStringLiteral("received ")))
        if (part.startsWith(QLatin1String("2006 ")))
            records << QJsonDocument::fromJson(part.section(QLatin1Char('\n'), 1).toUtf8()).object();
    return records;
}

// Puts a script in place of the installed formatter: it runs the real one, moved aside, with
// the arguments it got, after writing them, each ended by a unit separator (0x1f, a control
// character no label keeps), to `argvFile`; `after` runs
// once the formatter has ended, and the script exits with the formatter's status.
bool wrapFormatter(const TestSysroot &mac, const QString &argvFile, const QByteArray &after = QByteArray())
{
    const QString target = mac.path(QString::fromLatin1(kFormatterPath));
    const QString real = target + QStringLiteral(".real");
    if (!QFile::rename(target, real))
        return false;
    QFile script(target);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nprintf '%s\\037' \"$@\" > '" + argvFile.toUtf8() + "'\n'" + real.toUtf8()
                 + "' \"$@\"\nstatus=$?\n" + after + "\nexit $status\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The arguments the wrapped formatter was started with.
QStringList formatterArguments(const QString &argvFile)
{
    QFile file(argvFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<not started>")};
    QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0x1f));
    args.removeLast(); // after the last separator
    return args;
}

// The host device that backs a simulated volume.
QString loopDeviceOf(const TestSysroot &mac, const QString &bsdName)
{
    for (const QJsonValue &disk : mac.state().value(QStringLiteral("disks")).toArray())
        if (disk.toObject().value(QStringLiteral("bsdName")).toString() == bsdName)
            return disk.toObject().value(QStringLiteral("loopDevice")).toString();
    return QString();
}

// The value of the first line of a tool's report that starts with `label` (after blanks).
QString reportValue(const QString &report, const QString &label)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(label))
            return line.trimmed().mid(label.size()).trimmed();
    return QStringLiteral("<no %1 line>").arg(label);
}

} // namespace

// The service's message dispatch and disk watcher, end to end: the installed service on a
// simulated Mac of its own, bm-client as the installed client.
class ServiceDispatchTest : public QObject
{
    Q_OBJECT

    QString m_image;

    // An empty FAT volume on a disk of its own: the watcher accepts it, so it gets a record.
    QString attachVolume(TestSysroot &mac, const QString &name, const QStringList &extra = {})
    {
        const QString image = mac.root() + QStringLiteral("/%1.img").arg(name);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024))
            return QString();
        file.close();
        return mac.attach(QStringList{"--image", image, "--fs", "msdos", "--name", name, "--serial",
                                      name + QStringLiteral("SN")}
                          + extra);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
    }

    void connectInitReachesEveryClient_data()
    {
        QTest::addColumn<bool>("kextRegistered");
        QTest::newRow("kernel extension registered") << true;
        QTest::newRow("kernel extension refused") << false;
    }

    void connectInitReachesEveryClient()
    {
        QFETCH(bool, kextRegistered);
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QCOMPARE(mac.macsim(kextRegistered ? QStringList{"kext", "register"}
                                           : QStringList{"kext", "set", "--approved", "no"})
                     .exitCode,
                 0);
        // Present before the service starts: reported once, by the watcher's first round.
        const QString disk = attachVolume(mac, QStringLiteral("EARLY"));
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1s1").arg(disk)));

        const QStringList sequence = kextRegistered ? QStringList{"2012", "2001", "2005"}
                                                    : QStringList{"2012", "2002", "2001", "2005"};
        Listener first(mac);
        QVERIFY2(first.waitFor(QStringLiteral("received 2005"), 1), qPrintable(first.output()));

        const TestSysroot::Run second = mac.run(mac.installedClient(), {"--until", "2005", "--quiet-ms", "1500"});
        QCOMPARE(receivedTypes(second.out), sequence);
        QVERIFY(second.out.contains(QStringLiteral("\"name\": \"/dev/%1s1\"").arg(disk)));
        QVERIFY2(first.waitFor(QStringLiteral("received 2005"), 2), qPrintable(first.output()));

        // Short records are dropped without an answer; the query behind them is answered, to
        // its sender alone.
        auto shortMount = zavMakeRecord<ZAV_SOCKET_MOUNT_NTFS>();
        const QString shortHex = QString::fromLatin1(zavRecordBytes(shortMount).left(100).toHex());
        auto language = zavMakeRecord<ZAV_SOCKET_LANGUAGE_SET_NTFS>();
        QStrToCharAry(QStringLiteral("zh_CN"), language.language, sizeof language.language);
        const TestSysroot::Run query = mac.run(
            mac.installedClient(), {"--send-hex", shortHex, "--send-hex", "d107", "--send-hex", hex(language),
                                    "--send", "2001", "--until", "2001", "--quiet-ms", "1000"});
        QCOMPARE(receivedTypes(query.out), QStringList{"2001"});
        QVERIFY(query.out.contains(QStringLiteral("loaded=%1").arg(kextRegistered ? 1 : 0)));

        first.stop();
        QCOMPARE(receivedTypes(first.output()), sequence + sequence);
        const QString log = readAll(mac.logFile());
        QCOMPARE(log.count(QStringLiteral("slotDeviceAdded %1s1").arg(disk)), 1);
        QVERIFY(!log.contains(QStringLiteral("ZAV_SOCKET_MOUNT_NTFS")));
        QVERIFY(log.contains(QStringLiteral("Language: \"zh_CN\"")));
        // The whole disk has no volume: the watcher turns it away.
        QVERIFY(!log.contains(QStringLiteral("slotDeviceAdded %1\n").arg(disk)));
    }

    void watcherFollowsAttachAndDetach_data()
    {
        QTest::addColumn<bool>("sessionFails");
        QTest::newRow("session") << false;
        QTest::newRow("DASessionCreate fails") << true;
    }

    void watcherFollowsAttachAndDetach()
    {
        QFETCH(bool, sessionFails);
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        if (sessionFails)
            QCOMPARE(mac.macsim({"fault", "DASessionCreate", "--exit", "1"}).exitCode, 0);
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString disk = attachVolume(mac, QStringLiteral("LATE"));
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QString added = QStringLiteral("slotDeviceAdded %1s1").arg(disk);
        if (sessionFails) {
            QVERIFY(waitForText(mac.logFile(), QStringLiteral("DASessionCreate failed!")));
            QVERIFY(!waitForText(mac.logFile(), added, 1, 3000));
            return;
        }
        QVERIFY(waitForText(mac.logFile(), added));
        QCOMPARE(mac.macsim({"detach", disk}).exitCode, 0);
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceRemoved \"%1s1\"").arg(disk)));
        QVERIFY(!readAll(mac.logFile()).contains(QStringLiteral("DASessionCreate failed!")));
    }

    void deviceListInWholeRecords()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        const int count = 9;
        for (int i = 0; i < count; ++i)
            QVERIFY2(!attachVolume(mac, QStringLiteral("VOL%1").arg(i), {"--backing", "image"}).isEmpty(),
                     qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded"), count));

        const TestSysroot::Run client = mac.run(mac.installedClient(), {"--until", "2005", "--quiet-ms", "1500"});
        const QList<QJsonArray> lists = deviceLists(client.out);
        QVERIFY2(lists.size() > 1, qPrintable(client.out));
        QSet<QString> names;
        for (const QJsonArray &list : lists) {
            QVERIFY(!list.isEmpty()); // an empty array here is a list that did not parse
            for (const QJsonValue &record : list)
                names.insert(record.toObject().value(QStringLiteral("name")).toString());
        }
        QCOMPARE(names.size(), count);
    }

    void settingsSurviveRestart()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        const QString deviceId = QStringLiteral("it's \"odd\"'); DROP TABLE device_configure; --");
        auto volume = zavMakeRecord<ZAV_SOCKET_DISK_CONFIGURE_NTFS>();
        volume.bSaveLastVisit = 1;
        volume.bReadOnlyInstall = 1;
        volume.bHasSavedConfig = 1;
        QStrToCharAry(deviceId, volume.deviceTitle, sizeof volume.deviceTitle);
        auto preferences = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
        preferences.bAutoCheckUpdate = 1;
        preferences.bNotifyAllTime = 1;
        preferences.bReserved = 1; // not stored
        preferences.bNotifyFailureInstall = 1;
        preferences.iInstallStrategy = 1;
        preferences.iHibernatedAction = 3;
        preferences.iReportFormat = 1;
        const TestSysroot::Run save =
            mac.run(mac.installedClient(), {"--send-hex", hex(volume), "--send-hex", hex(preferences),
                                            "--send", "2001", "--until", "2001", "--quiet-ms", "500"});
        QCOMPARE(receivedTypes(save.out), QStringList{"2001"}); // saves are not answered

        service->kill();
        service->waitForFinished(5000);
        QCOMPARE(mac.startService()->state(), QProcess::Running);
        // The first run's line is in the log already: wait for the second one.
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("Local service start listen."), 2));

        auto loadVolume = zavMakeRecord<ZAV_SOCKET_DISK_CONFIGURE_NTFS>();
        loadVolume.bInit = 1;
        QStrToCharAry(deviceId, loadVolume.deviceTitle, sizeof loadVolume.deviceTitle);
        // Without a row the request's own values come back.
        auto loadUnknown = loadVolume;
        loadUnknown.bEnableSpotlight = 1;
        loadUnknown.bAutoInstall = 1;
        QStrToCharAry(QStringLiteral("no such device"), loadUnknown.deviceTitle, sizeof loadUnknown.deviceTitle);
        auto loadPreferences = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
        loadPreferences.bInit = 1;
        loadPreferences.bReserved = 0;

        auto expectVolume = volume;
        expectVolume.bInit = 1;
        auto expectPreferences = preferences;
        expectPreferences.bInit = 1;
        expectPreferences.bReserved = 0; // as the load request had it

        const TestSysroot::Run load = mac.run(mac.installedClient(), {"--send-hex", hex(loadVolume), "--until", "2011", "--quiet-ms", "500"});
        QCOMPARE(receivedBody(load.out, 2011), zavRecordBytes(expectVolume).mid(8));
        const TestSysroot::Run unknown = mac.run(mac.installedClient(), {"--send-hex", hex(loadUnknown), "--until", "2011", "--quiet-ms", "500"});
        QCOMPARE(receivedBody(unknown.out, 2011), zavRecordBytes(loadUnknown).mid(8));
        const TestSysroot::Run prefs =
            mac.run(mac.installedClient(), {"--send-hex", hex(loadPreferences), "--until", "2013", "--quiet-ms", "500"});
        QCOMPARE(receivedBody(prefs.out, 2013), zavRecordBytes(expectPreferences).mid(8));

        // The stored automatic update check is on after the restart: a connect-init asks for it.
        QVERIFY(mac.run(mac.installedClient(), {"--until", "2001", "--quiet-ms", "500"}).out.contains(QStringLiteral("received 2001")));
        // Nothing listens at the test machine's vendor URL: the check fails and sends nothing.
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("Error msg: \"ConnectionRefusedError\"")));
    }

    void spotlightOnlyForRecordedMountPaths()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);
        const QString disk = attachVolume(mac, QStringLiteral("SPOT"));
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1s1").arg(disk)));
        QCOMPARE(mac.macsim({"mount", disk + QStringLiteral("s1")}).exitCode, 0);
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceMounted \"%1s1\"").arg(disk)));

        const auto spotlight = [](const QString &path) {
            auto m = zavMakeRecord<ZAV_SOCKET_SPOTLIGHT_SEARCH_NTFS>();
            m.bEnableSpotLight = 1;
            QStrToCharAry(path, m.mountPath, sizeof m.mountPath);
            return hex(m);
        };
        const TestSysroot::Run client = mac.run(
            mac.installedClient(), {"--send-hex", spotlight(QStringLiteral("/Volumes/SPOT/../SPOT")), "--send-hex",
                                    spotlight(QStringLiteral("/Volumes/SPOT")), "--send", "2001", "--until", "2001", "--quiet-ms", "500"});
        QCOMPARE(receivedTypes(client.out), QStringList{"2001"}); // Spotlight is not answered
        const QString log = readAll(mac.logFile());
        QVERIFY(log.contains(QStringLiteral("Refused Spotlight switch of a path without a record: \"/Volumes/SPOT/../SPOT\"")));
        QCOMPARE(log.count(QStringLiteral("Command succeeded. Output:")), 1);
        QCOMPARE(readAll(mac.path(QStringLiteral("/.macsim/calls.jsonl"))).count(QStringLiteral("\"tool\":\"mdutil\"")), 1);
    }

    void formatDisk_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QStringList>("attachArgs");
        QTest::addColumn<QString>("formatter"); // built, missing, or failing (a script that exits 1)
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("logged");

        QTest::newRow("recorded volume") << "msdos" << QStringList() << "built" << 0 << "Format successful!";
        // A disk without a file system never passes the watcher's accept rule: no record.
        QTest::newRow("no record") << "none" << QStringList() << "built" << 1
                                   << "Refused format of a device without a record:";
        QTest::newRow("internal volume") << "msdos" << QStringList{"--internal"} << "built" << 1
                                         << "Refused format of an internal or system device:";
        QTest::newRow("formatter missing") << "msdos" << QStringList() << "missing" << 1 << "Command not found:";
        QTest::newRow("formatter fails") << "msdos" << QStringList() << "failing" << 1
                                         << "Command failed with code 1";
    }

    void formatDisk()
    {
        QFETCH(QString, fileSystem);
        QFETCH(QStringList, attachArgs);
        QFETCH(QString, formatter);
        QFETCH(int, result);
        QFETCH(QString, logged);

        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        // The installed formatter, none, or a stand-in that fails.
        const QString target = mac.path(QString::fromLatin1(kFormatterPath));
        QVERIFY(QFile::exists(target));
        if (formatter != QLatin1String("built"))
            QVERIFY(QFile::remove(target));
        if (formatter == QLatin1String("failing")) {
            QFile script(target);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\necho 'no such device' >&2\nexit 1\n");
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString image = mac.root() + QStringLiteral("/stick.img");
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024));
        file.close();
        const QString disk = mac.attach(QStringList{"--image", image, "--fs", fileSystem, "--name", "STICK",
                                                    "--serial", "FMT1"}
                                        + attachArgs);
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QString volume = disk + QStringLiteral("s1");
        if (fileSystem != QLatin1String("none"))
            QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1").arg(volume)));

        const TestSysroot::Run client = mac.run(
            mac.installedClient(),
            {"--format", QStringLiteral("/dev/") + volume, "--until", "2018", "--quiet-ms", "1000"}, 320000);
        // After a format the clients hear of the new volume before the result: the FAT volume
        // goes, the NTFS one arrives with everything read again.
        // (The medium's change may then be reported as a device change, 2007.)
        const QStringList expected = result == 0 ? QStringList{"2006", "2006", "2018"} : QStringList{"2018"};
        const QStringList types = receivedTypes(client.out);
        const QByteArray heard = (types.join(QLatin1Char(' ')) + QLatin1Char('\n') + client.out).toUtf8();
        QVERIFY2(types.mid(0, expected.size()) == expected, heard.constData());
        QVERIFY2(types.mid(expected.size()).filter(QRegularExpression(QStringLiteral("^(?!2007$)"))).isEmpty(),
                 heard.constData());
        QVERIFY2(client.out.contains(QStringLiteral("result=%1 disk=\"/dev/%2\"").arg(result).arg(volume)),
                 qPrintable(client.out));
        if (result == 0) {
            const QStringList messages = client.out.split(QStringLiteral("received "));
            QVERIFY2(messages.value(1).contains(QStringLiteral("\"action\": \"remove\"")), qPrintable(client.out));
            QVERIFY(messages.value(1).contains(QStringLiteral("\"name\": \"%1\"").arg(volume)));
            const QString added = messages.value(2);
            QVERIFY2(added.contains(QStringLiteral("\"action\": \"add\"")), qPrintable(client.out));
            QVERIFY(added.contains(QStringLiteral("\"fileSystem\": \"Windows NT File System (NTFS)\"")));
            QVERIFY(added.contains(QStringLiteral("\"name\": \"/dev/%1\"").arg(volume)));
            QVERIFY(added.contains(QStringLiteral("\"serialNumber\": \"FMT1\"")));
        }
        const QString log = readAll(mac.logFile());
        QVERIFY2(log.contains(logged), qPrintable(log));
        QCOMPARE(log.contains(QStringLiteral("Executing:")), logged.startsWith(QLatin1String("Format"))
                                                                 || logged.startsWith(QLatin1String("Command failed")));

        const TestSysroot::Run info = mac.run(mac.path(QStringLiteral("/usr/sbin/diskutil")), {"info", volume});
        QVERIFY2(info.out.contains(QStringLiteral("NTFS")) == (result == 0), qPrintable(info.out));
        if (result != 0)
            return;

        // A client that connects now gets the NTFS record.
        const TestSysroot::Run listed = mac.run(mac.installedClient(), {"--until", "2005", "--quiet-ms", "1000"});
        QVERIFY2(listed.out.contains(QStringLiteral("\"fileSystem\": \"Windows NT File System (NTFS)\"")),
                 qPrintable(listed.out));

        // Plugged in again, the stick is read from its medium: its record still says NTFS.
        QCOMPARE(mac.macsim({"detach", disk}).exitCode, 0);
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceRemoved")));
        const QString again = mac.attach(QStringList{"--image", image, "--fs", "none", "--serial", "FMT1"});
        QVERIFY2(!again.isEmpty(), qPrintable(mac.error()));
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1s1").arg(again)));
        const TestSysroot::Run list = mac.run(mac.installedClient(), {"--until", "2005", "--quiet-ms", "1000"});
        QVERIFY2(receivedTypes(list.out).contains(QStringLiteral("2005")), qPrintable(list.out));
        QVERIFY2(list.out.contains(QStringLiteral("\"fileSystem\": \"Windows NT File System (NTFS)\"")),
                 qPrintable(list.out));
    }

    // The new NTFS volume keeps the name the format dialog showed, the record's: the formatter
    // gets it with -v, as far as NTFS can hold it, and the disk, diskutil and the record that
    // follows the format all carry that name and no other.
    void formatKeepsTheVolumeName_data()
    {
        QTest::addColumn<bool>("fatLabel"); // the name is the FAT boot sector's label, else only the state's
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label"); // given to -v; none when empty

        QTest::newRow("FAT label") << true << "CARD 2024" << "CARD 2024";
        const QString han = QString::fromUtf8("数").repeated(200);
        QTest::newRow("name NTFS cannot hold") << false << "Tab\there/line\nend " + han
                                               << "Tab_here/line_end " + han.left(128 - 18);
        QTest::newRow("no name") << false << "" << "";
    }

    void formatKeepsTheVolumeName()
    {
        QFETCH(bool, fatLabel);
        QFETCH(QString, name);
        QFETCH(QString, label);
        const QString fsstat = QStandardPaths::findExecutable(QStringLiteral("fsstat"));
        if (!TestSysroot::loopDevicesUsable() || fsstat.isEmpty())
            QSKIP("needs root, loop devices and sleuthkit");

        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        const QString argvFile = mac.root() + QStringLiteral("/formatter-argv");
        QVERIFY(wrapFormatter(mac, argvFile));
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        QByteArray bootSector;
        if (fatLabel) {
            bootSector = TestSysroot::oemBootSector("MSDOS5.0");
            bootSector.replace(0x47, 11, name.toLatin1().leftJustified(11, ' '));
            bootSector.replace(0x52, 8, "FAT32   ");
        }
        const QString image = mac.image(QStringLiteral("stick.img"), 64 * 1024 * 1024, bootSector);
        QStringList attach{"--image", image, "--fs", "msdos", "--serial", "NAME1"};
        if (!name.isEmpty())
            attach << "--name" << name;
        const QString disk = mac.attach(attach);
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QString volume = disk + QStringLiteral("s1");
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1").arg(volume)));

        Listener client(mac, {"--format", QStringLiteral("/dev/") + volume});
        QVERIFY2(client.waitFor(QStringLiteral("received 2018"), 1, 300000), qPrintable(client.output()));
        QVERIFY2(client.output().contains(QStringLiteral("result=0")), qPrintable(client.output()));

        const QString loop = loopDeviceOf(mac, volume);
        QVERIFY2(loop.startsWith(QLatin1String("/dev/loop")), qPrintable(loop));
        const QStringList expected = label.isEmpty() ? QStringList{loop} : QStringList{"-v", label, loop};
        QCOMPARE(formatterArguments(argvFile), expected);

        // The name on the disk, as an independent reader finds it.
        const TestSysroot::Run read = mac.run(fsstat, {loop});
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(reportValue(read.out, QStringLiteral("File System Type:")), QStringLiteral("NTFS"));
        // (sleuthkit prints no "Volume Name:" line for a volume without a name)
        const QString onDisk = read.out.contains(QStringLiteral("Volume Name:"))
                                   ? reportValue(read.out, QStringLiteral("Volume Name:")) : QString();
        QCOMPARE(onDisk, label);
        // diskutil reports what the disk holds, and so does the record the clients got.
        const TestSysroot::Run info = mac.tool(QStringLiteral("/usr/sbin/diskutil"), {"info", volume});
        QCOMPARE(reportValue(info.out, QStringLiteral("Volume Name:")), label);
        QJsonObject added;
        for (const QJsonObject &record : plugRecords(client.output()))
            if (record.value(QStringLiteral("action")).toString() == QLatin1String("add"))
                added = record;
        QCOMPARE(added.value(QStringLiteral("fileSystem")).toString(), QStringLiteral("Windows NT File System (NTFS)"));
        QCOMPARE(added.value(QStringLiteral("volumeName")).toString(), label);
    }

    // The stick goes between the formatter's end and the service's read of the new volume: the
    // clients hear only that it is gone, never of a record without a device or file system.
    void unplugBeforeTheFormattedVolumeIsRead()
    {
        if (!TestSysroot::loopDevicesUsable())
            QSKIP("needs root and loop devices");
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        const QString image = mac.image(QStringLiteral("stick.img"), 64 * 1024 * 1024);
        const QString disk = mac.attach({"--image", image, "--fs", "msdos", "--name", "GONE", "--serial", "GONE1"});
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QByteArray detach = "BRINDLEMOOR_SYSROOT='" + mac.root().toUtf8() + "' '" + BM_MACSIM_BIN + "' detach "
                                  + disk.toUtf8();
        QVERIFY(wrapFormatter(mac, mac.root() + QStringLiteral("/formatter-argv"), detach));
        QCOMPARE(mac.startService()->state(), QProcess::Running);
        const QString volume = disk + QStringLiteral("s1");
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceAdded %1").arg(volume)));

        Listener client(mac, {"--format", QStringLiteral("/dev/") + volume});
        QVERIFY2(client.waitFor(QStringLiteral("received 2018"), 1, 300000), qPrintable(client.output()));
        // The disk watcher's own removal follows; every device record is a removal.
        QVERIFY(waitForText(mac.logFile(), QStringLiteral("slotDeviceRemoved \"%1\"").arg(volume)));
        QVERIFY2(client.waitFor(QStringLiteral("\"action\": \"remove\""), 2), qPrintable(client.output()));
        client.stop();
        const QList<QJsonObject> records = plugRecords(client.output());
        QVERIFY(!records.isEmpty());
        for (const QJsonObject &record : records) {
            QCOMPARE(record.value(QStringLiteral("action")).toString(), QStringLiteral("remove"));
            QCOMPARE(record.value(QStringLiteral("name")).toString(), volume);
        }
    }
};

QTEST_GUILESS_MAIN(ServiceDispatchTest)
#include "tst_service_dispatch.moc"
