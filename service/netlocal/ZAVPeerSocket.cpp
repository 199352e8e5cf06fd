/*
 * Wraps one connected socket descriptor, which it owns and closes, and drives it from the event
 * loop. Arriving data is only peeked at before readyRead is emitted; readChunks then takes it,
 * keeping the sender beside the bytes. Outgoing bytes go straight to the socket while m_out is
 * empty and otherwise wait there for the writable notifier. End of stream and hard errors lead to
 * abort, which closes the descriptor and emits disconnected once.
 */
#include "ZAVPeerSocket.h"

#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

ZAVPeerSocket::ZAVPeerSocket(int descriptor, QObject *parent)
    : QObject(parent),
      m_fd(descriptor),
      m_readNotifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)),
      m_writeNotifier(new QSocketNotifier(descriptor, QSocketNotifier::Write, this))
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    // A socket with buffer room counts as writable, so this notifier would fire continuously if
    // enabled while m_out is empty.
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &ZAVPeerSocket::onReadable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &ZAVPeerSocket::onWritable);
}

ZAVPeerSocket::~ZAVPeerSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ZAVPeerSocket::bytesAvailable() const
{
    int pending = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &pending) != 0)
        return 0;
    return pending;
}

// The limit is tested before each receive, so the last one may overshoot it: with maxBytes 100000,
// a first read of 65536 still allows another full one.
QList<ZAVPeerSocket::Chunk> ZAVPeerSocket::readChunks(int maxBytes)
{
    QList<Chunk> chunks;
    int total = 0;
    while (m_fd >= 0 && !m_peerClosed && total < maxBytes) {
        char data[65536];
        Platform::SocketSender sender;
        const ssize_t got = Platform::receiveChunk(m_fd, data, sizeof data, &sender);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            m_peerClosed = true;
            break;
        }
        total += int(got);
        // Only neighbouring reads from the same sender are joined, so stream order survives: reads
        // from A, A, B, A give three chunks.
        const Chunk *last = chunks.isEmpty() ? nullptr : &chunks.last();
        if (last && last->sender.pid == sender.pid && last->sender.uid == sender.uid
            && last->sender.gid == sender.gid)
            chunks.last().bytes.append(data, int(got));
        else
            chunks.append(Chunk{QByteArray(data, int(got)), sender});
    }
    // Queued, so the caller gets the final chunks before disconnected is emitted.
    if (m_peerClosed && m_fd >= 0)
        QMetaObject::invokeMethod(this, &ZAVPeerSocket::abort, Qt::QueuedConnection);
    return chunks;
}

bool ZAVPeerSocket::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return false;
    ssize_t sent = 0;
    if (m_out.isEmpty()) {
        // Nothing waits ahead of these bytes: the socket takes them now, not a turn of the event
        // loop later. A failure is left to the writable notifier, which ends the connection
        // outside the caller's loop over its clients.
        do
            sent = ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        if (sent == bytes.size())
            return true;
        // A failed send returns -1, which must not shift the copy below; if 4000 of 10000 bytes
        // went out, the remaining 6000 are queued.
        sent = qMax<ssize_t>(sent, 0);
    }
    m_out.append(bytes.constData() + sent, bytes.size() - int(sent));
    m_writeNotifier->setEnabled(true);
    return true;
}

void ZAVPeerSocket::abort()
{
    if (m_fd < 0)
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    // Cleared before the signal, so a handler that calls abort again returns at once.
    m_fd = -1;
    m_out.clear();
    emit disconnected();
}

void ZAVPeerSocket::onReadable()
{
    // The reader may run a nested event loop; the descriptor stays readable meanwhile, and the
    // reader picks up what arrived once it is back, so no second read starts inside the first.
    const QPointer<ZAVPeerSocket> self = this;
    m_readNotifier->setEnabled(false);
    char byte;
    const ssize_t peeked = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0) {
        emit readyRead();
    } else if (peeked == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        m_peerClosed = true; // end of file: nothing more will come
        abort();
        return;
    }
    // The handler may have deleted this object, so self is tested before any member.
    if (self && m_fd >= 0 && !m_peerClosed)
        m_readNotifier->setEnabled(true);
}

void ZAVPeerSocket::onWritable()
{
    int sentTotal = 0;
    while (m_fd >= 0 && sentTotal < m_out.size()) {
        const ssize_t sent = ::send(m_fd, m_out.constData() + sentTotal,
                                    size_t(m_out.size() - sentTotal), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent < 0) {
            abort();
            return;
        }
        sentTotal += int(sent);
    }
    // Drops only what the socket took; the notifier stays on while a rest remains.
    m_out.remove(0, sentTotal);
    m_writeNotifier->setEnabled(m_fd >= 0 && !m_out.isEmpty());
}
