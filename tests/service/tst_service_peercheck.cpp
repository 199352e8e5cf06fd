#include "TestSysroot.h"
#include "TextFile.h"
#include "Unprivileged.h"
#include "ZAVLocalService.h"
#include "ZAVRefusalLog.h"
#include "platform/CodeSignature.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// The service and the installed set-group-ID client (bm-client) on a simulated Mac, and what a
// local user (nobody) with nothing but the product and files of their own does to get a request
// served: each attack asks for a format, and nothing of it may reach the service's handler.
class ServicePeerCheckTest : public QObject
{
    Q_OBJECT

    static constexpr const char *kDisk = "/dev/disk2s1";
    // The service's log line for a format request it handles.
    static constexpr const char *kFormatHandled = "ZAV_SOCKET_FORMAT_DISK_NTFS";

    struct Machine
    {
        TestSysroot mac;
        QList<QProcess *> running;

        ~Machine()
        {
            for (QProcess *process : running) {
                process->kill();
                process->waitForFinished(5000);
                delete process;
            }
        }
        QString log() const
        {
            QFile file(mac.logFile());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        QString socket() const { return mac.socketFile(); }
        // A program of the user's that runs on: started as nobody.
        QProcess *startAsNobody(const QString &program, const QStringList &args)
        {
            auto *process = new QProcess;
            process->setProcessEnvironment(mac.environment());
            process->start("setpriv", nobodyArgs(program, args));
            running << process;
            return process;
        }
        TestSysroot::Run runAsNobody(const QString &program, const QStringList &args,
                                     const QProcessEnvironment *env = nullptr)
        {
            return mac.run(program, args, 60000, true, env);
        }
        // A copy of a program that belongs to the user, as anything they build or copy does.
        QString usersCopy(const QString &from, const QString &name) const
        {
            const QString to = mac.root() + QLatin1Char('/') + name;
            const QByteArray file = QFile::encodeName(to);
            if (!QFile::copy(from, to) || ::chown(file.constData(), 65534, 65534) != 0
                || ::chmod(file.constData(), 0755) != 0)
                return QString();
            return to;
        }
        // A copy of a program signed as the installed client is: it holds the product group
        // whoever runs it.
        QString signedCopy(const QString &from, const QString &name) const
        {
            const QString to = mac.root() + QLatin1Char('/') + name;
            const QByteArray file = QFile::encodeName(to);
            const gid_t product = gid_t(Platform::CodeSignature().gid());
            if (!QFile::copy(from, to) || ::chown(file.constData(), 0, product) != 0
                || ::chmod(file.constData(), 02755) != 0)
                return QString();
            return to;
        }
    };

    // The product installed with `client` in the client's place, and the service running.
    static bool start(Machine &m, const QString &client = TestSysroot::builtClient())
    {
        if (!m.mac.setUp(client)) {
            qWarning() << m.mac.error();
            return false;
        }
        return m.mac.startService()->state() == QProcess::Running;
    }

    static bool waitForLine(QProcess *process, const QString &line)
    {
        QString seen;
        while (!seen.contains(line + QLatin1Char('\n'))) {
            if (!process->waitForReadyRead(30000))
                return false;
            seen += QString::fromUtf8(process->readAllStandardOutput());
        }
        return true;
    }

