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

// A real process connects; the check must judge it by the file it runs.
class PeerIdentityTest : public QObject
{
    Q_OBJECT

    static constexpr const char *kClient =
        "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";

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

        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        QVERIFY(root.isValid());
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner
                                                       | QFile::ExeOwner | QFile::ExeOther
                                                       | QFile::ExeGroup));
        qputenv(Platform::kSysrootVariable, QFile::encodeName(root.path()));
        const QString installed = Platform::path(QString::fromLatin1(kClient));
        QVERIFY(QDir().mkpath(QFileInfo(installed).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(PEERPROBE_PATH), installed));
        QVERIFY(chmod(QFile::encodeName(installed).constData(), mode_t(mode)) == 0);
        QVERIFY(chown(QFile::encodeName(installed).constData(), uid_t(owner), gid_t(owner)) == 0);
        for (QString dir = QFileInfo(installed).absolutePath(); dir != root.path();
             dir = QFileInfo(dir).absolutePath())
            QVERIFY(chmod(QFile::encodeName(dir).constData(), 0755) == 0);

        QLocalServer server;
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(server.listen(root.filePath(QStringLiteral("sock"))));

        QProcess peer;
        const QString program = runInstalled ? installed : QStringLiteral(PEERPROBE_PATH);
        const QStringList args{server.fullServerName()};
        if (asNobody)
            peer.start(QStringLiteral("setpriv"), nobodyArgs(program, args));
        else
            peer.start(program, args);
        QVERIFY(peer.waitForStarted());
        QVERIFY(server.waitForNewConnection(5000));
        std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());

        const Platform::PeerIdentity identity =
            Platform::checkPeer(socket->socketDescriptor(), QString::fromLatin1(kClient));
        QVERIFY2(identity.trusted == trusted, qPrintable(identity.reason));
        QCOMPARE(identity.pid, peer.processId());
        QCOMPARE(identity.uid, asNobody ? qint64(65534) : qint64(0));
        if (!trusted)
            QVERIFY(!identity.reason.isEmpty());

        socket->abort();
        QVERIFY(peer.waitForFinished(5000));
        qunsetenv(Platform::kSysrootVariable);
    }
};

QTEST_GUILESS_MAIN(PeerIdentityTest)
#include "tst_peeridentity.moc"
