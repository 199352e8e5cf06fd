// The installed client run by an unprivileged user whose ibus address file names a program of
// theirs as D-Bus's unixexec: transport (with QT_IM_MODULE=ibus, a live pid and an "ibus-daemon" on
// PATH), against the real service: the program asks for a format, nothing is formatted, and if it
// runs at all it runs without the product's group, as does every child of the client.
#include "ClientProcess.h"
#include "ProcessTree.h"
#include "TestSysroot.h"
#include "TextFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <unistd.h>

namespace {

// The service's log line for a format request it handles.
constexpr const char *kFormatHandled = "ZAV_SOCKET_FORMAT_DISK_NTFS";

// The file Qt's ibus input context reads the bus address from, for the display in DISPLAY.
QString ibusAddressFile(const QString &home)
{
    QString machineId = readAll(QStringLiteral("/var/lib/dbus/machine-id")).trimmed();
    if (machineId.isEmpty())
        machineId = readAll(QStringLiteral("/etc/machine-id")).trimmed();
    const QString display = qEnvironmentVariable("DISPLAY").section(QLatin1Char(':'), 1).section(QLatin1Char('.'), 0, 0);
    return home + QStringLiteral("/.config/ibus/bus/%1-unix-%2").arg(machineId, display);
}

} // namespace

class ClientUnixexecTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the client runs as the unprivileged user and the service as root, which needs root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
    }

    void theUsersProgramNeverHoldsTheGroup()
    {
        TestSysroot mac;
        QVERIFY2(mac.init() && mac.installProduct(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QVERIFY(service && service->state() == QProcess::Running);

        const QString home = mac.root() + QStringLiteral("/Users/nobody");
        const QString marker = home + QStringLiteral("/program-ran");
        QProcessEnvironment env = ClientProcess::environment(home, mac.root(), mac.environment());
        const QString bin = home + QStringLiteral("/bin");
        const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadOther | QFile::ExeOther;
        // The user's program: records its groups, then asks for a format as the client would, by
        // a copy of the command-line client that signs with its effective group. The shell keeps
        // the groups it was started with (-p), as a compiled program would.
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QFile::copy(TestSysroot::builtClient(), bin + QStringLiteral("/bm-client")));
        QVERIFY(writeAll(bin + QStringLiteral("/program"),
                          "#!/bin/sh -p\ngrep '^Gid:' /proc/self/status > \"" + QFile::encodeName(marker)
                              + "\"\nexec \"" + QFile::encodeName(bin) + "/bm-client\" --format /dev/disk2s1\n",
                          executable));
        QVERIFY(writeAll(bin + QStringLiteral("/ibus-daemon"), "#!/bin/sh\n", executable));
        env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));

        // A live process of the user's stands for the daemon the file names.
        QProcess daemon;
        daemon.start(QStringLiteral("setpriv"), nobodyArgs(QStringLiteral("/bin/sleep"), {QStringLiteral("600")}));
        QVERIFY(daemon.waitForStarted());
        QVERIFY(writeAll(ibusAddressFile(home),
                          "IBUS_ADDRESS=unixexec:path=" + QFile::encodeName(bin) + "/program\nIBUS_DAEMON_PID="
                              + QByteArray::number(daemon.processId()) + "\n"));
        if (qEnvironmentVariableIsSet("XAUTHORITY")) {
            const QString authority = home + QStringLiteral("/.Xauthority");
            QVERIFY(QFile::copy(qEnvironmentVariable("XAUTHORITY"), authority));
            env.insert(QStringLiteral("XAUTHORITY"), authority);
        }
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), home}), 0);

        ClientProcess client(QStringLiteral("setpriv"), env, nobodyArgs(mac.installedClient()));
        // The input context connects while the application is made, before the first frame.
        const QString firstFrame = QStringLiteral("trace: first frame");
        const bool settled = QTest::qWaitFor(
            [&] { return client.output().contains(firstFrame) || client.process().state() == QProcess::NotRunning; }, 60000);
        QVERIFY2(settled && client.output().contains(firstFrame), client.failText().constData());

        QVERIFY2(!readAll(mac.logFile()).contains(QLatin1String(kFormatHandled)), qPrintable(readAll(mac.logFile()).right(2000)));
        const QString userGroups = QStringLiteral("Gid:\t65534\t65534\t65534\t65534");
        const QStringList userOnly = QStringLiteral("65534 65534 65534 65534").split(QLatin1Char(' '));
        for (qint64 child : ProcessTree::liveDescendants(client.process().processId()))
            QVERIFY2(ProcessTree::groupsOf(child) == userOnly,
                     qPrintable(QString::number(child) + QLatin1Char(' ') + ProcessTree::groupsOf(child).join(' ')));
        if (QFile::exists(marker))
            QCOMPARE(readAll(marker).trimmed(), userGroups);
        daemon.kill();
        daemon.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(ClientUnixexecTest)
#include "tst_client_unixexec.moc"
