// The client's reconnecting connection to the service's local socket.
#include "ZAVLocalSocket.h"

#include "platform/Platform.h"

#include <QDebug>
#include <QTimer>

ZAVLocalSocket::ZAVLocalSocket(QObject *parent, bool reconnect)
    : QObject(parent)
{
    if (reconnect) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setInterval(kRetryIntervalMs);
        connect(m_retryTimer, &QTimer::timeout, this, &ZAVLocalSocket::tryReconnect);
    }
}

ZAVLocalSocket::~ZAVLocalSocket()
{
    dropSocket();
}

void ZAVLocalSocket::dropSocket()
{
    if (!m_socket)
        return;
    // Closing emits disconnected, which must not count as the loss of the new connection.
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
    // Later, not at once: a handler of this socket's own signal may have started the attempt.
    m_socket->deleteLater();
    m_socket = nullptr;
}

int ZAVLocalSocket::tryReconnect()
{
    dropSocket();
    // A new connection starts with an empty buffer: no partial frame of the old stream is glued
    // to the new one.
    m_packet = SocketPacket();

    m_socket = new QLocalSocket(this);
    m_state = State::Connecting;
    connect(m_socket, &QLocalSocket::readyRead, this, &ZAVLocalSocket::ReadServiceSocket);
    connect(m_socket, &QLocalSocket::connected, this, &ZAVLocalSocket::connectedSocket);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        if (m_state == State::Connected)
            discardSocket();
    });
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_state == State::Connecting)
            attemptFailed();
    });
    // Connecting never waits on the caller's thread: a missing or refusing socket fails at once,
    // a busy one finishes through the event loop.
    m_socket->connectToServer(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName)),
                              QIODevice::ReadWrite);
    return 0;
}

void ZAVLocalSocket::attemptFailed()
{
    m_state = State::Waiting;
    qWarning() << "Connected to local service Error:" << m_socket->errorString();
    if (m_retryTimer)
        m_retryTimer->start();
    emit onDisConnectService();
}

void ZAVLocalSocket::connectedSocket()
{
    m_state = State::Connected;
    qInfo() << "connectedSocket";
    if (m_retryTimer)
        m_retryTimer->stop();
    emit onConnetService();
}

void ZAVLocalSocket::discardSocket()
{
    m_state = State::Waiting;
    qInfo() << "discardSocket";
    // With retries the next failed attempt reports the loss, so a service that comes straight
    // back is never shown as gone; without them the loss is reported now.
    if (m_retryTimer)
        m_retryTimer->start();
    else
        emit onDisConnectService();
}

int ZAVLocalSocket::SendServiceMsg(void *Msg_, int size_)
{
    if (m_state != State::Connected) {
        qWarning() << "Connected to local service Error.";
        return 0;
    }
    if (size_ <= 0)
        return 0;
    m_socket->write(ZAVFrame::encode(Msg_, size_));
    return size_;
}

void ZAVLocalSocket::ReadServiceSocket()
{
    QLocalSocket *socket = m_socket;
    if (!socket || sender() != socket)
        return;
    m_packet.append(socket->readAll());
    // A handler may start a new attempt, which replaces the socket and empties the buffer.
    while (socket == m_socket && parseServicePacket(&m_packet)) {
    }
}

bool ZAVLocalSocket::parseServicePacket(SocketPacket *packet)
{
    QByteArray payload;
    if (!packet->takePayload(&payload))
        return false;
    emit serviceMsgReady(&payload);
    return true;
}
