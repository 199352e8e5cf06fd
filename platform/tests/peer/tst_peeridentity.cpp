/*
 * Runs a real client process against a local socket and checks the verdict given on it, which
 * depends on the path, owner and mode of the file it runs and of the libraries it maps. Each test
 * builds its own Machine, lays it out with setUp, launches the program with connectPeer and passes
 * the accepted socket's descriptor to checkPeer or JudgedProcess. That order is needed: the
 * sysroot variable and the listening server have to exist before a peer starts, and the peer has
 * to be still connected when it is judged. Files are given to chosen owners and peers are run as
 * nobody, so the whole class is skipped without root.
 */
#include "platform/JudgedProcess.h"
#include "platform/Platform.h"
#include "platform/PeerIdentity.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// A real process connects; the check must judge it by the file it runs and by every file of
// code it maps.
class PeerIdentityTest : public QObject
{
    Q_OBJECT

    static constexpr const char *kClient =
        "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";

    // A sysroot with peerprobe installed as the client, and a server the peers connect to.
    struct Machine
    {
        // Declared first so that it is destroyed last: the folder goes only after the socket, the
        // peer and the server that use files in it.
        QTemporaryDir root{QStringLiteral("/tmp/bm.XXXXXX")};
        QString installed;
        QLocalServer server;
        QProcess peer;
        // The server is the QObject parent of this socket. Standing after the server, the pointer
        // deletes the socket first; the other way round it would be deleted twice.
        std::unique_ptr<QLocalSocket> socket;

        // Closing this end makes peerprobe's read return, so the peer exits by itself and the wait
        // is short. The variable is process-wide and is cleared so that no later code sees a
        // sysroot that has been deleted.
        ~Machine()
        {
            if (socket)
                socket->abort();
            peer.waitForFinished(5000);
            qunsetenv(Platform::kSysrootVariable);
        }
    };

    // Lays out the machine with the client installed with this mode and owner.
    static bool setUp(Machine &mac, int mode = 0755, int owner = 0)
    {
        // QTemporaryDir makes a folder only its owner can enter. 0711 lets a peer running as
        // nobody pass through to the client and the socket without listing the folder.
        if (!mac.root.isValid() || chmod(QFile::encodeName(mac.root.path()).constData(), 0711) != 0)
            return false;
        qputenv(Platform::kSysrootVariable, QFile::encodeName(mac.root.path()));
        mac.installed = Platform::path(QString::fromLatin1(kClient));
        if (!QDir().mkpath(QFileInfo(mac.installed).absolutePath())
            || !QFile::copy(QStringLiteral(PEERPROBE_PATH), mac.installed))
            return false;
        const QByteArray installed = QFile::encodeName(mac.installed);
        // Set explicitly, since a copied file takes its mode from the source. The one number
        // serves as both user and group, so 65534 gives the file to nobody altogether.
        if (chmod(installed.constData(), mode_t(mode)) != 0
            || chown(installed.constData(), uid_t(owner), gid_t(owner)) != 0)
            return false;
        // Folders made by mkpath depend on the umask, so each is set to 0755, from MacOS up
        // through Contents and the bundle to Applications. The loop ends only on reaching the
        // root, so the installed path has to lie below it; the root itself keeps 0711.
        for (QString dir = QFileInfo(mac.installed).absolutePath(); dir != mac.root.path();
             dir = QFileInfo(dir).absolutePath())
            if (chmod(QFile::encodeName(dir).constData(), 0755) != 0)
                return false;
        // Has to be set before listen. Connecting to a Unix socket needs write permission on it,
        // which nobody would otherwise lack.
        mac.server.setSocketOptions(QLocalServer::WorldAccessOption);
        return mac.server.listen(mac.root.filePath(QStringLiteral("sock")));
    }

    // Starts the program (as nobody when asked) and takes its connection.
    static bool connectPeer(Machine &mac, const QString &program, const QStringList &args,
                            bool asNobody, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        mac.peer.setProcessEnvironment(env);
        if (asNobody)
            mac.peer.start(QStringLiteral("setpriv"), nobodyArgs(program, args));
        else
            mac.peer.start(program, args);
        // A successful start only says that setpriv or the program was executed; the connection
        // shows that the peer has reached its own code and finished any work it does before
        // connecting.
        if (!mac.peer.waitForStarted() || !mac.server.waitForNewConnection(10000))
            return false;
        mac.socket.reset(mac.server.nextPendingConnection());
        return mac.socket != nullptr;
    }

