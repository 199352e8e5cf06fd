// bm-bench: starts the service on a fresh simulated Mac and measures kernel-extension status
// queries (2001), each answered to its sender, for 1, 10 and 100 connected clients:
//
//   bm-bench [REQUESTS]        (default 10000 requests per client count; run as root)
//
// The service serves only the installed client, so the benchmark installs a copy of itself as
// the client executable and runs that copy as the worker ("--worker CLIENTS REQUESTS"), which
// prints the round trips per second it reached.
#include "ZAVFrame.h"
#include "ZAVMessages.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const char kInstallDir[] = "/usr/local/BrindlemoorNTFS/";
const char kClientExecutable[] = "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";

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
        return m_socket.waitForConnected(30000);
    }
    void send()
    {
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
        m_socket.write(ZAVFrame::encode(&query, int(sizeof query)));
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
    SocketPacket m_packet;
    int m_left;
    std::function<void()> m_done;
};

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

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool copyExecutable(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to)
           && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

int bench(const QCoreApplication &app, int requests)
{
    if (geteuid() != 0) {
        std::fputs("bm-bench: the service runs as root\n", stderr);
        return 1;
    }
    QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(Platform::kSysrootVariable), root.path());
    const auto macPath = [&](const QString &path) { return root.path() + path; };

    QProcess macsim;
    macsim.start(QStringLiteral(BM_MACSIM_BIN), {QStringLiteral("--sysroot"), root.path(), QStringLiteral("init")});
    const QString service = macPath(QString::fromLatin1(kInstallDir) + QStringLiteral("BrindlemoorNTFS.d"));
    const QString client = macPath(QString::fromLatin1(kClientExecutable));
    if (!macsim.waitForFinished(60000) || macsim.exitCode() != 0
        || !copyExecutable(QStringLiteral(BM_SERVICE_BIN), service)
        || !copyExecutable(app.applicationFilePath(), client)) {
        std::fputs("bm-bench: cannot set up the simulated Mac\n", stderr);
        return 1;
    }

    QProcess daemon;
    daemon.setProcessEnvironment(env);
    daemon.setStandardOutputFile(QProcess::nullDevice());
    daemon.setStandardErrorFile(QProcess::nullDevice());
    daemon.start(service, {QStringLiteral("start")});
    const QString socketFile = macPath(QString::fromLatin1(ZAVFrame::kSocketName));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(socketFile) && daemon.state() == QProcess::Running && clock.elapsed() < 60000)
        QThread::msleep(20);
    QThread::msleep(200); // the socket file appears just before the server listens
    std::printf("service resident memory at start: %lld KiB\n", residentKiB(daemon.processId()));

    int status = 0;
    for (int clients : {1, 10, 100}) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(client, {QStringLiteral("--worker"), QString::number(clients), QString::number(requests)});
        if (!run.waitForFinished(600000) || run.exitCode() != 0) {
            std::printf("%3d clients: failed\n", clients);
            status = 1;
            continue;
        }
        std::printf("%3d clients: %s round trips per second\n", clients, run.readAllStandardOutput().trimmed().constData());
        if (clients == 1)
            std::printf("service resident memory after %d requests: %lld KiB\n", requests,
                        residentKiB(daemon.processId()));
    }
    std::printf("service resident memory at the end: %lld KiB\n", residentKiB(daemon.processId()));
    std::fflush(stdout);
    daemon.kill();
    daemon.waitForFinished(5000);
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
    const int requests = args.size() > 1 ? args[1].toInt() : 10000;
    return bench(app, requests > 0 ? requests : 10000);
}
