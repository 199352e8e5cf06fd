#include "TestSysroot.h"

#include <QFile>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The service and the installed client (bm-client) on a simulated Mac, with a local user
// preloading a library of their own into the client to talk to the service through it.
class ServicePeerCheckTest : public QObject
{
    Q_OBJECT

    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A copy of the injected library in the sysroot, owned by `owner`.
    static QString library(const TestSysroot &mac, const QString &name, int owner)
    {
        const QString path = mac.root() + QLatin1Char('/') + name;
        const QByteArray file = QFile::encodeName(path);
        if (!QFile::copy(QStringLiteral(BM_INJECTED_PATH), path) || ::chmod(file.constData(), 0755) != 0
            || ::chown(file.constData(), uid_t(owner), gid_t(owner)) != 0)
            return QString();
        return path;
    }

    // The installed client, run by nobody with the library preloaded and BM_INJECT set.
    static QString inject(const TestSysroot &mac, const QString &library, const QString &what)
    {
        QProcessEnvironment env = mac.environment();
        env.insert(QStringLiteral("LD_PRELOAD"), library);
        env.insert(QStringLiteral("BM_INJECT"), what);
        const TestSysroot::Run run = mac.run(mac.installedClient(), {}, 60000, true, &env);
        return run.exitCode == 0 ? run.out.trimmed() + run.err : run.describe();
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach the build tree");
    }

    void aLibraryPreloadedByTheUserGetsNothingServed()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);

        // The user's own library saves preferences through the installed client's executable.
        const QString users = library(mac, QStringLiteral("libusers.so"), 65534);
        QVERIFY(!users.isEmpty());
        QCOMPARE(inject(mac, users, QStringLiteral("save")), QStringLiteral("injected: refused"));
        const QString log = readAll(mac.logFile());
        QVERIFY2(log.contains(QStringLiteral("[Error]:Refused local connection:")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("peer runs code from a file not owned by root: %1").arg(users)),
                 qPrintable(log.mid(log.indexOf(QStringLiteral("Refused")))));
        QVERIFY(!log.contains(QStringLiteral("Connect Init Status!")));

        // The same code from a file only root can change is part of the client: it is served,
        // and finds the preferences as they were.
        const QString roots = library(mac, QStringLiteral("libroots.so"), 0);
        QVERIFY(!roots.isEmpty());
        const QString before = inject(mac, roots, QStringLiteral("load"));
        QVERIFY2(before.startsWith(QStringLiteral("injected: served")), qPrintable(before));
        QVERIFY2(before != QStringLiteral("injected: served installStrategy=7"), qPrintable(before));
        QCOMPARE(inject(mac, roots, QStringLiteral("save")),
                 QStringLiteral("injected: served installStrategy=7"));
    }
};

QTEST_GUILESS_MAIN(ServicePeerCheckTest)
#include "tst_service_peercheck.moc"
