/*
 * Drives a helper program with lists of action strings and checks its exit code, its two output
 * streams and the log file it leaves. setup() builds the action that configures logging, probe()
 * runs the helper, and lines() with messages() reduce the file to "label|message" entries that can
 * be compared without their timestamps. The cases share one temporary directory, which cleanup()
 * empties after each of them, so no case meets another's log or backup. Most expected indexes rest
 * on the ten header lines that set-up writes at level 4, which puts the first message of a test at
 * index 10.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Each case runs the log facility in a fresh process (logprobe), since its set-up happens once
// per process, and then reads the console output and the files it left.
class LogTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        QString out;
        QString err;
        // Keeps -1 unless the helper finished in time, so a check for exit code 0 also catches a
        // helper that did not start or hung.
        int exitCode = -1;
    };

    QTemporaryDir m_dir;

    QString logFile() const { return m_dir.filePath(QStringLiteral("BrindlemoorNTFS.log")); }
    // Each arg() call fills the lowest placeholder still open, so the order must stay directory,
    // level, flag. setup(2) gives "setup:BrindlemoorNTFS:<m_dir>:2:0"; an empty dir means the
    // shared directory.
    QString setup(int level, bool logError = false, const QString &dir = QString()) const
    {
        return QStringLiteral("setup:BrindlemoorNTFS:%1:%2:%3")
            .arg(dir.isEmpty() ? m_dir.path() : dir)
            .arg(level)
            .arg(logError ? 1 : 0);
    }

    static Run probe(const QStringList &actions)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A non-UTF-8 locale must not change what the log holds.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.remove(QStringLiteral("LANG"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LOGPROBE_PATH), actions);
        Run run;
        // On a time-out or a failed start the Run goes back with its defaults. Leaving the
        // function then destroys the QProcess, which kills a helper that is still running.
        if (!process.waitForFinished(60000))
            return run;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        run.exitCode = process.exitCode();
        return run;
    }

    // A file that cannot be opened and an empty file both give an empty list; tests that care
    // about the difference ask QFile::exists() as well.
    static QStringList lines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Text ending in a line break splits into one piece too many: "a\nb\n" gives "a", "b" and
        // "". Only that last piece goes, so a blank line inside the log still reaches the checks.
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    // Splits a log line into label and message; fails on anything else.
    static bool parse(const QString &line, QString *label, QString *message)
    {
        // Anchored at both ends, so two lines run together or a cut timestamp do not pass as a
        // good line. "2024/01/31 09:05:07.123[Info]:hello" gives "Info" and "hello". There is no
        // Warning label, because warnings are logged as Error.
        static const QRegularExpression pattern(QStringLiteral(
            R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\[(Fatal|Critical|Error|Info|Debug)\]:(.*)$)"));
        const QRegularExpressionMatch match = pattern.match(line);
        // The output strings are left as they were when the line does not match.
        if (!match.hasMatch())
            return false;
        *label = match.captured(1);
        *message = match.captured(2);
        return true;
    }

    // Lines that do not parse stay in the list with an UNPARSED mark, so they upset the counts and
    // comparisons and show up in the failure text.
    static QStringList messages(const QStringList &logLines)
    {
        QStringList result;
        for (const QString &line : logLines) {
            QString label, message;
            result << (parse(line, &label, &message) ? label + QLatin1Char('|') + message
                                                     : QStringLiteral("UNPARSED ") + line);
        }
        return result;
    }

    // Growing an empty file with resize() gives it the wanted length without writing 20 MiB; the
    // added part reads as zero bytes. A failed QVERIFY in here marks the test as failed but
    // returns only from this helper.
    static void makeSparse(const QString &path, qint64 size)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
    }

    // The row of 51 equals signs that opens and closes the header. It is built once and handed out
    // by reference.
    static const QString &rule()
    {
        static const QString text(51, QLatin1Char('='));
        return text;
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        // This removes the directory itself along with its contents, hence the mkpath() that
        // follows: later tests use the same path through m_dir.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    // Level 4 lets every label through, so this case sees the complete header and one message of
    // each kind it sends.
    void headerAndLineFormat()
    {
        const Run run = probe({setup(4), "info:hello", "debug:details", "warning:careful",
                               "critical:broken", QStringLiteral("value:a \"q\"\nnext 移动硬盘")});
        QCOMPARE(run.exitCode, 0);
        const QStringList got = messages(lines(logFile()));
        // Ten header lines, four plain messages and one quoted value.
        QCOMPARE(got.size(), 15);
        QCOMPARE(got.at(0), "Info|" + rule());
        QCOMPARE(got.at(1), QStringLiteral("Info|[AppName] \"BrindlemoorNTFS\""));
        // The process id differs from run to run, so only its form is checked. The manufacturer
        // below likewise depends on the machine and is matched by its prefix.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^Info\|\[ProcessId\] "\d+"$)"))
                     .match(got.at(2)).hasMatch(), qPrintable(got.at(2)));
        QCOMPARE(got.at(3), QStringLiteral("Info|[DeviceInfo]"));
        QCOMPARE(got.at(4), QStringLiteral("Info|[DeviceId] \"SERIAL123\""));
        QVERIFY(got.at(5).startsWith(QStringLiteral("Info|[Manufacturer] \"")));
        QCOMPARE(got.at(6), QStringLiteral("Info|[CPU_ABI] \"%1\"")
                                .arg(QSysInfo::currentCpuArchitecture()));
        QCOMPARE(got.at(7), QStringLiteral("Info|[LOG_LEVEL] 4"));
        QCOMPARE(got.at(8), QStringLiteral("Info|[LOG_PATH] \"%1\"").arg(logFile()));
        QCOMPARE(got.at(9), "Info|" + rule());
        // The "warning" action comes out under the label Error.
        QCOMPARE(got.mid(10, 4), (QStringList{"Info|hello", "Debug|details", "Error|careful",
                                              "Critical|broken"}));
        // An outside value stays on one line with its quotes and line break escaped, and its
        // text is UTF-8 whatever the locale.
        QCOMPARE(got.at(14), QStringLiteral("Info|Volume: \"a \\\"q\\\"\\nnext 移动硬盘\""));

        // Debug and Info on standard output, the rest on standard error, the same lines.
        QVERIFY(run.out.contains(QStringLiteral("[Info]:hello\n")));
        QVERIFY(run.out.contains(QStringLiteral("移动硬盘")));
        // Together with the checks below, this shows that a line goes to one stream by its label
        // and is not copied to both.
        QVERIFY(!run.out.contains(QStringLiteral("careful")));
        QVERIFY(run.err.contains(QStringLiteral("[Error]:careful\n")));
        QVERIFY(run.err.contains(QStringLiteral("[Critical]:broken\n")));
    }

    void thresholdAndDroppedMessages()
    {
        const QString guid =
            QStringLiteral("Could not get the INetworkConnection instance for the adapter GUID.");
        // Two messages fall to the threshold, one is empty, and one is exactly the GUID text. The
        // last one merely contains that text and must survive, so the drop has to compare the
        // whole message rather than search in it.
        const Run run = probe({setup(2), "info:hidden", "debug:hidden", "warning:", "warning:" + guid,
                               "warning:shown", "warning:seen: " + guid});
        QCOMPARE(run.exitCode, 0);
        // Threshold 2 drops the Info header too.
        QCOMPARE(messages(lines(logFile())),
                 (QStringList{"Error|shown", "Error|seen: " + guid}));
        // Standard output carries only Info and Debug, and threshold 2 stops both.
        QVERIFY(run.out.isEmpty());
    }

    void aSecondSetupChangesOnlyTheThreshold()
    {
        const Run run = probe({setup(4), setup(2), "info:hidden", "warning:shown"});
        QCOMPARE(run.exitCode, 0);
        const QStringList got = messages(lines(logFile()));
        // The ten header lines of the first set-up plus "shown". "hidden" would have passed level
        // 4, so its absence shows that the second level took effect.
        QCOMPARE(got.size(), 11);
        // One header holds two rules; a second header would bring the count to four.
        QCOMPARE(got.count("Info|" + rule()), 2);
        QCOMPARE(got.last(), QStringLiteral("Error|shown"));
    }

    void logErrorKeepsLinesOnTheConsole()
    {
        // With the flag set the header and the message still reach the console, but no file is
        // created.
        const Run run = probe({setup(4, true), "info:console only"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFile::exists(logFile()));
        QVERIFY(run.out.contains(QStringLiteral("[AppName] \"BrindlemoorNTFS\"")));
        QVERIFY(run.out.contains(QStringLiteral("[Info]:console only")));
    }

    void emptyApplicationNameLeavesQtsOutput()
    {
        // The name field between the first two colons is empty. Qt's own handler then prints the
        // bare message on standard error, with no timestamp, label or header.
        const Run run = probe({QStringLiteral("setup::%1:4:0").arg(m_dir.path()), "info:plain"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(run.err, QStringLiteral("plain\n"));
    }

    void aDirectoryThatCannotBeMadeEndsFileLogging()
    {
        // A regular file stands where a parent directory is needed, so creating "blocker/log"
        // fails even for root, which plain permissions would not stop.
        makeSparse(m_dir.filePath(QStringLiteral("blocker")), 0);
        const QString dir = m_dir.filePath(QStringLiteral("blocker/log"));
        const Run run = probe({setup(4, false, dir), "info:still shown"});
        QCOMPARE(run.exitCode, 0);
        // The header and one more message are logged in this run, yet the complaint may appear
        // only once.
        QCOMPARE(run.err.count(QStringLiteral("Can't open file to write: ")), 1);
        QVERIFY(run.out.contains(QStringLiteral("[Info]:still shown")));
    }

    void rotationAtSetup_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rotated");
        // 20 * 1024 * 1024 = 20971520. The limit itself is still allowed; only a larger file is
        // moved.
        QTest::newRow("exactly 20 MiB stays") << qint64(20971520) << false;
        QTest::newRow("one byte more moves") << qint64(20971521) << true;
    }

    void rotationAtSetup()
    {
        QFETCH(qint64, size);
        QFETCH(bool, rotated);
        makeSparse(logFile(), size);
        QFile old(logFile() + ".bak");
        // An older backup is already in place, so the move also has to replace an existing file.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older backup");
        old.close();

        QCOMPARE(probe({setup(4), "info:after"}).exitCode, 0);
        if (rotated) {
            // The backup now has the size of the old log, not the 12 bytes of "older backup".
            QCOMPARE(QFileInfo(logFile() + ".bak").size(), size);
            const QStringList got = messages(lines(logFile()));
            QCOMPARE(got.first(), "Info|" + rule());
            QCOMPARE(got.last(), QStringLiteral("Info|after"));
        } else {
            // Not moved at set-up: the first header line went into it, and only then had it
            // grown too large, so the second line moved it.
            QFile backup(logFile() + ".bak");
            QVERIFY(backup.open(QIODevice::ReadOnly));
            // Skips the zero bytes from makeSparse(), leaving just what the helper appended.
            QVERIFY(backup.seek(size));
            QStringList tail = QString::fromUtf8(backup.readAll()).split('\n');
            tail.removeAll(QString());
            // Exactly one line was added before the move: the opening rule.
            QCOMPARE(messages(tail), QStringList{"Info|" + rule()});
            QCOMPARE(messages(lines(logFile())).first(),
                     QStringLiteral("Info|[AppName] \"BrindlemoorNTFS\""));
        }
    }

    void rotationWhileRunning()
    {
        // The size is checked before a line is written. At 20971520 bytes "still here" is
        // appended; at 20971521 the file is moved first, so the backup has exactly that size and
        // "fresh start" opens the new file.
        const Run run = probe({setup(4), "grow:20971520", "info:still here",
                               "grow:20971521", "info:fresh start", "info:second"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(logFile() + ".bak").size() == 20971521);
        // The fresh file starts with the line that found the old one too large, no header.
        QCOMPARE(messages(lines(logFile())),
                 (QStringList{"Info|fresh start", "Info|second"}));
    }

    void aBackupThatCannotBeReplacedKeepsTheLines()
    {
        // A non-empty directory where the backup belongs: neither removed nor renamed over.
        QVERIFY(QDir().mkpath(logFile() + ".bak/keep"));
        // One byte over the limit, so the helper has to attempt the move that the directory
        // blocks.
        makeSparse(logFile(), 20971521);
        const Run run = probe({setup(4), "info:kept"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.contains(
            QStringLiteral("Failed to rename log file to backup: %1.bak\n").arg(logFile())));
        QFile file(logFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The log was not moved, so new lines follow the old content, from this offset on.
        QVERIFY(file.seek(20971521));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("[Info]:kept\n")));
    }

    void loggingResumesOnceTheDiskHasRoomAgain()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString disk = m_dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(disk));
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}), 0);
        // Unmounts on every way out, including the early return of a failed check. It is declared
        // after the mount has succeeded, and it runs before cleanup(), which could not remove a
        // directory that is still a mount point.
        struct Unmount {
            QString path;
            ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
        } unmount{disk};

        // The long line fills the file's last page and is cut where the disk is full.
        const QString cut(8000, QLatin1Char('L'));
        // The order matters: "before" proves that the log works, the filler takes the free space,
        // the long line meets the full disk, and removing the filler makes room for the last two
        // lines.
        const Run run = probe({setup(4, false, disk), "info:before", "fill:" + disk + "/filler",
                               "info:" + cut, "remove:" + disk + "/filler", "info:after one",
                               "info:after two"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(QStringLiteral("Failed to write log file: ")), qPrintable(run.err));
        const QStringList got = messages(lines(disk + "/BrindlemoorNTFS.log"));
        // value() gives an empty string when the list is too short, so a missing line fails the
        // comparison instead of stopping the program.
        QCOMPARE(got.value(10), QStringLiteral("Info|before"));
        // "Info|" is 5 characters, so a complete line would have 8005; anything shorter was cut.
        QVERIFY2(got.value(11).startsWith(QStringLiteral("Info|LLL")) && got.value(11).size() < 5 + cut.size(),
                 qPrintable(got.value(11).left(40)));
        // The later lines arrive, each on a line of its own.
        QCOMPARE(got.mid(12), (QStringList{"Info|after one", "Info|after two"}));
    }

    void linesFromSeveralThreadsStayWhole()
    {
        // Four threads with 500 lines each, 2000 in all.
        QCOMPARE(probe({setup(4), "threads:4:500"}).exitCode, 0);
        const QStringList got = messages(lines(logFile()));
        QCOMPARE(got.size(), 10 + 2000);
        // Equal lines collapse in the set, so 2000 entries after 2000 lines mean that none was
        // written twice or lost.
        QSet<QString> seen;
        for (const QString &entry : got.mid(10)) {
            // Lines mixed together by two threads would lose this prefix or become UNPARSED.
            QVERIFY2(entry.startsWith(QStringLiteral("Info|thread ")), qPrintable(entry));
            seen.insert(entry);
        }
        QCOMPARE(seen.size(), 2000);
    }
};

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
