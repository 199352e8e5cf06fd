// bm-bench: measures the frame reader on its own (MB/s for valid frames and for garbage), then
// starts the service on a fresh simulated Mac and measures kernel-extension status queries
// (2001), each answered to its sender, for 1, 10 and 100 connected clients, each beside the
// bound of the machine (a bare Unix-socket ping-pong of the same frames between two processes
// that do nothing else, measured in the same run) and the share of it the service reaches, and
// the round trip of one client while another floods the service with repeated magic, and from
// when a process with a 16 GiB executable mapping has connected (and is refused):
//
//   bm-bench [REQUESTS]        (default 10000 requests per client count; run as root)
//
// The service serves only the installed client, so the benchmark installs the product as the
// tests do (TestSysroot, `cmake --install` of this build), puts a copy of itself in place of the
// client executable and runs that copy as the workers: "--worker CLIENTS REQUESTS" prints
// the round trips per second it reached, "--latency REQUESTS" the mean and the longest round
// trip of one client in milliseconds, "--flood MIB" writes that much repeated magic.
// "--big-mapping", run from the build tree (not as the client), maps 16 GiB of executable memory
// and connects.
#include "ZAVFrame.h"
#include "ZAVMessages.h"
#include "ZAVSignedWriter.h"
#include "ResidentMemory.h"
#include "TestSysroot.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One connection that keeps one query in flight until its share of requests is done.
class Connection
{
public:
    Connection(int requests, const std::function<void()> &done) : m_left(requests), m_done(done)
    {
        QObject::connect(&m_socket, &QLocalSocket::readyRead, [this] { read(); });
    }
    bool connectTo(const QString &name)
    {
        m_socket.connectToServer(name);
        if (!m_socket.waitForConnected(30000))
            return false;
        m_writer = std::make_unique<ZAVSignedWriter>(m_socket.socketDescriptor());
        return true;
    }
    void send()
    {
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
        // Out now, not on the next turn of the event loop: the figure is the service's.
        m_writer->write(ZAVFrame::encode(&query, int(sizeof query)));
    }

private:
    void read()
    {
        m_packet.append(m_socket.readAll());
        QByteArray payload;
        while (m_packet.takePayload(&payload)) {
            if (zavMsgType(payload) != ZAV_SOCKET_KEXT_STATUS_NTFS)
                continue;
            if (--m_left > 0)
                send();
            else
                m_done();
        }
    }

    QLocalSocket m_socket;
    std::unique_ptr<ZAVSignedWriter> m_writer;
    SocketPacket m_packet;
    int m_left;
    std::function<void()> m_done;
};

// Round trips of one client, one after another, while the service has other work: prints the
// mean and the longest in milliseconds.
int latency(int requests)
{
    QLocalSocket socket;
    socket.connectToServer(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName)));
    if (!socket.waitForConnected(30000))
        return 2;
    ZAVSignedWriter writer(socket.socketDescriptor());
    SocketPacket packet;
    double total = 0;
    double longest = 0;
    for (int i = 0; i < requests; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
        writer.write(ZAVFrame::encode(&query, int(sizeof query)));
        QByteArray payload;
        bool answered = false;
        while (!answered) {
            if (!socket.waitForReadyRead(60000))
                return 2;
            packet.append(socket.readAll());
            while (packet.takePayload(&payload))
                answered = answered || zavMsgType(payload) == ZAV_SOCKET_KEXT_STATUS_NTFS;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        total += ms;
        longest = qMax(longest, ms);
    }
    std::printf("%.3f %.3f\n", total / requests, longest);
    return 0;
}

// Writes `mib` MiB of repeated magic to the service; prints the seconds until the service has
// taken the last byte into its socket (the final read is still ahead of it).
int flood(int mib)
{
    QLocalSocket socket;
    socket.connectToServer(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName)));
    if (!socket.waitForConnected(30000))
        return 2;
    ZAVSignedWriter writer(socket.socketDescriptor());
    const QByteArray block = QByteArray(ZAVFrame::kMagic, 4).repeated(1 << 18);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < mib; ++i) {
        writer.write(block);
        if (!writer.waitForBytesWritten(60000))
            return 2;
    }
    std::printf("%.2f\n", clock.nsecsElapsed() / 1e9);
    return 0;
}

// Maps a zero-filled memfd of 16 GiB executable, connects to the service, prints "connected" and
// holds the connection until its standard input ends. Not the installed client: refused.
int bigMapping()
{
    const size_t size = size_t(16) << 30;
    const int memory = ::memfd_create("code", 0);
    if (memory < 0 || ::ftruncate(memory, off_t(size)) != 0
        || ::mmap(nullptr, size, PROT_READ | PROT_EXEC, MAP_PRIVATE, memory, 0) == MAP_FAILED)
        return 2;
    QLocalSocket socket;
    socket.connectToServer(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName)));
    if (!socket.waitForConnected(30000))
        return 2;
    std::printf("connected\n");
    std::fflush(stdout);
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
    return 0;
}

