// The client's reconnecting connection to the service's local socket.
#include "ZAVLocalSocket.h"

#include "ZAVSignedWriter.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QFile>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// The service runs as root; nobody else may stand in for it.
constexpr uid_t kServiceUid = 0;

// Why the file at the socket's path cannot be the service's; empty when it can, or when it is
// missing (the connect then fails on its own). lstat, so a link placed there is judged itself.
QString socketFileProblem(const QString &path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    if (!S_ISSOCK(info.st_mode))
        return QStringLiteral("socket path is not a socket");
    if (info.st_uid != kServiceUid)
        return QStringLiteral("socket file owned by uid %1").arg(info.st_uid);
    return QString();
}

// Why the peer of the connected socket is not the service; empty when it runs as root. The
// kernel names the peer, so nothing the peer says can change it.
QString peerProblem(qintptr descriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return QStringLiteral("peer credentials unavailable");
    if (credentials.uid != kServiceUid)
        return QStringLiteral("peer runs as uid %1").arg(credentials.uid);
    return QString();
}

} // namespace

ZAVLocalSocket::ZAVLocalSocket(QObject *parent, bool reconnect)
    : QObject(parent)
{
    if (reconnect) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setInterval(kRetryIntervalMs);
        connect(m_retryTimer, &QTimer::timeout, this, &ZAVLocalSocket::tryReconnect);
    }
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    m_connectTimer->setInterval(kConnectTimeoutMs);
    connect(m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting)
            attemptFailed(QStringLiteral("connect timed out"));
    });
}

void ZAVLocalSocket::setConnectTimeout(int ms)
{
    m_connectTimer->setInterval(ms);
}

ZAVLocalSocket::~ZAVLocalSocket()
{
    dropSocket();
}

void ZAVLocalSocket::dropSocket()
{
    delete m_writer;
    m_writer = nullptr;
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
    // While this attempt is pending no other starts: it ends in a connection or a failure.
    if (m_retryTimer)
        m_retryTimer->stop();

    m_socket = new QLocalSocket(this);
    m_state = State::Connecting;
    m_connectTimer->start();
    const QString path = Platform::path(QString::fromLatin1(ZAVFrame::kSocketName));
    const QString fileProblem = socketFileProblem(path);
    if (!fileProblem.isEmpty()) {
        attemptFailed(fileProblem);
        return 0;
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &ZAVLocalSocket::ReadServiceSocket);
    connect(m_socket, &QLocalSocket::connected, this, &ZAVLocalSocket::connectedSocket);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        if (m_state == State::Connected)
            discardSocket();
    });
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_state == State::Connecting)
            attemptFailed(m_socket->errorString());
    });
    // Connecting never waits on the caller's thread: a missing or refusing socket fails at once,
    // a busy one finishes through the event loop, or fails when the connect timer fires.
    m_socket->connectToServer(path, QIODevice::ReadWrite);
    return 0;
}

void ZAVLocalSocket::attemptFailed(const QString &reason)
{
    m_state = State::Waiting;
    m_connectTimer->stop();
    qWarning() << "Connected to local service Error:" << reason;
    // A pending or refused connection goes now, so nothing more is read from it.
    dropSocket();
    if (m_retryTimer)
        m_retryTimer->start();
    emit onDisConnectService();
}

void ZAVLocalSocket::connectedSocket()
{
    const QString problem = peerProblem(m_socket->socketDescriptor());
    if (!problem.isEmpty()) {
        attemptFailed(QStringLiteral("not the service: ") + problem);
        return;
    }
    m_connectTimer->stop();
    m_state = State::Connected;
    // The socket reads; writes go through the signed writer, never through the socket.
    m_writer = new ZAVSignedWriter(m_socket->socketDescriptor(), this);
    connect(m_writer, &ZAVSignedWriter::failed, m_socket, &QLocalSocket::abort, Qt::QueuedConnection);
    qInfo() << "connectedSocket";
    if (m_retryTimer)
        m_retryTimer->stop();
    emit onConnetService();
}

void ZAVLocalSocket::discardSocket()
{
    m_state = State::Waiting;
    delete m_writer; // its descriptor is closed
    m_writer = nullptr;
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
    m_writer->write(ZAVFrame::encode(Msg_, size_));
    return size_;
}

void ZAVLocalSocket::ReadServiceSocket()
{
    QLocalSocket *socket = m_socket;
    if (!socket || sender() != socket || m_state != State::Connected)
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
