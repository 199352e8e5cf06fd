#include "ZAVLocalService.h"

#include "ZAVListener.h"
#include "ZAVPeerSocket.h"
#include "ZAVRefusalLog.h"
#include "ZAVSocketPath.h"
#include "platform/Platform.h"

#include <QDebug>
#include <unistd.h>

namespace {

// Bytes read from one client before the others get their turn.
constexpr int kReadShare = 256 * 1024;

} // namespace

ZAVLocalService::ZAVLocalService(QObject *parent)
    : QObject(parent), m_listener(new ZAVListener(this)), m_refusals(new ZAVRefusalLog(this))
{
    connect(m_listener, &ZAVListener::accepted, this, &ZAVLocalService::newUiConnection);
}

ZAVLocalService::~ZAVLocalService()
{
    // Closing emits disconnected, which would change the set while it is walked.
    const QSet<ZAVPeerSocket *> clients = m_clients;
    m_clients.clear();
    m_packets.clear();
    for (ZAVPeerSocket *socket : clients) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    m_listener->close();
}

bool ZAVLocalService::init()
{
    const QString name = Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    if (!ZAVSocketPath(name).listen(*m_listener)) {
        qWarning() << "Unable to start the local service :" << m_listener->errorString();
        return false;
    }
    m_signature = Platform::CodeSignature();
    if (!m_signature.known())
        qWarning() << "Product group" << Platform::CodeSignature::identity()
                   << "missing: no client will be served";
    // Bytes a peer writes before its connection is accepted name their sender already; the
    // accepted connection inherits the option for everything after.
    Platform::nameSenders(m_listener->socketDescriptor());
    qInfo() << "Local service start listen.";
    return true;
}

void ZAVLocalService::newUiConnection(int descriptor)
{
    // The credentials the kernel took when the peer connected: the process that made the
    // connection, whatever it has done since.
    const Platform::SocketSender peer = Platform::connectingSender(descriptor);
    if (!m_signature.signs(peer)) {
        if (m_refusals->admit(QStringLiteral("Refused local connections"), peer.uid))
            qWarning() << "Refused local connection: pid" << peer.pid << "uid" << peer.uid << "gid"
                       << peer.gid << "is not the product's client";
        ::close(descriptor);
        return;
    }
    if (peer.uid != 0 && m_held.value(peer.uid) >= kMaxConnectionsPerUser) {
        if (m_refusals->admit(QStringLiteral("Closed local connections over the limit"), peer.uid))
            qWarning() << "Closed local connection: pid" << peer.pid << "uid" << peer.uid
                       << "holds" << kMaxConnectionsPerUser << "connections already";
        ::close(descriptor);
        return;
    }
    // Said for the connections served only: those turned away have their bounded lines above.
    qInfo() << "newUiConnection";
    Platform::nameSenders(descriptor);
    addUiSocketList(new ZAVPeerSocket(descriptor, this), peer.uid);
}

void ZAVLocalService::addUiSocketList(ZAVPeerSocket *socket, qint64 uid)
{
    m_clients.insert(socket);
    m_owners.insert(socket, uid);
    ++m_held[uid];
    connect(socket, &ZAVPeerSocket::readyRead, this, &ZAVLocalService::readUiSocket);
    connect(socket, &ZAVPeerSocket::disconnected, this, &ZAVLocalService::discardUiSocket);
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
        // Each chunk names its writer, which must be the client too: a process that shares the
        // connection (inherited, passed on) without the product group gets nothing served.
        if (!m_signature.signs(chunk.sender)) {
            qWarning() << "Refused records of local connection: writer pid" << chunk.sender.pid
                       << "uid" << chunk.sender.uid << "gid" << chunk.sender.gid
                       << "is not the product's client";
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
    const auto owner = m_owners.constFind(socket);
    if (owner != m_owners.cend()) {
        if (--m_held[*owner] <= 0)
            m_held.remove(*owner);
        m_owners.erase(owner);
    }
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
