#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// Writes a client's bytes to its connection to the service, every chunk signed by the client's
// code (Platform::sendSigned): the service serves only chunks that carry the product's
// signature. What the socket cannot take at once waits in a queue of its own and leaves as the
// socket becomes writable. The descriptor stays the caller's (a QLocalSocket reads from it).
class ZAVSignedWriter : public QObject
{
    Q_OBJECT
public:
    ZAVSignedWriter(qintptr descriptor, QObject *parent = nullptr);

    // Sends now what the socket takes and queues the rest. False once the connection failed.
    bool write(const QByteArray &bytes);

    // Bytes queued and not yet taken by the socket.
    qint64 bytesToWrite() const { return m_out.size(); }

    // Waits up to `ms` for the queue to empty; false on a timeout or a failed connection.
    bool waitForBytesWritten(int ms);

signals:
    // The connection refused a write: it is gone.
    void failed();

private:
    bool flushQueue();

    int m_fd;
    QSocketNotifier *m_writable;
    QByteArray m_out;
    bool m_failed = false;
};
