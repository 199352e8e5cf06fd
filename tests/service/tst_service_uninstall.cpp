// Uninstall end to end on a simulated Mac: the client that asks gets the acknowledgement, then
// the product's files and launchd jobs go, the client and the service end however they were
// started, and a program that only shares the client's name and mentions the product's paths
// keeps running.
#include "TestSysroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

namespace {

const QStringList kJobs = {"/Library/LaunchDaemons/com.tallowmere.kext.plist",
                           "/Library/LaunchDaemons/com.tallowmere.d.plist",
                           "/Library/LaunchAgents/com.tallowmere.ui.plist"};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The calls of one tool in the machine's call log, each as its argument vector.
QList<QStringList> callsOf(const TestSysroot &mac, const QString &tool)
{
    QList<QStringList> calls;
    QFile log(mac.path(QStringLiteral("/.macsim/calls.jsonl")));
    if (!log.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QJsonObject call = QJsonDocument::fromJson(line).object();
        if (call.value(QStringLiteral("tool")).toString() != tool)
            continue;
        QStringList argv;
        for (const QJsonValue &v : call.value(QStringLiteral("argv")).toArray())
            argv << v.toString();
        calls << argv;
    }
    return calls;
}

bool logContains(const TestSysroot &mac, const QByteArray &text)
{
    QFile log(mac.logFile());
    return log.open(QIODevice::ReadOnly) && log.readAll().contains(text);
}

} // namespace

class ServiceUninstallTest : public QObject
{
    Q_OBJECT
private slots:
    void uninstallRemovesTheProductAndEndsItsProcesses_data()
    {
        QTest::addColumn<bool>("oddStart");
        QTest::newRow("started by their paths") << false;
        // The service from its own folder, the client with a made-up argv[0]: neither command
        // line names its executable.
        QTest::newRow("started as ./BrindlemoorNTFS.d and as x") << true;
    }

    void uninstallRemovesTheProductAndEndsItsProcesses()
    {
        QFETCH(bool, oddStart);
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        const QByteArray plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict/>\n</plist>\n";
        for (const QString &job : kJobs) {
            QVERIFY(writeFile(mac.path(job), plist));
            QCOMPARE(mac.run(mac.path(QStringLiteral("/bin/launchctl")), {"load", job}).exitCode, 0);
        }
        QVERIFY(writeFile(mac.path(QStringLiteral("/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources/fresh_ntfs")), "x"));
        QVERIFY(writeFile(mac.path(QStringLiteral("/var/root/Library/Application Support/BrindlemoorNTFS.d/state")), "x"));
        // Another program that carries the client's name and names the product's executables in
        // its command line.
        const QString decoyPath = mac.path(QStringLiteral("/Users/Shared/BrindlemoorNTFS"));
        QDir().mkpath(QFileInfo(decoyPath).absolutePath());
        QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), decoyPath));
        QProcess decoy;
        decoy.setProcessEnvironment(mac.environment());
        decoy.start(decoyPath, {"-c", "sleep 120; :", mac.installedClient(), mac.installedService()});
        QVERIFY(decoy.waitForStarted());

        QProcess *service = nullptr;
        QProcess client;
        client.setProcessEnvironment(mac.environment());
        const QStringList request = {"--send", "2014", "--quiet-ms", "60000"};
        if (oddStart) {
            service = mac.start(QStringLiteral("/bin/bash"), {"-c", "cd \"$0\" && exec ./BrindlemoorNTFS.d start",
                                                              QFileInfo(mac.installedService()).absolutePath()});
            QVERIFY(QTest::qWaitFor([&] {
                return logContains(mac, "Local service start listen.") || service->state() != QProcess::Running;
            }, 30000));
            client.start(QStringLiteral("/bin/bash"),
                         QStringList{"-c", "exec -a x \"$0\" \"$@\"", mac.installedClient()} + request);
        } else {
            service = mac.startService();
            client.start(mac.installedClient(), request);
        }
        QCOMPARE(service->state(), QProcess::Running);
        QVERIFY(client.waitForStarted());

        // The acknowledgement carries the request back, before anything is removed.
        QString output;
        QVERIFY(QTest::qWaitFor([&] {
            output += QString::fromUtf8(client.readAllStandardOutput());
            return output.contains(QStringLiteral("received 2014"));
        }, 20000));
        QVERIFY(output.contains(QStringLiteral("hex=00000000")));
        QVERIFY(QFileInfo::exists(mac.path(QStringLiteral("/usr/local/BrindlemoorNTFS/BrindlemoorNTFS.d"))));

        // About two seconds later everything goes, the service itself last: found by its
        // executable, as its 17-character name is cut to 16 in the system's process table.
        QVERIFY(service->waitForFinished(30000));
        QVERIFY(client.waitForFinished(10000));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit); // ended by a signal
        for (const QString &gone : kJobs + QStringList{"/Applications/BrindlemoorNTFS.app", "/usr/local/BrindlemoorNTFS",
                                                       "/var/root/Library/Application Support/BrindlemoorNTFS.d",
                                                       "/Library/Filesystems/qxfs_ntfs.fs", "/tmp/com.tallowmere.d.plist"})
            QVERIFY2(!QFileInfo::exists(mac.path(gone)), qPrintable(gone));

        // Every job is unloaded, the service's own last.
        const QJsonObject state = QJsonDocument::fromJson([&] {
            QFile f(mac.path(QStringLiteral("/.macsim/state.json")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }()).object();
        QCOMPARE(state.value(QStringLiteral("launchd")).toArray().size(), 0);
        QList<QStringList> unloads;
        for (const QStringList &argv : callsOf(mac, QStringLiteral("launchctl")))
            if (argv.value(0) == QLatin1String("unload"))
                unloads << argv;
        QCOMPARE(unloads.size(), 4);
        QVERIFY(unloads.last().last().endsWith(QStringLiteral("com.tallowmere.d.plist")));

        QCOMPARE(decoy.state(), QProcess::Running);
        decoy.kill();
        decoy.waitForFinished(5000);
    }
};

QTEST_MAIN(ServiceUninstallTest)
#include "tst_service_uninstall.moc"
