#include "ZAVLocalService.h"

#include "ZAVPeerSocket.h"
#include "ZAVSocketPath.h"
#include "platform/Platform.h"

#include <QDebug>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString clientExecutable()
{
    return QString::fromLatin1(ZAVLocalService::kClientExecutable);
}

// Has the kernel attach the writer's credentials to every chunk of bytes received on the
// descriptor (and on the connections a listening descriptor accepts).
void passCredentials(qintptr descriptor)
{
    const int on = 1;
    setsockopt(int(descriptor), SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
}

// Bytes read from one client before the others get their turn.
constexpr int kReadShare = 256 * 1024;

} // namespace

ZAVLocalService::ZAVLocalService(QObject *parent) : QLocalServer(parent)
{
}

ZAVLocalService::~ZAVLocalService()
{
    // Closing emits disconnected, which would change the set while it is walked.
    const QSet<ZAVPeerSocket *> clients = m_clients;
    m_clients.clear();
    m_packets.clear();
    m_lastWriter.clear();
    m_judged.clear();
    for (ZAVPeerSocket *socket : clients) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    for (const Accepted &accepted : m_accepted)
        ::close(accepted.descriptor);
    if (isListening())
        close();
}

bool ZAVLocalService::init()
{
    setSocketOptions(QLocalServer::WorldAccessOption);
    const QString name = Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    if (!ZAVSocketPath(name).listen(*this)) {
        qWarning() << "Unable to start the local service :" << errorString();
        return false;
    }
    // Bytes a peer writes before its connection is accepted carry credentials already; the
    // accepted connection inherits the option for everything after.
    passCredentials(socketDescriptor());
    connect(this, &QLocalServer::newConnection, this, &ZAVLocalService::newUiConnection);
    qInfo() << "Local service start listen.";
    return true;
}

void ZAVLocalService::incomingConnection(quintptr socketDescriptor)
{
    passCredentials(qintptr(socketDescriptor));
    m_accepted.push_back({int(socketDescriptor),
                          Platform::JudgedProcess::peerOf(qintptr(socketDescriptor),
                                                          clientExecutable())});
    emit newConnection();
}

void ZAVLocalService::newUiConnection()
{
    qInfo() << "newUiConnection";
    while (!m_accepted.empty()) {
        Accepted accepted = std::move(m_accepted.front());
        m_accepted.pop_front();
        const Platform::PeerIdentity &peer = accepted.peer.identity();
        if (!peer.trusted) {
            qWarning() << "Refused local connection: pid" << peer.pid << "uid" << peer.uid
                       << "executable" << peer.executable << "reason" << peer.reason;
            ::close(accepted.descriptor);
            continue;
        }
        auto *socket = new ZAVPeerSocket(accepted.descriptor, this);
        // The connector's verdict, made just now, serves its first chunks.
        const qint64 pid = peer.pid;
        m_judged[pid] = std::move(accepted.peer);
        setLastWriter(socket, pid);
        addUiSocketList(socket);
    }
}

void ZAVLocalService::addUiSocketList(ZAVPeerSocket *socket)
{
    m_clients.insert(socket);
    connect(socket, &ZAVPeerSocket::readyRead, this, &ZAVLocalService::readUiSocket);
    connect(socket, &ZAVPeerSocket::disconnected, this, &ZAVLocalService::discardUiSocket);
}

bool ZAVLocalService::writerTrusted(ZAVPeerSocket *socket, qint64 writerPid)
{
    // Judged once per process and kept while it stays that process running the same code. A
    // process judged before it exited (the connector at accept, say) keeps its verdict for what
    // it wrote; any other writer must be the installed client while it can be looked at.
    auto judged = m_judged.find(writerPid);
    if (judged == m_judged.end())
        judged = m_judged.emplace(writerPid, Platform::JudgedProcess(writerPid, clientExecutable())).first;
    setLastWriter(socket, writerPid);
    const Platform::PeerIdentity &writer = judged->second.verdict();
    if (writer.trusted)
        return true;
    qWarning() << "Refused records of local connection: writer pid" << writerPid << "executable"
               << writer.executable << "reason" << writer.reason;
    return false;
}

void ZAVLocalService::setLastWriter(ZAVPeerSocket *socket, qint64 pid)
{
    const qint64 previous = m_lastWriter.value(socket, -1);
    if (pid == -1)
        m_lastWriter.remove(socket);
    else
        m_lastWriter.insert(socket, pid);
    if (previous != -1 && previous != pid && !m_lastWriter.values().contains(previous))
        m_judged.erase(previous);
}

void ZAVLocalService::readUiSocket()
{
    const QPointer<ZAVPeerSocket> socket = qobject_cast<ZAVPeerSocket *>(sender());
    if (!socket || !m_clients.contains(socket))
        return;
    const qintptr descriptor = socket->socketDescriptor();
    const auto registered = [&] { return socket && m_clients.contains(socket); };

    // One share of what has arrived per readyRead, so a client that floods the socket leaves
    // the others their turn; the socket signals again while bytes remain. A handler may run a
    // nested event loop: the socket does not signal readyRead again while this slot runs, and
    // the client may go away meanwhile, so its buffer is looked up afresh each time. Each
    // payload leaves the buffer before it is delivered: every frame is delivered once and in
    // order.
    const QList<ZAVPeerSocket::Chunk> chunks = socket->readChunks(kReadShare);
    for (const ZAVPeerSocket::Chunk &chunk : chunks) {
        if (!registered())
            return;
        if (!writerTrusted(socket, chunk.senderPid)) {
            socket->abort();
            return;
        }
        m_packets[socket].append(chunk.bytes);
        QByteArray payload;
        while (registered() && m_packets[socket].takePayload(&payload)) {
            const QPointer<ZAVPeerSocket> previous = m_sender;
            m_sender = socket;
            emit newUiMessage(&payload, descriptor);
            m_sender = previous;
        }
    }
}

void ZAVLocalService::discardUiSocket()
{
    ZAVPeerSocket *socket = qobject_cast<ZAVPeerSocket *>(sender());
    if (!socket)
        return;
    m_clients.remove(socket);
    m_packets.remove(socket);
    setLastWriter(socket, -1);
    socket->abort();
    socket->deleteLater();
}

int ZAVLocalService::writeFrame(ZAVPeerSocket *socket, const void *data, int size)
{
    if (!socket->isOpen()) {
        qWarning() << "Connected to local service Error.";
        return -1;
    }
    if (size < 1)
        return 0;
    const QByteArray frame = ZAVFrame::encode(data, size);
    if (socket->bytesToWrite() + frame.size() > kMaxUnsentBytes) {
        qWarning() << "Local client disconnected: it leaves its replies unread,"
                   << socket->bytesToWrite() << "bytes unsent";
        socket->abort();
        return -1;
    }
    socket->write(frame);
    return size;
}

int ZAVLocalService::SendUiMsg(const void *data, int size, qint64 descriptor)
{
    int result = -1;
    // A client past its bound is disconnected while the set is walked: walk a copy.
    const QSet<ZAVPeerSocket *> clients = m_clients;
    for (ZAVPeerSocket *socket : clients) {
        if (!m_clients.contains(socket))
            continue;
        if (descriptor != -1 && socket->socketDescriptor() != descriptor)
            continue;
        const int written = writeFrame(socket, data, size);
        if (written == 0)
            return 0;
        if (written > 0)
            result = written;
    }
    return result;
}

int ZAVLocalService::SendUiMsgTo(const void *data, int size, const QPointer<ZAVPeerSocket> &client)
{
    if (!client || !m_clients.contains(client.data()))
        return -1;
    return writeFrame(client.data(), data, size);
}