// MB/s of the frame reader for `stream` handed over in reads of `readSize` bytes.
double readerMBps(const QByteArray &stream, int readSize, int expectedPayloads)
{
    SocketPacket packet;
    QByteArray payload;
    int payloads = 0;
    QElapsedTimer clock;
    clock.start();
    for (int at = 0; at < stream.size(); at += readSize) {
        packet.append(stream.mid(at, readSize));
        while (packet.takePayload(&payload))
            ++payloads;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (payloads != expectedPayloads)
        std::fprintf(stderr, "bm-bench: the reader took %d payloads, not %d\n", payloads,
                     expectedPayloads);
    return stream.size() / 1e6 / seconds;
}

void benchReader()
{
    auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    const QByteArray small = ZAVFrame::encode(&query, int(sizeof query));
    const QByteArray large = ZAVFrame::encode(QByteArray(ZAVFrame::kMaxPayload, 'x').constData(),
                                              ZAVFrame::kMaxPayload);
    const int smallCount = (64 << 20) / small.size();
    const int largeCount = (64 << 20) / large.size();
    const QByteArray smallFrames = small.repeated(smallCount);
    const QByteArray largeFrames = large.repeated(largeCount);
    const QByteArray magic = QByteArray(ZAVFrame::kMagic, 4).repeated(4 << 20); // 16 MiB
    QByteArray noise(16 << 20, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 24 & 0x7f);

    std::printf("frame reader, MB/s          in 64 KiB reads   in one read\n");
    const auto row = [](const char *name, const QByteArray &stream, int payloads) {
        std::printf("  %-26s %12.0f %13.0f\n", name, readerMBps(stream, 64 << 10, payloads),
                    readerMBps(stream, stream.size(), payloads));
    };
    row("21-byte frames (64 MiB)", smallFrames, smallCount);
    row("4246-byte frames (64 MiB)", largeFrames, largeCount);
    row("repeated magic (16 MiB)", magic, 0);
    row("noise without magic (16 MiB)", noise, 0);
    std::fflush(stdout);
}

int worker(QCoreApplication &app, int clients, int requests)
{
    int finished = 0;
    std::vector<std::unique_ptr<Connection>> connections;
    const QString socketName = Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    for (int i = 0; i < clients; ++i) {
        connections.push_back(std::make_unique<Connection>(requests / clients, [&] {
            if (++finished == clients)
                app.quit();
        }));
        if (!connections.back()->connectTo(socketName)) {
            std::fprintf(stderr, "bm-bench: client %d cannot connect\n", i);
            return 2;
        }
    }
    QElapsedTimer clock;
    clock.start();
    for (auto &connection : connections)
        connection->send();
    app.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("%d\n", int((requests / clients) * clients / seconds));
    return 0;
}

bool readFully(int fd, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

// The bound: round trips per second of the same 21-byte frame over a Unix socket between two
// processes that only echo it and count. The service serves every client on one thread, so this
// one-pair figure bounds it for any number of clients.
double bareRoundTrips(int requests)
{
    auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    const QByteArray frame = ZAVFrame::encode(&query, int(sizeof query));
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return 0;
    QByteArray buffer(frame.size(), Qt::Uninitialized);
    const auto exchange = [&](int fd, bool first) {
        return first ? ::write(fd, frame.constData(), size_t(frame.size())) == frame.size()
                           && readFully(fd, buffer.data(), size_t(buffer.size()))
                     : readFully(fd, buffer.data(), size_t(buffer.size()))
                           && ::write(fd, buffer.constData(), size_t(buffer.size())) == buffer.size();
    };
    const pid_t echo = ::fork();
    if (echo == 0) {
        ::close(pair[0]); // so that the parent's closing ends the echo
        while (exchange(pair[1], false)) {
        }
        ::_exit(0);
    }
    ::close(pair[1]);
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    while (done < requests && exchange(pair[0], true))
        ++done;
    const double seconds = clock.nsecsElapsed() / 1e9;
    ::close(pair[0]);
    ::waitpid(echo, nullptr, 0);
    return done / seconds;
}

int bench(const QCoreApplication &app, int requests)
{
    if (geteuid() != 0) {
        std::fputs("bm-bench: the service runs as root\n", stderr);
        return 1;
    }
    // The product installed as the tests install it, with this program as the client.
    TestSysroot machine;
    if (!machine.setUp(app.applicationFilePath())) {
        std::fprintf(stderr, "bm-bench: cannot set up the simulated Mac: %s\n",
                     qPrintable(machine.error()));
        return 1;
    }
    const QString client = machine.installedClient();
    QProcess *daemon = machine.startService();
    // The clients run on Qt's plain event dispatcher, the leanest it has: the figure is the
    // service's.
    QProcessEnvironment env = machine.environment();
    env.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    if (daemon->state() != QProcess::Running) {
        std::fputs("bm-bench: the service did not start\n", stderr);
        return 1;
    }
    std::printf("service resident memory at start: %lld KiB\n", residentKiB(daemon->processId()));

    int status = 0;
    // The bound is measured beside each figure: a loaded machine moves both.
    std::printf("round trips per second     service   bound (bare Unix-socket ping-pong)   share\n");
    for (int clients : {1, 10, 100}) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(client, {QStringLiteral("--worker"), QString::number(clients), QString::number(requests)});
        if (!run.waitForFinished(600000) || run.exitCode() != 0) {
            std::printf("  %3d clients: failed\n", clients);
            status = 1;
            continue;
        }
        const double served = run.readAllStandardOutput().trimmed().toDouble();
        const double bound = bareRoundTrips(requests);
        std::printf("  %3d clients %17.0f %36.0f %6.1f%%\n", clients, served, bound,
                    bound > 0 ? 100 * served / bound : 0.0);
        if (clients == 1)
            std::printf("service resident memory after %d requests: %lld KiB\n", requests,
                        residentKiB(daemon->processId()));
    }

    // One client's round trips alone, then while another writes 16 MiB of repeated magic.
    const auto startWorker = [&](QProcess &process, const QStringList &args) {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(client, args);
    };
    const int latencyRequests = 200;
    for (bool flooded : {false, true}) {
        QProcess flooder;
        if (flooded)
            startWorker(flooder, {QStringLiteral("--flood"), QStringLiteral("16")});
        QProcess probe;
        startWorker(probe, {QStringLiteral("--latency"), QString::number(latencyRequests)});
        const bool ok = probe.waitForFinished(600000) && probe.exitCode() == 0;
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        if (!ok || figures.size() != 2) {
            std::printf("round trip %s: failed\n", flooded ? "during a flood" : "alone");
            status = 1;
        } else {
            std::printf("round trip of one client %s: mean %s ms, longest %s ms (%d requests)\n",
                        flooded ? "while another writes 16 MiB of magic" : "alone",
                        figures[0].constData(), figures[1].constData(), latencyRequests);
        }
        if (flooded) {
            if (!flooder.waitForFinished(600000) || flooder.exitCode() != 0) {
                std::printf("flood: failed\n");
                status = 1;
            } else {
                std::printf("the service took the 16 MiB of magic in %s s\n",
                            flooder.readAllStandardOutput().trimmed().constData());
            }
        }
    }
    // One client's round trips from the moment a process with a 16 GiB executable mapping has
    // connected: the service refuses it by its credentials, without reading its memory.
    {
        QProcess big;
        big.setProcessEnvironment(env);
        big.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        big.start(app.applicationFilePath(), {QStringLiteral("--big-mapping")});
        QByteArray said;
        while (!said.contains("connected\n") && big.waitForReadyRead(60000))
            said += big.readAllStandardOutput();
        QProcess probe;
        startWorker(probe, {QStringLiteral("--latency"), QString::number(latencyRequests)});
        const bool ok = said.contains("connected\n") && probe.waitForFinished(600000) && probe.exitCode() == 0;
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        if (!ok || figures.size() != 2) {
            std::printf("round trip beside a 16 GiB mapping: failed\n");
            status = 1;
        } else {
            std::printf("round trip of one client from when a process with a 16 GiB executable mapping "
                        "connected: mean %s ms, longest %s ms (%d requests)\n",
                        figures[0].constData(), figures[1].constData(), latencyRequests);
        }
        big.closeWriteChannel();
        big.waitForFinished(30000);
    }
    std::printf("service resident memory at the end: %lld KiB\n", residentKiB(daemon->processId()));
    std::fflush(stdout);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--worker")) {
        if (!Platform::requireSysroot("bm-bench"))
            return 1;
        return worker(app, args[2].toInt(), args[3].toInt());
    }
    if (args.size() == 3 && args[1] == QLatin1String("--latency")) {
        if (!Platform::requireSysroot("bm-bench"))
            return 1;
        return latency(args[2].toInt());
    }
    if (args.size() == 2 && args[1] == QLatin1String("--big-mapping")) {
        if (!Platform::requireSysroot("bm-bench"))
            return 1;
        return bigMapping();
    }
    if (args.size() == 3 && args[1] == QLatin1String("--flood")) {
        if (!Platform::requireSysroot("bm-bench"))
            return 1;
        return flood(args[2].toInt());
    }
    benchReader();
    const int requests = args.size() > 1 ? args[1].toInt() : 10000;
    return bench(app, requests > 0 ? requests : 10000);
}