    // Waits until the service's log holds `text`; the service logs as it goes.
    static bool waitForLog(const Machine &m, const QString &text)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m.log().contains(text)) {
            if (clock.elapsed() > 30000)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // The installed client run by nobody asks for the kernel extension's state: served.
    static bool servedAsNobody(Machine &m, QString *out = nullptr)
    {
        const TestSysroot::Run client =
            m.runAsNobody(m.mac.installedClient(), {"--send", "2001", "--until", "2001", "--quiet-ms", "500"});
        if (out)
            *out = client.describe();
        return client.exitCode == 0 && client.out.contains(QLatin1String("received 2001"));
    }

    // The connections of one kind from nobody that the log accounts for: its lines one by one
    // (`line`) and the counts its summary lines give for `kind`.
    static int accountedFor(const QString &log, const QString &line, const QString &kind)
    {
        int total = log.count(line);
        const QRegularExpression summary(QRegularExpression::escape(kind)
                                         + QStringLiteral(" of uid 65534: (\\d+) more in the last second"));
        for (auto it = summary.globalMatch(log); it.hasNext();)
            total += it.next().captured(1).toInt();
        return total;
    }

    static bool waitForAccount(const Machine &m, const QString &line, const QString &kind, int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (accountedFor(m.log(), line, kind) != count) {
            if (clock.elapsed() > 30000)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    static QString refusedConnection(qint64 pid)
    {
        return QStringLiteral("Refused local connection: pid %1 uid 65534 gid 65534 ").arg(pid);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach the build tree");
    }

    void theInstalledClientOfAnotherUserIsServed()
    {
        Machine m;
        QVERIFY(start(m));
        struct stat client {};
        QVERIFY(::stat(QFile::encodeName(m.mac.installedClient()).constData(), &client) == 0);
        QCOMPARE(client.st_mode & 07777, mode_t(02755));
        QCOMPARE(qint64(client.st_gid), Platform::CodeSignature().gid());
        QString out;
        QVERIFY2(servedAsNobody(m, &out), qPrintable(out));
        QVERIFY2(!m.log().contains(QLatin1String("Refused")), qPrintable(m.log()));
    }

    void theUserCannotAttachToTheirRunningClient()
    {
        Machine m;
        QVERIFY(start(m));
        const QString attacker = QStringLiteral(BM_ATTACKER_PATH);
        QProcess *client = m.startAsNobody(m.mac.installedClient(), {"--quiet-ms", "60000"});
        QVERIFY(waitForLine(client, "connected"));
        const TestSysroot::Run attach =
            m.runAsNobody(attacker, {"attach", QString::number(client->processId())});
        QCOMPARE(attach.out, QStringLiteral("ptrace: refused\nmem: refused\n"));

        // Any program of the user's without the group is theirs to attach to: the probe does.
        QProcess *plain = m.startAsNobody("sh", {"-c", "echo up; exec sleep 60"});
        QVERIFY(waitForLine(plain, "up"));
        const TestSysroot::Run control =
            m.runAsNobody(attacker, {"attach", QString::number(plain->processId())});
        QVERIFY2(control.out.startsWith(QLatin1String("ptrace: attached\n")),
                 qPrintable(control.describe()));
    }

    void aPreloadedLibraryIsNotLoadedAndItsCodeElsewhereIsRefused()
    {
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer runtime of the set-group-ID client sees the preload in its environment, which
        // the loader ignores, and ends the client before main.
        QSKIP("AddressSanitizer's runtime ends a set-group-ID program run with LD_PRELOAD");
#endif
        Machine m;
        QVERIFY(start(m));
        const QString library =
            m.usersCopy(QStringLiteral(BM_INJECTED_PATH), "libusers.so");
        QVERIFY(!library.isEmpty());
        QProcessEnvironment env = m.mac.environment();
        env.insert("LD_PRELOAD", library);
        env.insert("BM_INJECT", "save");
        // The loader ignores the preload in the set-group-ID client, which runs as it is.
        const TestSysroot::Run client =
            m.runAsNobody(m.mac.installedClient(), {"--quiet-ms", "500"}, &env);
        QVERIFY2(!client.all().contains(QLatin1String("injected")), qPrintable(client.describe()));
        QVERIFY2(client.out.contains(QLatin1String("received 2012")),
                 qPrintable(client.describe()));

        // The client's very code in a file without the group: the user's own program, refused
        // whatever it maps or runs.
        const QString copy = m.usersCopy(TestSysroot::builtClient(), "bm-client-copy");
        QVERIFY(!copy.isEmpty());
        const TestSysroot::Run plain =
            m.runAsNobody(copy, {"--format", QString::fromLatin1(kDisk)}, &env);
        QVERIFY2(plain.out.contains(QLatin1String("closed by service")),
                 qPrintable(plain.describe()));
        QVERIFY2(waitForLog(m, "Refused local connection: pid"), qPrintable(m.log()));
        QVERIFY(!m.log().contains(QLatin1String(kFormatHandled)));
    }

    void aProcessServedOnceIsRefusedOnceItDropsTheGroup()
    {
        // Installed as the client, the attacker is served while it holds the group; nothing is
        // kept of that once it has let the group go.
        Machine m;
        QVERIFY(start(m, QStringLiteral(BM_ATTACKER_PATH)));
        const TestSysroot::Run run = m.runAsNobody(
            m.mac.installedClient(), {"served-then-drop", m.socket(), QString::fromLatin1(kDisk)});
        QCOMPARE(run.out, QStringLiteral("served\nclosed\n"));
        QVERIFY2(waitForLog(m, "Refused records of local connection: writer pid"),
                 qPrintable(m.log()));
        const QString log = m.log();
        QVERIFY(log.contains(QLatin1String("uid 65534 gid 65534 is not the product's client")));
        QVERIFY(!log.contains(QLatin1String(kFormatHandled)));
    }

    void recordsWrittenBeforeAnExecOfTheClientAreNotServed()
    {
        Machine m;
        QVERIFY(start(m));
        // The exec'd client makes its own connection and is served; the one made before the
        // exec is not, whoever writes on it later.
        const TestSysroot::Run run = m.runAsNobody(
            QStringLiteral(BM_ATTACKER_PATH),
            {"write-then-exec", m.socket(), QString::fromLatin1(kDisk), m.mac.installedClient(),
             "--send", "2001", "--until", "2001", "--quiet-ms", "500"});
        QVERIFY2(run.out.contains(QLatin1String("received 2001")), qPrintable(run.describe()));
        QVERIFY2(waitForLog(m, "Refused local connection: pid"), qPrintable(m.log()));
        QVERIFY(!m.log().contains(QLatin1String(kFormatHandled)));
    }

    void aSenderNamingTheClientInItsOwnNamespacesIsRefused()
    {
        Machine m;
        QVERIFY(start(m));
        const TestSysroot::Run probe = m.runAsNobody("unshare", {"-Urp", "--fork", "true"});
        if (probe.exitCode != 0)
            QSKIP("unprivileged user namespaces are not available");
        const QString gid = QString::number(Platform::CodeSignature().gid());
        const TestSysroot::Run run = m.runAsNobody(
            "unshare",
            {"-Urp", "--fork", QStringLiteral(BM_ATTACKER_PATH), "ns-parent",
             m.socket(), QString::fromLatin1(kDisk), gid, m.mac.installedClient(), "--quiet-ms",
             "30000"});
        QVERIFY2(run.out.contains(QStringLiteral("named gid %1: refused\n").arg(gid)),
                 qPrintable(run.describe()));
        QVERIFY2(run.out.contains(QLatin1String("closed\n")), qPrintable(run.describe()));
        QVERIFY(!m.log().contains(QLatin1String(kFormatHandled)));
    }

    void aHugeMappingIsRefusedAtOnceWhileOthersAreServed()
    {
        Machine m;
        QVERIFY(start(m));
        QProcess *big =
            m.startAsNobody(QStringLiteral(BM_ATTACKER_PATH), {"big-map", m.socket()});
        QVERIFY(waitForLine(big, "connected"));
        // Refused while it still holds its connection and its mapping; then another user's
        // client is answered, and the process is still there holding both.
        QVERIFY2(waitForLog(m, refusedConnection(big->processId())), qPrintable(m.log()));
        QString out;
        QVERIFY2(servedAsNobody(m, &out), qPrintable(out));
        QCOMPARE(big->state(), QProcess::Running);
        big->closeWriteChannel();
        QVERIFY(big->waitForFinished(30000));
        QCOMPARE(big->exitCode(), 0);
        QVERIFY(!m.log().contains(QLatin1String(kFormatHandled)));
    }

    void aFloodOfConnectionsFromTheGroupLeavesTheServiceListening()
    {
        // A process holding the group opens more connections than the service has descriptors.
        Machine m;
        QVERIFY2(m.mac.setUp(), qPrintable(m.mac.error()));
        QProcess *service = m.mac.startService();
        QCOMPARE(service->state(), QProcess::Running);
        const int count = 400;
        const TestSysroot::Run limit = m.mac.run(
            "prlimit", {"--pid", QString::number(service->processId()), "--nofile=256:256"});
        QVERIFY2(limit.exitCode == 0, qPrintable(limit.describe()));
        const QString flooder = m.signedCopy(QStringLiteral(BM_ATTACKER_PATH), "bm-flooder");
        QVERIFY(!flooder.isEmpty());
        QProcess *flood = m.startAsNobody(flooder, {"flood", m.socket(), QString::number(count)});
        QVERIFY(waitForLine(flood, QStringLiteral("held %1").arg(count)));

        // While it holds them: the socket is there, root's client is answered, and the flooder
        // keeps no more than a user may hold.
        QVERIFY(QFileInfo::exists(m.socket()));
        const TestSysroot::Run root =
            m.mac.run(m.mac.installedClient(), {"--send", "2001", "--until", "2001", "--quiet-ms", "500"});
        QVERIFY2(root.out.contains(QLatin1String("received 2001")), qPrintable(root.describe()));
        flood->write("\n");
        QVERIFY(waitForLine(flood, QStringLiteral("open %1").arg(ZAVLocalService::kMaxConnectionsPerUser)));
        QVERIFY2(waitForAccount(m, "Closed local connection: pid", "Closed local connections over the limit",
                                count - ZAVLocalService::kMaxConnectionsPerUser),
                 qPrintable(m.log()));

        // Once it has gone, its user is served again.
        flood->closeWriteChannel();
        QVERIFY(flood->waitForFinished(30000));
        QVERIFY(QFileInfo::exists(m.socket()));
        QString out;
        QVERIFY2(servedAsNobody(m, &out), qPrintable(out));
        QCOMPARE(service->state(), QProcess::Running);
    }

    void aFloodOfRefusedConnectionsLeavesTheStartOfTheLog()
    {
        // Connections from nobody as fast as one process makes them, bounded in count and time:
        // as many as, one line each, would fill the log and its backup twice over.
        Machine m;
        QVERIFY(start(m));
        const TestSysroot::Run knock =
            m.runAsNobody(QStringLiteral(BM_ATTACKER_PATH), {"knock", m.socket(), "400000", "30000"});
        const QRegularExpressionMatch made =
            QRegularExpression(QStringLiteral("^knocked (\\d+)\n$")).match(knock.out);
        QVERIFY2(made.hasMatch(), qPrintable(knock.describe()));
        const int count = made.captured(1).toInt();
        qInfo() << "refused connections:" << count;
        QVERIFY2(count >= 1000, qPrintable(knock.describe()));

        // Every refusal is accounted for, most of them in lines that count them.
        const QString line = QStringLiteral("Refused local connection: pid");
        QVERIFY2(waitForAccount(m, line, "Refused local connections", count), qPrintable(m.log()));
        const QString log = m.log();
        const int summaries = log.count(QLatin1String("Refused local connections of uid 65534: "));
        QVERIFY2(log.count(line) <= ZAVRefusalLog::kLinesPerSecond * (summaries + 2), qPrintable(log));
        QVERIFY2(log.count(QLatin1Char('\n')) < 1000, qPrintable(log));
        QVERIFY((log + readAll(m.mac.logFile() + QStringLiteral(".bak")))
                    .contains(QLatin1String("[Info]:[LOG_PATH]")));
    }
};

QTEST_GUILESS_MAIN(ServicePeerCheckTest)
#include "tst_service_peercheck.moc"
