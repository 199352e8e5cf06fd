// The client as a process under a display: ending its event loop with the restart code (as a
// language change does) starts a fresh client with the same arguments that holds the single instance.
#include "ClientProcess.h"

#include <QtTest>
#include <csignal>

class ClientRestartTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};
    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString sysroot() const { return m_root.path() + QStringLiteral("/mac"); }

    // The running clients of this test's user, by process id: their arguments after the program.
    QMap<qint64, QStringList> clients() const
    {
        QMap<qint64, QStringList> found;
        const QByteArray marker = "HOME=" + home().toUtf8();
        const QString program = QFileInfo(QStringLiteral(BM_CLIENT_BIN)).canonicalFilePath();
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : pids) {
            bool number = false;
            const qint64 id = pid.toLongLong(&number);
            if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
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
        QVERIFY(QDir().mkpath(sysroot() + QStringLiteral("/tmp")));
    }

    void restartCodeStartsAFreshClient()
    {
        const QStringList arguments{QStringLiteral("--probe"), QStringLiteral("two words"), QString()};
        // The output goes to a file the restarted client shares, since it outlives the pipes.
        QProcess old;
        old.setProcessEnvironment(ClientProcess::environment(home(), sysroot()));
        old.setProcessChannelMode(QProcess::MergedChannels);
        old.setStandardOutputFile(m_root.path() + QStringLiteral("/client.log"), QIODevice::Append);
        old.start(QStringLiteral(BM_CLIENT_BIN), arguments);
        QVERIFY(old.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return log().contains(QLatin1String("trace: first frame")); }, 15000),
                 qPrintable(log()));
        const qint64 oldPid = old.processId();

        old.write("exit 931\n");
        QVERIFY2(old.waitForFinished(15000), qPrintable(log()));
        QCOMPARE(old.exitStatus(), QProcess::NormalExit);
        QCOMPARE(old.exitCode(), 0);

        // A new client, with the same arguments, shows its window; the old one is gone.
        QVERIFY2(QTest::qWaitFor([&] { return log().count(QLatin1String("trace: first frame")) == 2; }, 15000),
                 qPrintable(log()));
        const QMap<qint64, QStringList> running = clients();
        QCOMPARE(running.size(), 1);
        const qint64 freshPid = running.firstKey();
        QVERIFY(freshPid != oldPid);
        QCOMPARE(running.first(), arguments);

        // It holds the single instance: another client of the same user gives way.
        ClientProcess another(QStringLiteral(BM_CLIENT_BIN), ClientProcess::environment(home(), sysroot()));
        QVERIFY(another.waitForExit());
        QCOMPARE(another.process().exitCode(), 1);

        ::kill(pid_t(freshPid), SIGTERM);
        QVERIFY(QTest::qWaitFor([&] { return clients().isEmpty(); }, 10000));
    }
};

QTEST_GUILESS_MAIN(ClientRestartTest)
#include "tst_client_restart.moc"
