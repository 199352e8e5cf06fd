// The client's reconnecting socket against a fake service on a private simulated Mac.
#include "FakeService.h"
#include "Unprivileged.h"
#include "ZAVLocalSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray kextStatus(quint8 state)
{
    auto record = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    record.bKextState = state;
    return zavRecordBytes(record);
}

QByteArray frame(const QByteArray &record)
{
    return ZAVFrame::encode(record.constData(), record.size());
}

// A listener at the socket path whose queue of pending connections is full, so that a further
// connect neither succeeds nor fails but stays pending.
class FullListener
{
public:
    FullListener()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(FakeService::socketPath());
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
        m_filler = socket(AF_UNIX, SOCK_STREAM, 0);
        m_ok = bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
               && listen(m_listener, 0) == 0
               && ::connect(m_filler, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~FullListener()
    {
        close(m_filler);
        close(m_listener);
        QFile::remove(FakeService::socketPath());
    }
    bool ok() const { return m_ok; }

private:
    int m_listener = -1;
    int m_filler = -1;
    bool m_ok = false;
};

} // namespace

class LocalSocketTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.path() + QStringLiteral("/tmp")));
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_root.path()));
        // The client talks only to a service running as root, so the fake one must be root's.
        if (geteuid() != 0)
            QSKIP("needs root: the client accepts only a service that runs as root");
        // Like /tmp on a Mac: every user may create the socket there.
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("1777"), m_root.path() + QStringLiteral("/tmp")}) == 0);
    }

    // Whoever listens at the path but is not root, or a socket file that is not root's, is no
    // service: nothing it sends is read, the failure is reported and the retries go on.
    void talksOnlyToRoot_data()
    {
        QTest::addColumn<bool>("listenerIsRoot");
        QTest::addColumn<bool>("fileIsRoot");
        QTest::newRow("another user's listener and file") << false << false;
        QTest::newRow("another user's listener, root's file") << false << true;
        QTest::newRow("root's listener, another user's file") << true << false;
    }
    void talksOnlyToRoot()
    {
        QFETCH(bool, listenerIsRoot);
        QFETCH(bool, fileIsRoot);
        const QString path = FakeService::socketPath();
        const QByteArray offer = frame(kextStatus(1));
        QProcess listener;
        FakeService rootService;
        if (listenerIsRoot) {
            QVERIFY(rootService.listen());
        } else {
            listener.start(QStringLiteral("setpriv"),
                           nobodyArgs(QStringLiteral(FAKELISTENER_PATH), {path, QString::fromLatin1(offer.toHex())}));
            QVERIFY(listener.waitForReadyRead(10000));
            QCOMPARE(listener.readLine(), QByteArray("listening\n"));
        }
        const QString owner = fileIsRoot ? QStringLiteral("0:0") : QStringLiteral("65534:65534");
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-h"), owner, path}), 0);

        ZAVLocalSocket socket(nullptr, true);
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QSignalSpy failed(&socket, &ZAVLocalSocket::onDisConnectService);
        int records = 0;
        connect(&socket, &ZAVLocalSocket::serviceMsgReady, this, [&](QByteArray *) { ++records; });
        socket.tryReconnect();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
        QVERIFY(failed.wait(5000)); // the next attempt, 2000 ms later
        QCOMPARE(connected.count(), 0);
        QCOMPARE(records, 0);
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
        QTest::ignoreMessage(QtWarningMsg, "Connected to local service Error.");
        QCOMPARE(socket.SendServiceMsg(&query, int(sizeof query)), 0);

        if (listener.state() == QProcess::Running) {
            listener.closeWriteChannel();
            QVERIFY(listener.waitForFinished(10000));
        }
    }

    // A connect that stays pending (the service's queue is full) ends in a reported failure
    // after the connect timeout; the retry timer does not start it over meanwhile. Here the
    // pending connect follows the loss of a connection, when the retry timer is running.
    void pendingConnectEndsInFailure()
    {
        auto service = std::make_unique<FakeService>();
        QVERIFY(service->listen());
        ZAVLocalSocket socket(nullptr, true);
        socket.setConnectTimeout(300);
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QSignalSpy failed(&socket, &ZAVLocalSocket::onDisConnectService);
        socket.tryReconnect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
        QVERIFY(service->waitForConnections(1));

        service->stop();
        service.reset();
        FullListener full;
        QVERIFY(full.ok());
        QVERIFY(failed.wait(10000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(connected.count(), 1);
    }

    // Several records in one read, garbage and bad lengths between them: every record arrives,
    // in order, exactly as sent.
    void deliversRecordsAndResynchronises()
    {
        FakeService service;
        QVERIFY(service.listen());
        ZAVLocalSocket socket(nullptr, true);
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QList<QByteArray> records;
        connect(&socket, &ZAVLocalSocket::serviceMsgReady, this,
                [&](QByteArray *msg) { records << *msg; });
        socket.tryReconnect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
        QVERIFY(service.waitForConnections(1));

        QByteArray badLength(ZAVFrame::kMagic, 4);
        badLength += QByteArray::fromHex("FFFFFFFB"); // -5
        QByteArray tooLong(ZAVFrame::kMagic, 4);
        tooLong += QByteArray::fromHex("0000108B") + QByteArray(16, 'x'); // 4235: above the largest record
        const QByteArray one = kextStatus(1);
        const QByteArray two = kextStatus(0);
        service.sendBytes(frame(one) + "garbage" + badLength + frame(two) + tooLong + frame(one));
        QTRY_COMPARE_WITH_TIMEOUT(records.size(), 3, 5000);
        QCOMPARE(records, (QList<QByteArray>{one, two, one}));

        // A frame split inside its magic and its length arrives once, when complete.
        const QByteArray split = frame(two);
        service.sendBytes(split.left(6));
        QTest::qWait(50);
        service.sendBytes(split.mid(6, 4));
        QTest::qWait(50);
        service.sendBytes(split.mid(10));
        QTRY_COMPARE_WITH_TIMEOUT(records.size(), 4, 5000);
        QCOMPARE(records.last(), two);
    }

    // No service: every attempt fails at once with a warning, and the next follows 2000 ms later.
    void retriesEveryTwoSeconds()
    {
        QFile::remove(FakeService::socketPath());
        ZAVLocalSocket socket(nullptr, true);
        QSignalSpy failed(&socket, &ZAVLocalSocket::onDisConnectService);
        QElapsedTimer clock;
        clock.start();
        socket.tryReconnect();
        QCOMPARE(failed.count(), 1); // the caller is never kept waiting
        QVERIFY(failed.wait(5000));
        const qint64 interval = clock.elapsed();
        QVERIFY2(interval >= 1900 && interval < 4000, QByteArray::number(interval));
    }

    // The service goes away: the loss is reported by the next failed attempt, about 2000 ms
    // later, not at once; when the service is back the following attempt connects on a clean
    // stream.
    void lossReportedByNextAttempt()
    {
        auto service = std::make_unique<FakeService>();
        QVERIFY(service->listen());
        ZAVLocalSocket socket(nullptr, true);
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QSignalSpy failed(&socket, &ZAVLocalSocket::onDisConnectService);
        QList<QByteArray> records;
        connect(&socket, &ZAVLocalSocket::serviceMsgReady, this,
                [&](QByteArray *msg) { records << *msg; });
        socket.tryReconnect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
        QVERIFY(service->waitForConnections(1));

        // Half a frame, then the service is gone.
        const QByteArray half = frame(kextStatus(1)).left(14);
        service->sendBytes(half);
        QTest::qWait(50);
        QElapsedTimer clock;
        clock.start();
        service->stop();
        service.reset();
        QVERIFY(failed.wait(5000));
        QVERIFY2(clock.elapsed() >= 1800, QByteArray::number(clock.elapsed()));
        QCOMPARE(failed.count(), 1);

        // Back again: the next attempt connects, and the half frame is not glued to the new stream.
        FakeService again;
        QVERIFY(again.listen());
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 5000);
        QVERIFY(again.waitForConnections(1));
        const QByteArray whole = kextStatus(0);
        again.sendBytes(frame(whole).mid(4)); // magic first, as after the old prefix
        QTRY_COMPARE_WITH_TIMEOUT(records.size(), 1, 5000);
        QCOMPARE(records.first(), whole);
    }

    // Sending: exact frame bytes while connected; 0 and a warning, nothing queued, while not.
    void sends()
    {
        QFile::remove(FakeService::socketPath());
        ZAVLocalSocket socket(nullptr, true);
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
        socket.tryReconnect();
        QTest::ignoreMessage(QtWarningMsg, "Connected to local service Error.");
        QCOMPARE(socket.SendServiceMsg(&query, int(sizeof query)), 0);

        FakeService service;
        QVERIFY(service.listen());
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QVERIFY(connected.wait(5000));
        QCOMPARE(socket.SendServiceMsg(&query, 0), 0);
        QCOMPARE(socket.SendServiceMsg(&query, int(sizeof query)), int(sizeof query));
        QTRY_COMPARE_WITH_TIMEOUT(service.raw().size(), 21, 5000);
        QCOMPARE(service.raw(), QByteArray::fromHex("00000011" "885588FF" "00000009"
                                                    "D107000000000000" "00"));
    }

    // Without the reconnect flag a lost connection is reported by the loss itself: there is no
    // attempt to wait for.
    void withoutReconnectReportsLoss()
    {
        auto service = std::make_unique<FakeService>();
        QVERIFY(service->listen());
        ZAVLocalSocket socket(nullptr, false);
        QSignalSpy connected(&socket, &ZAVLocalSocket::onConnetService);
        QSignalSpy lost(&socket, &ZAVLocalSocket::onDisConnectService);
        socket.tryReconnect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
        QVERIFY(service->waitForConnections(1));
        service->stop();
        QVERIFY(lost.wait(5000));
        QCOMPARE(lost.count(), 1);
    }
};

QTEST_GUILESS_MAIN(LocalSocketTest)
#include "tst_localsocket.moc"
