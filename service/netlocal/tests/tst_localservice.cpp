#include "ZAVFrame.h"
#include "ZAVListener.h"
#include "ZAVLocalService.h"
#include "ZAVPeerSocket.h"
#include "TestSysroot.h"
#include "platform/CodeSignature.h"
#include "platform/Platform.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// The server with real sockets in a private sysroot. The test process itself plays the installed
// client: it takes the product group as its real and effective group, so what it connects and
// writes carries the client's code signature.
class LocalServiceTest : public QObject
{
    Q_OBJECT

    struct Delivery
    {
        QByteArray payload;
        qintptr descriptor;
        QPointer<ZAVPeerSocket> sender;
    };

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<ZAVLocalService> m_server;
    QList<Delivery> m_deliveries;
    std::function<void(QByteArray *)> m_handler;

    // Runs `step` as a process without the product group, as any other program of the user.
    template <typename Step>
    static void withoutProductGroup(Step step)
    {
        const gid_t product = getegid();
        QVERIFY(setresgid(0, 0, 0) == 0);
        step();
        QVERIFY(setresgid(product, product, 0) == 0);
    }

    static QString socketPath()
    {
        return Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    }

    static sockaddr_un socketAddress()
    {
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        return address;
    }

    // A connection that never reads, made without Qt, which would read for it; fit for a forked
    // child given the address made before the fork.
    static int connectRaw(const sockaddr_un &address = socketAddress())
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    std::unique_ptr<QLocalSocket> connectClient()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath());
        if (!socket->waitForConnected(5000))
            return nullptr;
        return socket;
    }

    static void send(QLocalSocket *socket, const QByteArray &payload)
    {
        socket->write(ZAVFrame::encode(payload.constData(), payload.size()));
        socket->flush();
    }

    // Frames received by a client socket, with the raw bytes they came in.
    struct Received
    {
        SocketPacket packet;
        QByteArray raw;
        QList<QByteArray> payloads;
        void read(QLocalSocket *socket)
        {
            const QByteArray bytes = socket->readAll();
            raw += bytes;
            packet.append(bytes);
            QByteArray payload;
            while (packet.takePayload(&payload))
                payloads << payload;
        }
    };

    // Lets the event loop run until `done` or a few seconds have passed.
    template <typename Done>
    static bool spinUntil(Done done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // Quiet long enough for anything in flight to arrive.
    static void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private slots:
    void init()
    {
        if (geteuid() != 0)
            QSKIP("the test takes the product group, which needs root");
        QString error;
        QVERIFY2(TestSysroot::makeProductGroup(&error), qPrintable(error));
        const gid_t product = gid_t(Platform::CodeSignature().gid());
        QVERIFY(setresgid(product, product, 0) == 0);

        m_root = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/bm.XXXXXX"));
        QVERIFY(m_root->isValid());
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_root->path()));
        QVERIFY(QDir().mkpath(Platform::path(QStringLiteral("/tmp"))));

        m_deliveries.clear();
        m_handler = nullptr;
        m_server = std::make_unique<ZAVLocalService>();
        connect(m_server.get(), &ZAVLocalService::newUiMessage, this,
                [this](QByteArray *payload, qintptr descriptor) {
                    m_deliveries << Delivery{*payload, descriptor, m_server->messageSender()};
                    if (m_handler)
                        m_handler(payload);
                });
        QVERIFY(m_server->init());
        QVERIFY(QFileInfo(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName))).exists());
    }

    void cleanup()
    {
        m_server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_root.reset();
        qunsetenv(Platform::kSysrootVariable);
        setresgid(0, 0, 0);
    }

    void repliesReachTheirSenderAndBroadcastsReachAll()
    {
        std::vector<std::unique_ptr<QLocalSocket>> clients;
        std::vector<Received> received(3);
        for (int i = 0; i < 3; ++i) {
            clients.push_back(connectClient());
            QVERIFY(clients.back());
            QLocalSocket *socket = clients.back().get();
            Received *sink = &received[size_t(i)];
            connect(socket, &QLocalSocket::readyRead, this, [socket, sink] { sink->read(socket); });
        }
        m_handler = [this](QByteArray *payload) {
            const QByteArray reply = *payload + "-reply";
            QCOMPARE(m_server->SendUiMsgTo(reply.constData(), reply.size(),
                                           m_server->messageSender()),
                     reply.size());
        };
        for (int i = 0; i < 3; ++i)
            send(clients[size_t(i)].get(), "hello" + QByteArray::number(i));
        QVERIFY(spinUntil([&] { return m_deliveries.size() == 3; }));
        QVERIFY(spinUntil([&] {
            return std::all_of(received.begin(), received.end(),
                               [](const Received &r) { return !r.payloads.isEmpty(); });
        }));
        settle();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(received[size_t(i)].payloads,
                     QList<QByteArray>{"hello" + QByteArray::number(i) + "-reply"});

        // To all: each client gets its own complete frame.
        for (Received &r : received)
            r.raw.clear();
        QCOMPARE(m_server->SendUiMsg("all", 3, -1), 3);
        QVERIFY(spinUntil([&] {
            return std::all_of(received.begin(), received.end(),
                               [](const Received &r) { return r.payloads.size() == 2; });
        }));
        settle();
        for (const Received &r : received)
            QCOMPARE(r.raw, ZAVFrame::encode("all", 3));

        // To one descriptor: only that client.
        const auto fromSecond = std::find_if(m_deliveries.cbegin(), m_deliveries.cend(),
                                             [](const Delivery &d) { return d.payload == "hello1"; });
        QVERIFY(fromSecond != m_deliveries.cend());
        const qintptr second = fromSecond->descriptor;
        QCOMPARE(m_server->SendUiMsg("one", 3, second), 3);
        // Nothing is written for an empty record, and a descriptor nobody holds matches nobody.
        QCOMPARE(m_server->SendUiMsg("x", 0, -1), 0);
        QCOMPARE(m_server->SendUiMsg("x", 1, 987654), -1);
        QVERIFY(spinUntil([&] { return received[1].payloads.size() == 3; }));
        settle();
        QCOMPARE(received[0].payloads.size(), 2);
        QCOMPARE(received[1].payloads.last(), QByteArray("one"));
        QCOMPARE(received[2].payloads.size(), 2);
    }

    void replyToAClientThatLeftGoesNowhere()
    {
        auto first = connectClient();
        QVERIFY(first);
        send(first.get(), "request");
        QVERIFY(spinUntil([&] { return m_deliveries.size() == 1; }));
        const QPointer<ZAVPeerSocket> sender = m_deliveries.first().sender;
        QVERIFY(sender);

        // The sender leaves while its request is being handled; a newcomer may even get its
        // descriptor number. The reply must reach neither, and nothing may touch freed memory.
        first->abort();
        QVERIFY(spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sender.isNull();
        }));
        auto newcomer = connectClient();
        QVERIFY(newcomer);
        QCOMPARE(m_server->SendUiMsgTo("late", 4, sender), -1);
        settle();
        QCOMPARE(newcomer->bytesAvailable(), 0);
    }

    void halfAFrameDiesWithItsConnection()
    {
        auto first = connectClient();
        QVERIFY(first);
        const QByteArray frame = ZAVFrame::encode("lost", 4);
        first->write(frame.left(13));
        first->flush();
        settle();
        first->abort();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        auto second = connectClient();
        QVERIFY(second);
        second->write(frame.mid(13)); // would complete the lost frame if the buffer survived
        send(second.get(), "kept");
        QVERIFY(spinUntil([&] { return !m_deliveries.isEmpty(); }));
        settle();
        QCOMPARE(m_deliveries.size(), 1);
        QCOMPARE(m_deliveries.first().payload, QByteArray("kept"));
    }

    void framesArrivingDuringANestedLoopAreDeliveredOnceInOrder()
    {
        auto client = connectClient();
        QVERIFY(client);
        m_handler = [&](QByteArray *payload) {
            if (*payload != "first")
                return;
            // A handler waiting for the network runs the event loop while the same client
            // sends more; those frames must not wait for yet more data to arrive.
            send(client.get(), "second");
            send(client.get(), "third");
            const QPointer<ZAVPeerSocket> serverSide = m_server->messageSender();
            // Both frames wait in the server's socket before the handler returns.
            const qint64 both =
                ZAVFrame::encode("second", 6).size() + ZAVFrame::encode("third", 5).size();
            QVERIFY(spinUntil([&] { return serverSide && serverSide->bytesAvailable() >= both; }));
        };
        send(client.get(), "first");
        QVERIFY(spinUntil([&] { return m_deliveries.size() >= 3; }));
        settle();
        QStringList order;
        for (const Delivery &d : qAsConst(m_deliveries))
            order << QString::fromLatin1(d.payload);
        QCOMPARE(order, (QStringList{"first", "second", "third"}));
    }

    void aForeignPeerIsClosedUnread()
    {
        // Connected by a process without the group, then written by one with it: the connection
        // is whoever connected.
        std::unique_ptr<QLocalSocket> client;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused local connection: pid \\d+ uid 0 gid 0 "));
        withoutProductGroup([&] { client = connectClient(); });
        QVERIFY(client);
        send(client.get(), "intruder");
        QVERIFY(spinUntil([&] { return client->state() == QLocalSocket::UnconnectedState; }));
        settle();
        QVERIFY(m_deliveries.isEmpty());
        QCOMPARE(m_server->SendUiMsg("x", 1, -1), -1);
    }

    void aClientThatNeverReadsIsDisconnectedOthersAreServed()
    {
        const int silent = connectRaw();
        QVERIFY(silent >= 0);
        auto reader = connectClient();
        QVERIFY(reader);
        Received received;
        connect(reader.get(), &QLocalSocket::readyRead, this, [&] { received.read(reader.get()); });
        // Every request is answered with the largest record, and broadcast to all as well.
        const QByteArray reply(ZAVFrame::kMaxPayload, 'r');
        m_handler = [&](QByteArray *payload) {
            if (*payload == "ask")
                m_server->SendUiMsgTo(reply.constData(), reply.size(), m_server->messageSender());
            else
                m_server->SendUiMsg(reply.constData(), reply.size(), -1);
        };

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Local client disconnected: it leaves its "
                                                "replies unread, \\d+ bytes unsent$"));
        const QByteArray request = ZAVFrame::encode("ask", 3);
        // Keep asking until the server hangs up on the connection.
        QVERIFY(spinUntil([&] {
            struct pollfd state {silent, 0, 0};
            if (::poll(&state, 1, 0) == 1 && (state.revents & POLLHUP))
                return true;
            for (int i = 0; i < 20; ++i)
                ::send(silent, request.constData(), size_t(request.size()),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
            return false;
        }));
        ::close(silent);

        // The reading client still gets what it asks for, and broadcasts.
        send(reader.get(), "ask");
        send(reader.get(), "everyone");
        QVERIFY(spinUntil([&] { return received.payloads.size() == 2; }));
        QCOMPARE(received.payloads, (QList<QByteArray>{reply, reply}));
    }

    void aWriterWithoutTheGroupIsRefusedOnTheClientsConnection()
    {
        // The client connects; a child that dropped the group (as the client's children do)
        // writes on the inherited connection.
        const int connection = connectRaw();
        QVERIFY(connection >= 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused records of local connection: "
                                                              "writer pid \\d+ uid 0 gid 0 "));
        const pid_t child = fork();
        if (child == 0) {
            const QByteArray frame = ZAVFrame::encode("forked", 6);
            const bool written = setresgid(0, 0, 0) == 0
                                 && ::write(connection, frame.constData(), size_t(frame.size())) == frame.size();
            _exit(written ? 0 : 1);
        }
        int status = -1;
        QVERIFY(child > 0 && waitpid(child, &status, 0) == child);
        QCOMPARE(status, 0);
        QVERIFY(spinUntil([&] {
            struct pollfd state {connection, 0, 0};
            return ::poll(&state, 1, 0) == 1 && (state.revents & POLLHUP);
        }));
        ::close(connection);
        QVERIFY(m_deliveries.isEmpty());
    }

    void aClientThatWritesAndExitsIsServed()
    {
        QProcess client;
        client.start(QStringLiteral(PEERWRITER_PATH), {QStringLiteral("send"), socketPath(), QStringLiteral("bye")});
        int accepted = 0;
        connect(m_server->findChild<ZAVListener *>(), &ZAVListener::accepted, this, [&] { ++accepted; });
        QVERIFY(spinUntil([&] { return accepted == 1; }));
        // The client writes and is gone before the server reads a byte of it.
        client.write("g");
        QVERIFY(client.waitForFinished(10000));
        QCOMPARE(client.exitCode(), 0);
        QVERIFY(spinUntil([&] { return !m_deliveries.isEmpty(); }));
        QCOMPARE(m_deliveries.first().payload, QByteArray("bye"));
    }

    void outOfDescriptorsItStillListensAndServesOnceThereAreSome()
    {
        // Every descriptor the process may open is taken (a low limit keeps it quick): a
        // connection waiting meanwhile is closed unread, and the socket file stays.
        struct Exhausted
        {
            struct rlimit saved {};
            std::vector<int> taken;
            void release()
            {
                for (int fd : taken)
                    ::close(fd);
                taken.clear();
                setrlimit(RLIMIT_NOFILE, &saved);
            }
            ~Exhausted() { release(); }
        } exhausted;
        QVERIFY(getrlimit(RLIMIT_NOFILE, &exhausted.saved) == 0);
        struct rlimit low = exhausted.saved;
        low.rlim_cur = std::min<rlim_t>(low.rlim_cur, 256);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            exhausted.taken.push_back(fd);
        QCOMPARE(errno, EMFILE);
        const sockaddr_un address = socketAddress();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Local service out of descriptors, "
                                                              "closes waiting connections unread: "));
        const pid_t child = fork();
        if (child == 0) {
            ::close(exhausted.taken.back());
            const int fd = connectRaw(address);
            char byte;
            _exit(fd >= 0 && ::read(fd, &byte, 1) == 0 ? 0 : 1);
        }
        int status = -1;
        bool ended = false;
        QVERIFY(spinUntil([&] { return ended = ended || waitpid(child, &status, WNOHANG) == child; }));
        exhausted.release();
        QCOMPARE(status, 0);
        QVERIFY(QFileInfo(socketPath()).exists());

        const std::unique_ptr<QLocalSocket> client = connectClient();
        QVERIFY(client);
        send(client.get(), "after");
        QVERIFY(spinUntil([&] { return !m_deliveries.isEmpty(); }));
        QCOMPARE(m_deliveries.first().payload, QByteArray("after"));
    }

    void aUserPastTheLimitIsClosedWhileOthersAreServed()
    {
        // Another user holding the product group opens two connections more than a user may
        // hold and writes a record on each: those past the limit are closed unread. Root, which
        // can stop the service anyway, is not bound.
        const int tries = ZAVLocalService::kMaxConnectionsPerUser + 2;
        QSignalSpy accepted(m_server->findChild<ZAVListener *>(), &ZAVListener::accepted);
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Closed local connection: pid \\d+ uid 65534 "
                                                                   "holds %1 connections already$")
                                                        .arg(ZAVLocalService::kMaxConnectionsPerUser)));
        QVERIFY(::chmod(QFile::encodeName(m_root->path()).constData(), 0755) == 0);
        const sockaddr_un address = socketAddress();
        const QByteArray frame = ZAVFrame::encode("user", 4);
        int hold[2];
        QVERIFY(::pipe(hold) == 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(hold[1]);
            if (setresuid(65534, 65534, 65534) != 0)
                _exit(1);
            for (int i = 0; i < tries; ++i) {
                const int fd = connectRaw(address);
                if (fd < 0 || ::write(fd, frame.constData(), size_t(frame.size())) != frame.size())
                    _exit(2);
            }
            char byte;
            _exit(::read(hold[0], &byte, 1) == 0 ? 0 : 3);
        }
        ::close(hold[0]);
        QVERIFY(spinUntil([&] {
            return accepted.size() == tries
                   && m_deliveries.size() == ZAVLocalService::kMaxConnectionsPerUser;
        }));
        std::vector<std::unique_ptr<QLocalSocket>> roots;
        for (int i = 0; i < tries; ++i) {
            roots.push_back(connectClient());
            QVERIFY(roots.back());
            send(roots.back().get(), "root");
        }
        QVERIFY(spinUntil([&] {
            return m_deliveries.size() == ZAVLocalService::kMaxConnectionsPerUser + tries;
        }));
        ::close(hold[1]);
        int status = -1;
        QVERIFY(waitpid(child, &status, 0) == child);
        QCOMPARE(status, 0);
    }
};

QTEST_GUILESS_MAIN(LocalServiceTest)
#include "tst_localservice.moc"