    // A copy of the preload library in the sysroot, with this mode and owner.
    static QString library(const Machine &mac, const QString &name, int mode, int owner)
    {
        // QFile::copy refuses to overwrite, so a name can be used once per Machine. An empty
        // result means that the copy, its mode or its owner could not be set.
        const QString path = mac.root.filePath(name);
        const QByteArray file = QFile::encodeName(path);
        if (!QFile::copy(QStringLiteral(PEERPRELOAD_PATH), path) || chmod(file.constData(), mode_t(mode)) != 0
            || chown(file.constData(), uid_t(owner), gid_t(owner)) != 0)
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("installing a root-owned client needs root");
    }

    void judgesThePeerByItsExecutable_data()
    {
        QTest::addColumn<bool>("runInstalled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<bool>("trusted");

        // Each refused row departs from the first in one respect. "another program" runs the same
        // binary from where it was built, so only its path can tell it from the client. 0775 adds
        // the group's write bit, 0757 that of others.
        QTest::newRow("installed client") << true << 0755 << 0 << false << true;
        QTest::newRow("installed client of another user") << true << 0755 << 0 << true << true;
        QTest::newRow("another program") << false << 0755 << 0 << false << false;
        QTest::newRow("group-writable client") << true << 0775 << 0 << false << false;
        QTest::newRow("world-writable client") << true << 0757 << 0 << false << false;
        QTest::newRow("client not owned by root") << true << 0755 << 65534 << false << false;
    }

    void judgesThePeerByItsExecutable()
    {
        QFETCH(bool, runInstalled);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(bool, asNobody);
        QFETCH(bool, trusted);

        Machine mac;
        QVERIFY(setUp(mac, mode, owner));
        const QString program = runInstalled ? mac.installed : QStringLiteral(PEERPROBE_PATH);
        QVERIFY(connectPeer(mac, program, {mac.server.fullServerName()}, asNobody));

        const Platform::PeerIdentity identity =
            Platform::checkPeer(mac.socket->socketDescriptor(), QString::fromLatin1(kClient));
        QVERIFY2(identity.trusted == trusted, qPrintable(identity.reason));
        // setpriv replaces itself with the program and keeps its pid, so the process QProcess
        // started is the one that connected, also when it runs as nobody.
        QCOMPARE(identity.pid, mac.peer.processId());
        QCOMPARE(identity.uid, asNobody ? qint64(65534) : qint64(0));
        if (!trusted)
            QVERIFY(!identity.reason.isEmpty());
    }

    // The installed client, run by nobody, with code mapped beside it: only code from files that
    // root alone can change is the client's.
    void judgesEveryFileOfCodeThePeerMaps_data()
    {
        QTest::addColumn<QString>("preload"); // how the loader gets the library
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<QString>("refusal"); // empty when the peer is trusted

        // The mode and owner columns apply to the "file" and "deleted" rows only; the other two
        // ways ignore them.
        QTest::newRow("preload owned by root") << "file" << 0755 << 0 << "";
        QTest::newRow("preload owned by the user") << "file" << 0755 << 65534 << "not owned by root";
        QTest::newRow("group-writable preload") << "file" << 0775 << 0 << "writable by group or others";
        QTest::newRow("world-writable preload") << "file" << 0757 << 0 << "writable by group or others";
        QTest::newRow("preload deleted once loaded") << "deleted" << 0755 << 65534 << "not owned by root";
        // The library copied into the memfd belongs to root, but the memfd is created by a process
        // running as nobody, and it is the memfd that gets mapped.
        QTest::newRow("preload from a memfd") << "memfd" << 0755 << 0 << "not owned by root";
        QTest::newRow("code memory of its own, as the QML engine's JIT makes") << "jit" << 0 << 0 << "";
    }

    void judgesEveryFileOfCodeThePeerMaps()
    {
        QFETCH(QString, preload);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(QString, refusal);

        Machine mac;
        QVERIFY(setUp(mac));
        const QString socketName = mac.server.fullServerName();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString lib;
        if (preload == QLatin1String("file") || preload == QLatin1String("deleted")) {
            lib = library(mac, QStringLiteral("libinjected.so"), mode, owner);
            QVERIFY(!lib.isEmpty());
            env.insert(QStringLiteral("LD_PRELOAD"), lib);
            QVERIFY(connectPeer(mac, mac.installed, {socketName}, true, env));
        } else if (preload == QLatin1String("memfd")) {
            // The probe outside the sysroot fills the memfd and then executes the installed
            // client, so the peer judged runs the right file and only the preloaded code is
            // foreign.
            lib = library(mac, QStringLiteral("libinjected.so"), 0755, 0);
            QVERIFY(connectPeer(mac, QStringLiteral(PEERPROBE_PATH),
                                {QStringLiteral("--memfd-preload"), lib, mac.installed, socketName}, true));
        } else {
            QVERIFY(connectPeer(mac, mac.installed, {socketName, QStringLiteral("--jit")}, true));
        }
        // The loader maps preloaded libraries before main runs, so a peer that has connected
        // already holds this one. Removing the name leaves the mapping and the file's owner in
        // place, and the refusal must still come.
        if (preload == QLatin1String("deleted"))
            QVERIFY(QFile::remove(lib));

        const Platform::PeerIdentity identity =
            Platform::checkPeer(mac.socket->socketDescriptor(), QString::fromLatin1(kClient));
        // Holds through both replacements of the process image, by setpriv and by the memfd probe,
        // as neither changes the pid.
        QCOMPARE(identity.pid, mac.peer.processId());
        if (refusal.isEmpty()) {
            QVERIFY2(identity.trusted, qPrintable(identity.reason));
        } else {
            QVERIFY(!identity.trusted);
            QVERIFY2(identity.reason.contains(refusal), qPrintable(identity.reason));
        }
    }

    // A verdict is kept while the process runs the code it was judged with, and made afresh as
    // soon as it loads more.
    void keepsTheVerdictUntilThePeerLoadsCode()
    {
        Machine mac;
        QVERIFY(setUp(mac));
        QVERIFY(connectPeer(mac, mac.installed,
                            {mac.server.fullServerName(), QStringLiteral("--load-on-request")}, true));
        // One object is kept for the whole test, because the point is how its verdict changes
        // between calls; checkPeer above is asked once per peer.
        Platform::JudgedProcess judged =
            Platform::JudgedProcess::peerOf(mac.socket->socketDescriptor(), QString::fromLatin1(kClient));
        QCOMPARE(judged.pid(), mac.peer.processId());
        QCOMPARE(judged.identity().uid, qint64(65534));
        QVERIFY2(judged.verdict().trusted, qPrintable(judged.identity().reason));

        // Made writable after the start, the file can no longer change what the process runs:
        // the verdict stands as long as nothing else is mapped.
        const QByteArray installed = QFile::encodeName(mac.installed);
        // With this mode a newly judged client would be refused, as the 0775 and 0757 rows show,
        // so a trusted answer here means the earlier verdict was kept.
        QVERIFY(chmod(installed.constData(), 0777) == 0);
        QVERIFY(judged.verdict().trusted);
        // Put back so that the refusal below can only come from the library and not from the
        // client's own mode.
        QVERIFY(chmod(installed.constData(), 0755) == 0);

        // A library of the user's, loaded after the start.
        const QString lib = library(mac, QStringLiteral("libplugin.so"), 0755, 65534);
        QVERIFY(!lib.isEmpty());
        // peerprobe collects bytes until a newline and takes what precedes it as the path to load.
        mac.socket->write(QFile::encodeName(lib) + '\n');
        QVERIFY(mac.socket->waitForBytesWritten(5000));
        // The answer is sent after dlopen has returned, so the library is mapped before the next
        // verdict is asked for. "1" means it loaded; "0" would leave nothing new to judge.
        QVERIFY(mac.socket->waitForReadyRead(10000));
        QCOMPARE(mac.socket->readAll(), QByteArray("1"));
        QVERIFY(!judged.verdict().trusted);
        QVERIFY2(judged.identity().reason.contains(QStringLiteral("not owned by root")),
                 qPrintable(judged.identity().reason));
    }
};

QTEST_GUILESS_MAIN(PeerIdentityTest)
#include "tst_peeridentity.moc"
