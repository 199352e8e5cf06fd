// Children of a program holding another group, started through the spawner: what QProcess says of
// them is what the real program did, none holds the group, and nothing else in the program can run
// a program at all.
#include "platform/hardened/ExecGuard.h"
#include "platform/hardened/HardenedRuntime.h"
#include "platform/hardened/UserGroupProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr gid_t kHeldGroup = 4242;

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The groups line of a process's status ("Gid:\t<real>\t<effective>\t<saved>\t<fs>").
QString gidLine(const QString &status)
{
    return QRegularExpression(QStringLiteral("^Gid:.*$"), QRegularExpression::MultilineOption)
        .match(status).captured();
}

QString userGidLine()
{
    return QStringLiteral("Gid:\t%1\t%1\t%1\t%1").arg(::getgid());
}

bool alive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class SpawnerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir{QStringLiteral("/tmp/bm.XXXXXX")};

private slots:
    void initTestCase()
    {
        if (::getegid() != kHeldGroup || !Platform::holdsGrantedGroup())
            QSKIP("needs an effective group other than the real one (ctest runs it under setpriv)");
        QVERIFY(m_dir.isValid());
    }

    // Input, output, error, environment, folder and the way the program ended come back as the
    // program had them; a program that cannot run fails to start with the exec's own error.
    void childOutcomes_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("failure");

        QTest::newRow("input, output, variables, folder, exit code")
            << QStringLiteral("sh") << QStringLiteral("cat; echo \"$BM_VALUE\"; pwd; echo problem >&2; exit 3")
            << QStringLiteral("typed\nvalue\n%1\n") << QStringLiteral("problem\n") << 3
            << int(QProcess::NormalExit) << QString();
        QTest::newRow("crash") << QStringLiteral("/bin/sh") << QStringLiteral("kill -SEGV $$") << QString()
                               << QString() << int(SIGSEGV) << int(QProcess::CrashExit) << QString();
        QTest::newRow("the user's group only")
            << QStringLiteral("sh") << QStringLiteral("grep ^Gid: /proc/self/status")
            << userGidLine() + QLatin1Char('\n') << QString() << 0 << int(QProcess::NormalExit)
            << QString();
        // The switches that keep this program from compiling code are its own, not its children's.
        QTest::newRow("no JIT switches")
            << QStringLiteral("sh") << QStringLiteral("env | grep -E '^(QV4_FORCE_INTERPRETER|QT_ENABLE_REGEXP_JIT|QT_XCB_GL_INTEGRATION)='; exit 0")
            << QString() << QString() << 0 << int(QProcess::NormalExit) << QString();
        QTest::newRow("missing program") << QStringLiteral("/nonexistent/sh") << QString() << QString()
                                         << QString() << -1 << -1 << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("not executable") << m_dir.path() << QString() << QString() << QString() << -1 << -1
                                        << QString::fromLocal8Bit(std::strerror(EACCES));
    }

    void childOutcomes()
    {
        QCOMPARE(qgetenv("QV4_FORCE_INTERPRETER"), QByteArray("1"));
        QFETCH(QString, program);
        QFETCH(QString, script);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(int, exitStatus);
        QFETCH(QString, failure);

        Platform::UserGroupProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BM_VALUE"), QStringLiteral("value"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(program, {QStringLiteral("-c"), script});
        if (!failure.isEmpty()) {
            QVERIFY(!process.waitForStarted(30000));
            QCOMPARE(process.error(), QProcess::FailedToStart);
            QVERIFY2(process.errorString().contains(failure), qPrintable(process.errorString()));
            return;
        }
        QVERIFY2(process.waitForStarted(30000), qPrintable(process.errorString()));
        process.write("typed\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(int(process.exitStatus()), exitStatus);
        // After a crash, QProcess's exit code is the signal.
        QCOMPARE(process.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
                 output.contains(QLatin1String("%1")) ? output.arg(m_dir.path()) : output);
        QTEST(QString::fromUtf8(process.readAllStandardError()), "error");
    }

    // Kill (QProcess's time-out) ends the real program, not only the process QProcess watches;
    // terminate reaches the program, which may end as it chooses.
    void endingReachesTheProgram_data()
    {
        QTest::addColumn<bool>("kill");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("kill") << true << QStringLiteral("echo $$; exec sleep 60") << int(QProcess::CrashExit)
                              << int(SIGKILL);
        QTest::newRow("terminate") << false
                                   << QStringLiteral("trap 'kill $!; exit 5' TERM; echo $$; sleep 60 & wait")
                                   << int(QProcess::NormalExit) << 5;
    }

    void endingReachesTheProgram()
    {
        QFETCH(bool, kill);
        QFETCH(QString, script);
        Platform::UserGroupProcess process;
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        QVERIFY(process.waitForReadyRead(30000));
        const qint64 program = process.readLine().trimmed().toLongLong();
        QVERIFY(program > 0);
        QVERIFY(alive(program));
        kill ? process.kill() : process.terminate();
        QVERIFY(process.waitForFinished(30000));
        QTEST(int(process.exitStatus()), "exitStatus");
        QTEST(process.exitCode(), "exitCode");
        QTRY_VERIFY_WITH_TIMEOUT(!alive(program), 30000);
    }

    // A detached program gets the arguments, environment and folder asked for, runs as the pid
    // reported and keeps running on its own.
    void detachedStart()
    {
        const QString marker = m_dir.path() + QStringLiteral("/detached");
        Platform::UserGroupProcess process;
        process.setProgram(QStringLiteral("sh"));
        process.setArguments({QStringLiteral("-c"),
                              QStringLiteral("{ echo $$; echo \"$1 $BM_VALUE\"; pwd; grep ^Gid: /proc/self/status; } > \"$0.tmp\" && mv \"$0.tmp\" \"$0\""),
                              marker, QStringLiteral("argument")});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BM_VALUE"), QStringLiteral("value"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        qint64 pid = 0;
        QVERIFY2(process.startDetached(&pid), qPrintable(process.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
        QCOMPARE(readFile(marker), QStringLiteral("%1\nargument value\n%2\n%3\n")
                                       .arg(pid).arg(m_dir.path(), userGidLine()));

        Platform::UserGroupProcess missing;
        missing.setProgram(QStringLiteral("/nonexistent/sh"));
        QVERIFY(!missing.startDetached());
        QVERIFY2(missing.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(missing.errorString()));
    }

    // Whatever part of the program starts a program by itself (a library, Qt) is refused by the
    // kernel; so is the spawner kept from holding the group.
    void nothingElseRunsAProgram()
    {
        int pipe[2];
        QVERIFY(::pipe(pipe) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            char *const argv[] = {const_cast<char *>("/bin/true"), nullptr};
            ::execve(argv[0], argv, environ);
            // Reached only when refused; /bin/true would end with 0.
            ::_exit(errno);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), EPERM);

        pid_t spawned = 0;
        char *const argv[] = {const_cast<char *>("/bin/true"), nullptr};
        QCOMPARE(::posix_spawn(&spawned, "/bin/true", nullptr, nullptr, argv, environ), EPERM);

        const QString marker = m_dir.path() + QStringLiteral("/system-ran");
        const int code = std::system(qPrintable(QStringLiteral("touch %1").arg(marker)));
        QVERIFY(WIFEXITED(code));
        QCOMPARE(WEXITSTATUS(code), 127);
        QVERIFY(!QFile::exists(marker));

        QProcess plain;
        plain.start(QStringLiteral("/bin/true"), QStringList());
        QVERIFY(!plain.waitForStarted(30000));
        QCOMPARE(plain.error(), QProcess::FailedToStart);
        QVERIFY(!QProcess::startDetached(QStringLiteral("/bin/true"), QStringList()));

        // The spawner, this program's one lasting child, holds the user's group only.
        const QStringList children = readFile(QStringLiteral("/proc/self/task/%1/children").arg(::getpid()))
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(!children.isEmpty());
        for (const QString &pid : children)
            QCOMPARE(gidLine(readFile(QStringLiteral("/proc/%1/status").arg(pid))), userGidLine());
    }
};

int main(int argc, char *argv[])
{
    Platform::ExecGuard::enter();
    QCoreApplication app(argc, argv);
    SpawnerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spawner.moc"
