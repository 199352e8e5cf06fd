/*
 * Runs the service and its client as separate processes and judges them by exit code, output, log
 * and socket file. Each test, and each data row, builds its own TestSysroot, so no log, socket or
 * running service carries over. setUp has to succeed first, and changes to the machine, such as
 * the version or the kernel extension's approval, come before the service starts, because its
 * startup log lines already depend on them. A missing log and socket are the sign that a command
 * line was turned away or left idle before any setup.
 */
#include "TestSysroot.h"
#include "TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

// BrindlemoorNTFS.d as launchd would run it, on a simulated Mac of its own, with the installed
// client (bm-client) and a foreign one talking to it.
class ServiceStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needed even for the row that runs as nobody, since the test itself has to switch to that
        // user.
        if (geteuid() != 0)
            QSKIP("the service runs as root");
    }

    void commandLineRules_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<bool>("withSysroot");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // This case expects exit code 0 along with its message; the other two expect 1.
        QTest::newRow("no argument") << QStringList() << false << true << 0
                                     << "Param Info Error.";
        // The sysroot stays set here, so the user is the only thing that differs from a normal
        // start.
        QTest::newRow("not root") << QStringList{"start"} << true << true << 1
                                  << "Error: Permission denied,are you root?";
        // Only the variable's name is looked for, so the rest of the message may change freely.
        QTest::newRow("no sysroot") << QStringList{"start"} << false << false << 1
                                    << "BRINDLEMOOR_SYSROOT";
    }

    void commandLineRules()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, asNobody);
        QFETCH(bool, withSysroot);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcessEnvironment env = mac.environment();
        // Only this copy of the environment loses the variable. The log and socket paths checked
        // below come from mac and still point into the simulated machine.
        if (!withSysroot)
            env.remove(QStringLiteral("BRINDLEMOOR_SYSROOT"));
        const TestSysroot::Run run =
            mac.run(mac.installedService(), args, 60000, asNobody, &env);
        // Checked first, because the exit code of a run that did not end within 60000 ms would say
        // nothing.
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.all().contains(message), qPrintable(run.all()));
        // Refused before anything was set up.
        QVERIFY(!QFile::exists(mac.logFile()));
        QVERIFY(!QFile::exists(mac.socketFile()));
    }

    void anyOtherArgumentIdles()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        // Differs from the accepted argument only in the capital S, so this also fixes that the
        // comparison is case-sensitive.
        QProcess *service = mac.start(mac.installedService(), {QStringLiteral("Start")});
        // waitForFinished returns false when the 1500 ms run out, which is the wanted result. It
        // also returns false for a process that never ran, so the state is checked next.
        QVERIFY(!service->waitForFinished(1500));
        QCOMPARE(service->state(), QProcess::Running);
        QVERIFY(!QFile::exists(mac.logFile()));
        QVERIFY(!QFile::exists(mac.socketFile()));
    }

    void startServesTheInstalledClient_data()
    {
        QTest::addColumn<bool>("kextApproved");
        QTest::newRow("kernel extension loads") << true;
        QTest::newRow("kernel extension refused") << false;
    }

    void startServesTheInstalledClient()
    {
        QFETCH(bool, kextApproved);
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        // A version other than the service's default can only come from the installed Info.plist.
        QVERIFY(mac.setInstalledVersion("26.1.7"));
        // The serial number set here must come back in two log lines, as DeviceId and as ClientID.
        QCOMPARE(mac.macsim({"init", "--serial", "C02TESTSERIAL"}).exitCode, 0);
        // Has to precede startService: the service tries to load the extension while starting and
        // logs the result.
        if (!kextApproved)
            QCOMPARE(mac.macsim({"kext", "set", "--approved", "no"}).exitCode, 0);

        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        const QString log = readAll(mac.logFile());
        QVERIFY2(log.contains(QStringLiteral("[Info]:[DeviceId] \"C02TESTSERIAL\"")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("[Info]:[LOG_PATH] \"%1\"").arg(mac.logFile())));
        QVERIFY(log.contains(QStringLiteral("[Info]:Load ntfskext: %1")
                                 .arg(kextApproved ? "true" : "false")));
        QVERIFY(log.contains(QStringLiteral("[Info]:ClientID: \"C02TESTSERIAL\"")));
        QVERIFY(log.contains(QStringLiteral("[Info]:Version: \"26.1.7\"")));
        QVERIFY(log.contains(QStringLiteral("[Info]:Local service start listen.")));
        // The socket lets every local user connect.
        QCOMPARE(QFileInfo(mac.socketFile()).permissions() & QFile::WriteOther, QFile::WriteOther);

        // 2005 is the last message expected in both rows, so stopping there still captures the
        // whole sequence.
        const TestSysroot::Run client = mac.run(mac.installedClient(), {"--until", "2005"});
        QCOMPARE(client.exitCode, 0);
        // Keeps the second word of each matching line, as section counts from 0: "received 2003
        // ZAV_SOCKET_KEXT_EXISTS_NTFS (9 bytes)" would give "2003". Order and repeats are kept, so
        // the comparison below also catches a message sent twice.
        QStringList received;
        for (const QString &line : client.out.split('\n'))
            if (line.startsWith(QLatin1String("received ")))
                received << line.section(' ', 1, 1);
        // Connect-init answer: identity, a second load attempt only after a failed one, status,
        // and the device list even while it is empty, so a client stops waiting for it.
        QCOMPARE(received, kextApproved ? (QStringList{"2012", "2001", "2005"})
                                        : (QStringList{"2012", "2002", "2001", "2005"}));
        QVERIFY2(client.out.contains(QStringLiteral("version=\"26.1.7\"")), qPrintable(client.out));
        QVERIFY(client.out.contains(QStringLiteral("loaded=%1").arg(kextApproved ? 1 : 0)));
        if (!kextApproved)
            QVERIFY(client.out.contains(QStringLiteral("result=0 message=\"Error Domain=KMErrorDomain Code=27")));

        // A query is answered to the asking client alone.
        const TestSysroot::Run query =
            mac.run(mac.installedClient(), {"--send", "2003", "--until", "2003", "--quiet-ms", "500"});
        // exists=1 is expected in both rows: an extension that was refused loading is still
        // present.
        QVERIFY2(query.out.contains(QStringLiteral("received 2003 ZAV_SOCKET_KEXT_EXISTS_NTFS (9 bytes) exists=1")),
                 qPrintable(query.out));
        // The log is read afresh, since the earlier copy was taken before any client had
        // connected.
        QVERIFY(readAll(mac.logFile()).contains(QStringLiteral("[Info]:Device Cache isEmpty!")));
    }

    void aForeignClientIsRefused()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        // The same program, but not the installed copy: it runs with root's own group, not the
        // product's.
        const TestSysroot::Run foreign = mac.run(TestSysroot::builtClient(), {});
        // A served run ends with 0. The output is checked as well, because the exit code alone
        // would not show that no message arrived.
        QCOMPARE(foreign.exitCode, 3);
        QVERIFY(!foreign.out.contains(QStringLiteral("received")));
        const QString log = readAll(mac.logFile());
        // The pid varies, so any digits match, but uid 0 and gid 0 are fixed: being root does not
        // get a client served without the product's group.
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral(
                     "\\[Error\\]:Refused local connection: pid \\d+ uid 0 gid 0 is not the product's client"))),
                 qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("Connect Init Status!")));

        // The installed client is still served.
        QVERIFY(mac.run(mac.installedClient(), {}).out.contains(QStringLiteral("received 2012")));
    }

    void aSecondServiceDoesNotStart()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *first = mac.startService();
        QCOMPARE(first->state(), QProcess::Running);

        // run waits for the process to end, so a second copy that stayed up would fail here
        // instead of returning 1.
        const TestSysroot::Run second = mac.run(mac.installedService(), {"start"});
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.all().contains(QStringLiteral("Error: service is running!")), qPrintable(second.all()));

        // The failed start must not disturb the first copy: it has to be alive and still reachable
        // through its socket, which a client run confirms.
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(mac.run(mac.installedClient(), {}).out.contains(QStringLiteral("received 2012")));
        // The second copy wrote nothing: one header in the log.
        QCOMPARE(readAll(mac.logFile()).count(QStringLiteral("[AppName]")), 1);
    }
};

// Provides a main with a QCoreApplication, so no display is needed. The moc include follows
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(ServiceStartupTest)
#include "tst_service_startup.moc"
