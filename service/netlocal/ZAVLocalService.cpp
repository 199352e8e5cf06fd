#include "ZAVLocalService.h"

#include "platform/Platform.h"
#include "platform/PeerIdentity.h"

#include <QDebug>
#include <QLocalSocket>

ZAVLocalService::ZAVLocalService(QObject *parent) : QLocalServer(parent)
{
}

ZAVLocalService::~ZAVLocalService()
{
    // Closing emits disconnected, which would change the set while it is walked.
    const QSet<QLocalSocket *> clients = m_clients;
    m_clients.clear();
    m_packets.clear();
    for (QLocalSocket *socket : clients) {
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        socket->deleteLater();
    }
    if (isListening())
        close();
}

bool ZAVLocalService::init()
{
    setSocketOptions(QLocalServer::WorldAccessOption);
    const QString name = Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    QLocalServer::removeServer(name);
    if (!listen(name)) {
        qWarning() << "Unable to start the local service :" << errorString();
        return false;
    }
    connect(this, &QLocalServer::newConnection, this, &ZAVLocalService::newUiConnection);
    qInfo() << "Local service start listen.";
    return true;
}

void ZAVLocalService::newUiConnection()
{
    qInfo() << "newUiConnection";
    while (hasPendingConnections()) {
        QLocalSocket *socket = nextPendingConnection();
        const Platform::PeerIdentity peer =
            Platform::checkPeer(socket->socketDescriptor(), QString::fromLatin1(kClientExecutable));
        if (!peer.trusted) {
            qWarning() << "Refused local connection: pid" << peer.pid << "uid" << peer.uid
                       << "executable" << peer.executable << "reason" << peer.reason;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        addUiSocketList(socket);
    }
}

void ZAVLocalService::addUiSocketList(QLocalSocket *socket)
{
    m_clients.insert(socket);
    connect(socket, &QLocalSocket::readyRead, this, &ZAVLocalService::readUiSocket);
    connect(socket, &QLocalSocket::disconnected, this, &ZAVLocalService::discardUiSocket);
}

void ZAVLocalService::readUiSocket()
{
    const QPointer<QLocalSocket> socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket || !m_clients.contains(socket))
        return;
    const qintptr descriptor = socket->socketDescriptor();

    // A handler may run a nested event loop. The socket does not signal readyRead again while
    // this slot runs, so bytes that arrive meanwhile are picked up here once the handler is
    // back. The client may also go away meanwhile, so its buffer is looked up afresh each time.
    // Each payload leaves the buffer before it is delivered: every frame is delivered once and
    // in order.
    while (socket && m_clients.contains(socket) && socket->bytesAvailable() > 0) {
        m_packets[socket].append(socket->readAll());
        QByteArray payload;
        while (socket && m_packets.contains(socket) && m_packets[socket].takePayload(&payload)) {
            const QPointer<QLocalSocket> previous = m_sender;
            m_sender = socket;
            emit newUiMessage(&payload, descriptor);
            m_sender = previous;
        }
    }
}

void ZAVLocalService::discardUiSocket()
{
    QLocalSocket *socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket)
        return;
    m_clients.remove(socket);
    m_packets.remove(socket);
    socket->close();
    socket->deleteLater();
}

int ZAVLocalService::writeFrame(QLocalSocket *socket, const void *data, int size)
{
    if (!socket->isOpen()) {
        qWarning() << "Connected to local service Error.";
        return -1;
    }
    if (size < 1)
        return 0;
    socket->write(ZAVFrame::encode(data, size));
    return size;
}

int ZAVLocalService::SendUiMsg(const void *data, int size, qint64 descriptor)
{
    int result = -1;
    for (QLocalSocket *socket : qAsConst(m_clients)) {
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

int ZAVLocalService::SendUiMsgTo(const void *data, int size, const QPointer<QLocalSocket> &client)
{
    if (!client || !m_clients.contains(client.data()))
        return -1;
    return writeFrame(client.data(), data, size);
}
