#pragma once

#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// The service's listening socket and its accept loop. Unlike QLocalServer, which closes the
// listener and removes its socket file when accept fails, it keeps listening whatever accept
// says: out of descriptors it closes a spare one to accept and close the waiting connection, so
// that no connection lingers unanswered while the service has none left; out of memory it tries
// again a moment later.
class ZAVListener : public QObject
{
    Q_OBJECT
public:
    explicit ZAVListener(QObject *parent = nullptr);
    ~ZAVListener() override;

    // Listens on a socket every user may connect to, made at `path` only when nothing is there.
    // False with the reason in errorString(); addressInUse() tells whether something was there.
    bool listen(const QString &path);
    bool isListening() const { return m_fd >= 0; }
    bool addressInUse() const { return m_addressInUse; }
    QString errorString() const { return m_error; }
    // The listening descriptor, -1 when not listening.
    int socketDescriptor() const { return m_fd; }

    // Stops listening and removes the socket file, when it is still this listener's.
    void close();

signals:
    // A connection the receiver owns from now on (close-on-exec).
    void accepted(int descriptor);

private:
    void acceptPending();
    bool dropOneConnection();
    void reportTrouble(const char *why, int error);
    bool fail(const QString &what, int error);

    int m_fd = -1;
    int m_spare = -1;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_retry;
    bool m_troubled = false;
    bool m_addressInUse = false;
    QString m_error;
};
