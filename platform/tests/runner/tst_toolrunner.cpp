/*
 * Runs ToolRunner against shell scripts that stand in for macOS tools and checks how it reports a
 * tool's end, passes arguments and output, refuses tools off its allowlist and which group its
 * children get. initTestCase points the sysroot variable at a temporary folder, and installTool
 * writes each script where Platform::path then places the macOS path, so the variable has to be
 * set first. Scripts stay in that folder from one test to the next, so a test installs, or
 * removes, the tools it depends on. The group test stands apart: it needs root, builds a sysroot
 * of its own and has the separate grouprunner program call ToolRunner.
 */
#include "platform/Platform.h"
#include "platform/ToolRunner.h"
#include "Unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using Platform::ToolResult;
using Platform::ToolRunner;

// Stand-in tools are small shell scripts placed in a private sysroot.
class ToolRunnerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};

    // Writes body below a shell line, replacing a script already at that path. With executable
    // false the file exists but cannot be run, which is a different failure from a missing one.
    void installTool(const QString &macPath, const QByteArray &body, bool executable = true)
    {
        const QString path = Platform::path(macPath);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + body + "\n");
        // Closed before any run: the content is flushed, and Linux refuses to execute a file that
        // is still open for writing.
        file.close();
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            mode |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(mode));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_root.path()));
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("ok");

        // An exit code of -1 stands for every run without a normal end, whether the tool crashed,
        // was stopped or never started; started, crashed and timedOut tell these apart.
        QTest::newRow("exit 0") << QByteArray("exit 0") << true << true << 5000
                                << true << 0 << false << false << true;
        QTest::newRow("exit 3") << QByteArray("exit 3") << true << true << 5000
                                << true << 3 << false << false << false;
        // $$ is the shell's own pid, so the tool itself dies of the signal rather than a child of
        // it.
        QTest::newRow("crash") << QByteArray("kill -SEGV $$") << true << true << 5000
                               << true << -1 << true << false << false;
        // exec puts sleep in the shell's place, so stopping the tool leaves no child behind
        // holding its output open. 300 ms against 30 s leaves no doubt about which ends first.
        QTest::newRow("hang") << QByteArray("exec sleep 30") << true << true << 300
                              << true << -1 << false << true << false;
        QTest::newRow("not executable") << QByteArray("exit 0") << true << false << 5000
                                        << false << -1 << false << false << false;
        QTest::newRow("missing") << QByteArray() << false << false << 5000
                                 << false << -1 << false << false << false;
    }

    void outcomes()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, installed);
        QFETCH(bool, executable);
        QFETCH(int, timeoutMs);
        const QString tool = QStringLiteral("/usr/bin/kmutil");
        // The rows share one path, so the script of the row before is removed; otherwise "missing"
        // would find it. Removing a file that is not there just returns false.
        QFile::remove(Platform::path(tool));
        if (installed)
            installTool(tool, script, executable);

        QElapsedTimer clock;
        clock.start();
        const ToolResult result = ToolRunner::run(tool, {QStringLiteral("load")}, timeoutMs);
        // Above the longest time-out of 5 s and well below the 30 s sleep, so the "hang" row
        // passes only if the run was really cut short.
        QVERIFY(clock.elapsed() < 10000);
        QTEST(result.started, "started");
        QTEST(result.exitCode, "exitCode");
        QTEST(result.crashed, "crashed");
        QTEST(result.timedOut, "timedOut");
        QTEST(result.ok(), "ok");
        // A failure has to leave something to report. "exit 3" has its code and a crash has -1,
        // but a tool that never started has to come with an error text.
        if (!result.ok())
            QVERIFY(result.started ? result.exitCode != 0 || !result.errorText.isEmpty()
                                   : !result.errorText.isEmpty());
    }

    void argumentsAndOutputsPassUnchanged()
    {
        // The brackets show where each argument begins and ends: a split "My Disk" would print as
        // two lines.
        installTool(QStringLiteral("/usr/sbin/diskutil"),
                    "for a in \"$@\"; do echo \"[$a]\"; done; echo problem >&2");
        // Registered before the call that logs. The test fails if no message matches, so the log
        // line, with its arguments, exit code and duration, is checked as well.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
            "^Tool run: .*diskutil\", \"info\", \"My Disk; rm -rf /\"\\) .*exit code: 0 .*ms: \\d+$")));
        // A bare name finds the tool in the simulated Mac; the argument is never split or
        // interpreted by a shell.
        const ToolResult result = ToolRunner::run(
            QStringLiteral("diskutil"), {QStringLiteral("info"), QStringLiteral("My Disk; rm -rf /")});
        QVERIFY(result.ok());
        QCOMPARE(result.standardOutput, QByteArray("[info]\n[My Disk; rm -rf /]\n"));
        QCOMPARE(result.standardError, QByteArray("problem\n"));
    }

    void toolsOffTheAllowlistAreRefused_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("unknown path") << QStringLiteral("/usr/bin/curl");
        QTest::newRow("unknown bare name") << QStringLiteral("curl");
        // Its file name is that of a listed tool, so a check of the name alone would let it
        // through.
        QTest::newRow("listed name under another folder") << QStringLiteral("/tmp/diskutil");
        QTest::newRow("relative path") << QStringLiteral("usr/sbin/diskutil");
    }

    void toolsOffTheAllowlistAreRefused()
    {
        QFETCH(QString, tool);
        // Both files exist and can be run, so a run that does not start is due to the refusal and
        // not to a missing program.
        installTool(QStringLiteral("/usr/bin/curl"), "exit 0");
        installTool(QStringLiteral("/tmp/diskutil"), "exit 0");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tool refused:")));
        const ToolResult result = ToolRunner::run(tool, {});
        QVERIFY(!result.started);
        QVERIFY(!result.ok());
    }

    void childrenFindTheSimulatedToolsFirst()
    {
        installTool(QStringLiteral("/usr/bin/pgrep"), "echo \"$PATH\"");
        const ToolResult result = ToolRunner::run(QStringLiteral("pgrep"), {});
        QVERIFY(result.ok());
        const QString root = m_root.path();
        // arg puts the root in all four places, so a root of /tmp/bm.x gives
        // /tmp/bm.x/usr/sbin:/tmp/bm.x/usr/bin: and so on. Only the start is compared; what
        // follows the four folders is left open.
        QVERIFY2(QString::fromUtf8(result.standardOutput)
                     .startsWith(QStringLiteral("%1/usr/sbin:%1/usr/bin:%1/sbin:%1/bin:").arg(root)),
                 result.standardOutput.constData());
    }

    // The forms that do not wait: the process reports through its signals, or runs on its own;
    // both take the same allowlist, paths and environment.
    void startsWithoutWaiting()
    {
        const QString marker = m_root.path() + QStringLiteral("/opened");
        // Written under another name and then renamed, so once the marker exists its content is
        // complete.
        installTool(QStringLiteral("/usr/bin/open"),
                    "echo \"$@|$PATH\" > " + QFile::encodeName(marker) + ".tmp; mv "
                        + QFile::encodeName(marker) + ".tmp " + QFile::encodeName(marker));
        QVERIFY(ToolRunner::startDetached(QStringLiteral("open"), {QStringLiteral("/")}));
        // A detached tool leaves no process object to wait on, so the marker's appearance is
        // polled for.
        QTRY_VERIFY(QFile::exists(marker));
        QFile opened(marker);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // The script joins its arguments and its PATH with a bar: the single argument "/" gives
        // "/|" followed by the first simulated folder.
        QVERIFY(opened.readAll().startsWith("/|" + QFile::encodeName(m_root.path()) + "/usr/sbin:"));

        // $2 is the text after -e. Exit code 4 cannot be mistaken for the 0 of an ordinary
        // success.
        installTool(QStringLiteral("/usr/bin/osascript"), "echo \"$2\"; exit 4");
        QObject owner;
        QProcess *process = ToolRunner::startAsync(
            QStringLiteral("osascript"), {QStringLiteral("-e"), QStringLiteral("say \"hi\"; x")}, &owner);
        QVERIFY(process);
        QCOMPARE(process->parent(), &owner);
        // Connecting after the start loses nothing: QProcess reports the end from the event loop,
        // which first runs in the wait below.
        QSignalSpy finished(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toInt(), 4);
        QCOMPARE(process->readAllStandardOutput(), QByteArray("say \"hi\"; x\n"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tool refused:")));
        QVERIFY(!ToolRunner::startAsync(QStringLiteral("curl"), {}, &owner));
        // Each expected message is used up by one match, so the second refusal needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tool refused:")));
        QVERIFY(!ToolRunner::startDetached(QStringLiteral("curl"), {}));
    }

    // A set-group-ID program (as the installed client is) starts tools with the user's own group
    // in all three ways, and a new copy of itself that holds the product's group again: the tool
    // (grep reading its own status) reports real, effective, saved and file-system group.
    void childrenRunWithTheUsersGroup_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("run") << QStringLiteral("run");
        QTest::newRow("async") << QStringLiteral("async");
        QTest::newRow("detached") << QStringLiteral("detached");
        QTest::newRow("restart") << QStringLiteral("restart");
    }

    void childrenRunWithTheUsersGroup()
    {
        QFETCH(QString, mode);
        if (::geteuid() != 0)
            QSKIP("making a set-group-ID program needs root");
        // Only the number matters, no group of that name has to exist. It has to differ from
        // nobody's 65534, or the tool's report would prove nothing.
        constexpr gid_t kProductGroup = 4242;
        QTemporaryDir dir(QStringLiteral("/tmp/bm.XXXXXX"));
        QVERIFY(dir.isValid());
        // nobody has to enter this folder to run the program and the tool, and QTemporaryDir opens
        // it to its owner only.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString tool = dir.path() + QStringLiteral("/mac/usr/bin/open");
        QVERIFY(QDir().mkpath(QFileInfo(tool).absolutePath()));
        // grouprunner calls "open" with "Gid:" and /proc/self/status, so with grep in its place
        // the tool prints the group line of its own process.
        QVERIFY(QFile::copy(QStringLiteral("/usr/bin/grep"), tool));
        const QString program = dir.path() + QStringLiteral("/grouprunner");
        QVERIFY(QFile::copy(QStringLiteral(GROUPRUNNER_PATH), program));
        // The owner is changed before the mode, because chown clears the set-group-ID bit of an
        // executable file.
        QVERIFY(::chown(QFile::encodeName(program).constData(), 0, kProductGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 02755) == 0);

        const QString output = dir.path() + QStringLiteral("/output");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child only; this process keeps the sysroot the other tests use.
        environment.insert(QString::fromLatin1(Platform::kSysrootVariable), dir.path() + QStringLiteral("/mac"));
        process.setProcessEnvironment(environment);
        // A file, not a pipe: the detached tool still writes after the program has ended.
        process.setStandardOutputFile(output);
        process.start(QStringLiteral("setpriv"), nobodyArgs(program, {mode}));
        QVERIFY(process.waitForFinished(30000));
        // In the detached and restart modes 0 only says that the start succeeded; the tool's own
        // output is awaited below.
        QCOMPARE(process.exitCode(), 0);
        // Opens the file anew at each call, so the polling below sees what has been written since.
        const auto read = [&output] {
            QFile file(output);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // On a nosuid mount the program would keep nobody's group and there would be nothing to
        // drop, so the first line, "egid 4242", has to be seen before the rest means anything.
        if (!read().startsWith(QStringLiteral("egid %1\n").arg(kProductGroup)))
            QSKIP(qPrintable(QStringLiteral("the set-group-ID bit has no effect in %1 (a file system "
                                            "mounted nosuid?): ").arg(dir.path()) + read()));
        // Waits for any group line and not for the right one, so a tool with the wrong group fails
        // at the next check, with its output shown, and not after 30 s.
        QTRY_VERIFY2_WITH_TIMEOUT(read().contains(QStringLiteral("Gid:")), qPrintable(read()), 30000);
        QVERIFY2(read().contains(QStringLiteral("Gid:\t65534\t65534\t65534\t65534\n")), qPrintable(read()));
        // The program and its new copy each print "egid 4242". The copy flushes that line before
        // it runs the tool, so it is in the file once the group line is. A copy without the
        // product's group would leave the count at 1.
        if (mode == QLatin1String("restart"))
            QCOMPARE(read().count(QStringLiteral("egid %1\n").arg(kProductGroup)), 2);
    }

    void fixedShellTextRunsThePipeline()
    {
        // Only the second line matches the awk pattern. Its fields are the quoted key, the equals
        // sign and the quoted value, so $3 is the value with its quotes, and the result also shows
        // that the pipe and the $ reached the shell intact.
        installTool(QStringLiteral("/usr/sbin/ioreg"),
                    "echo '+-o J314sAP  <class IOPlatformExpertDevice>'\n"
                    "echo '    \"IOPlatformSerialNumber\" = \"C02XK1ZZJG5J\"'");
        const ToolResult result = ToolRunner::runFixedShell(
            "ioreg -rd1 -c IOPlatformExpertDevice | awk '/IOPlatformSerialNumber/ { print $3 }'");
        QVERIFY(result.ok());
        QCOMPARE(result.standardOutput, QByteArray("\"C02XK1ZZJG5J\"\n"));
    }
};

QTEST_GUILESS_MAIN(ToolRunnerTest)
#include "tst_toolrunner.moc"
