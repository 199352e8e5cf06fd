#include "ZAVSignedWriter.h"

#include "platform/CodeSignature.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>
#include <poll.h>

ZAVSignedWriter::ZAVSignedWriter(qintptr descriptor, QObject *parent)
    : QObject(parent),
      m_fd(int(descriptor)),
      m_writable(new QSocketNotifier(descriptor, QSocketNotifier::Write, this))
{
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, &ZAVSignedWriter::flushQueue);
}

bool ZAVSignedWriter::write(const QByteArray &bytes)
{
    if (m_failed)
        return false;
    m_out.append(bytes);
    // Nothing waited ahead of these bytes: they leave now, not a turn of the event loop later.
    if (m_out.size() == bytes.size())
        return flushQueue();
    return true;
}

bool ZAVSignedWriter::flushQueue()
{
    int sentTotal = 0;
    while (!m_failed && sentTotal < m_out.size()) {
        const ssize_t sent = Platform::sendSigned(m_fd, m_out.constData() + sentTotal,
                                                  size_t(m_out.size() - sentTotal));
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent < 0) {
            m_failed = true;
            m_out.clear();
            m_writable->setEnabled(false);
            emit failed();
            return false;
        }
        sentTotal += int(sent);
    }
    m_out.remove(0, sentTotal);
    m_writable->setEnabled(!m_out.isEmpty());
    return true;
}

bool ZAVSignedWriter::waitForBytesWritten(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_failed && !m_out.isEmpty()) {
        const qint64 left = ms - clock.elapsed();
        struct pollfd ready {m_fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&ready, 1, int(left)) < 0)
            return false;
        flushQueue();
    }
    return !m_failed;
}
