// The client as a process under a display: ending its event loop with the restart code (as a
// language change does) starts a fresh client with the same arguments that holds the single instance;
// the installed client, run by a user, comes back with the product's group.
#include "ClientProcess.h"
#include "ProcessTree.h"
#include "TestSysroot.h"
#include "Unprivileged.h"

#include <QtTest>
#include <csignal>
#include <unistd.h>

class ClientRestartTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};

    // The running clients started from `program` by the user whose home is `home`, by process id:
    // their arguments after the program.
    static QMap<qint64, QStringList> clients(const QString &program, const QString &home)
    {
        QMap<qint64, QStringList> found;
        const QByteArray marker = "HOME=" + home.toUtf8();
        const QString executable = QFileInfo(program).canonicalFilePath();
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : pids) {
            bool number = false;
            const qint64 id = pid.toLongLong(&number);
            if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != executable)
                continue;
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!environ.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly)
                || !environ.readAll().split('\0').contains(marker))
                continue;
            QStringList arguments;
            const QList<QByteArray> parts = cmdline.readAll().split('\0');
            for (int i = 1; i < parts.size() - 1; ++i)
                arguments << QString::fromLocal8Bit(parts.at(i));
            found.insert(id, arguments);
        }
        // A set-group-ID client's spawner is a copy of it, forked from it.
        for (const qint64 id : found.keys()) {
            if (found.contains(ProcessTree::parentOf(id)))
                found.remove(id);
        }
        return found;
    }

    QString log() const
    {
        QFile file(m_root.path() + QStringLiteral("/client.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
    }

    void restartCodeStartsAFreshClient_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("built") << false;
        QTest::newRow("installed, set-group-ID, run by a user") << true;
    }

    void restartCodeStartsAFreshClient()
    {
        QFETCH(bool, installed);
        TestSysroot mac;
        QString program = QStringLiteral(BM_CLIENT_BIN);
        QString home = m_root.path() + QStringLiteral("/home");
        QString sysroot = m_root.path() + QStringLiteral("/mac");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (installed) {
            if (::geteuid() != 0 || !TestSysroot::userCanRunTools())
                QSKIP("the client runs as the unprivileged user, which needs root");
            QVERIFY2(mac.init() && mac.installProduct(), qPrintable(mac.error()));
            program = mac.installedClient();
            sysroot = mac.root();
            home = mac.root() + QStringLiteral("/Users/nobody");
            environment = mac.environment();
        }
        QVERIFY(QDir().mkpath(sysroot + QStringLiteral("/tmp")));
        environment = ClientProcess::environment(home, sysroot, environment);
        if (installed) {
            if (qEnvironmentVariableIsSet("XAUTHORITY")) {
                const QString authority = home + QStringLiteral("/.Xauthority");
                QVERIFY(QFile::copy(qEnvironmentVariable("XAUTHORITY"), authority));
                environment.insert(QStringLiteral("XAUTHORITY"), authority);
            }
            QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), home}), 0);
        }
        // Run as the user when installed, else as the test.
        const auto command = [&](const QStringList &arguments) {
            return installed ? QStringList{QStringLiteral("setpriv")} + nobodyArgs(program, arguments)
                             : QStringList{program} + arguments;
        };

        // Words that are no option: while it holds the product group the client takes no option
        // but Qt's own (PlatformGate), and Qt keeps none of those for the restart.
        const QStringList arguments{QStringLiteral("probe"), QStringLiteral("two words"), QString()};
        // The output goes to a file the restarted client shares, since it outlives the pipes.
        const QString logFile = m_root.path() + QStringLiteral("/client.log");
        QFile::remove(logFile);
        QProcess old;
        old.setProcessEnvironment(environment);
        old.setProcessChannelMode(QProcess::MergedChannels);
        old.setStandardOutputFile(logFile, QIODevice::Append);
        const QStringList oldCommand = command(arguments);
        old.start(oldCommand.first(), oldCommand.mid(1));
        QVERIFY(old.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return log().contains(QLatin1String("trace: first frame")); }, 60000),
                 qPrintable(log()));
        const qint64 oldPid = old.processId();

        old.write("exit 931\n");
        QVERIFY2(old.waitForFinished(60000), qPrintable(log()));
        QCOMPARE(old.exitStatus(), QProcess::NormalExit);
        QCOMPARE(old.exitCode(), 0);

        // A new client, with the same arguments, shows its window; the old one is gone.
        QVERIFY2(QTest::qWaitFor([&] { return log().count(QLatin1String("trace: first frame")) == 2; }, 60000),
                 qPrintable(log()));
        const QMap<qint64, QStringList> running = clients(program, home);
        QCOMPARE(running.size(), 1);
        const qint64 freshPid = running.firstKey();
        QVERIFY(freshPid != oldPid);
        QCOMPARE(running.first(), arguments);
        if (installed) {
            // Started by the spawner with the user's group only, it has the product's again from
            // the file.
            const QString productGroup = QString::number(QFileInfo(program).groupId());
            QVERIFY2(ProcessTree::groupsOf(freshPid)
                         == (QStringList{QStringLiteral("65534"), productGroup, productGroup, productGroup}),
                     "the restarted client does not hold the product's group");
        }

        // It holds the single instance: another client of the same user gives way.
        const QStringList anotherCommand = command({});
        ClientProcess another(anotherCommand.first(), environment, anotherCommand.mid(1));
        QVERIFY(another.waitForExit());
        QCOMPARE(another.process().exitCode(), 1);

        ::kill(pid_t(freshPid), SIGTERM);
        QVERIFY(QTest::qWaitFor([&] { return clients(program, home).isEmpty(); }, 60000));
    }
};

QTEST_GUILESS_MAIN(ClientRestartTest)
#include "tst_client_restart.moc"
