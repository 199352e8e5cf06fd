#pragma once

#include "platform/CodeSignature.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class QSocketNotifier;

// The service's end of one accepted client connection. Every chunk it reads comes with its
// sender as the kernel names it with the bytes, so the server checks the writer rather than
// whoever connected. Replies wait in a queue of their own until the
// socket takes them; the queue has a bound, which a client that stops reading runs into.
class ZAVPeerSocket : public QObject
{
    Q_OBJECT
public:
    // Bytes written by one sender.
    struct Chunk
    {
        QByteArray bytes;
        Platform::SocketSender sender;
    };

    // Takes over a connected descriptor whose senders are named already.
    explicit ZAVPeerSocket(int descriptor, QObject *parent = nullptr);
    ~ZAVPeerSocket() override;

    // The connection's descriptor, -1 once closed.
    qintptr socketDescriptor() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Bytes waiting to be read.
    qint64 bytesAvailable() const;

    // Reads what has arrived, up to about `maxBytes`, one chunk per sender in arrival order.
    // When the peer has closed its end, the connection closes and `disconnected` follows once
    // the caller is back in the event loop.
    QList<Chunk> readChunks(int maxBytes);

    // Queues the bytes; they leave when the event loop runs. False when closed.
    bool write(const QByteArray &bytes);

    // Bytes queued and not yet taken by the socket.
    qint64 bytesToWrite() const { return m_out.size(); }

    // Closes at once, dropping unsent bytes; emits `disconnected`.
    void abort();

signals:
    void readyRead();
    void disconnected();

private:
    void onReadable();
    void onWritable();

    int m_fd;
    QSocketNotifier *m_readNotifier;
    QSocketNotifier *m_writeNotifier;
    QByteArray m_out;
    bool m_peerClosed = false;
};
