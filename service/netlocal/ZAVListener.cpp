#include "ZAVListener.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <mac/stdio.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connections taken per turn of the event loop, so the clients already connected are answered
// while connections pour in.
constexpr int kAcceptShare = 32;
// How long accepting rests when the system has no memory or descriptors left to give.
constexpr int kRetryMs = 200;

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openSpare()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

ZAVListener::ZAVListener(QObject *parent) : QObject(parent), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetryMs);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptPending();
    });
}

ZAVListener::~ZAVListener()
{
    close();
}

bool ZAVListener::listen(const QString &path)
{
    close();
    m_addressInUse = false;
    m_error.clear();
    const QByteArray target = QFile::encodeName(path);
    // Bound in a private folder beside the name, opened to everyone there and only then moved to
    // the name, which it takes only when nothing is there: no symbolic link or file a user left
    // is followed or replaced, and nobody connects before it listens. The folder's name is
    // shorter than the socket's, so whatever path fits the socket fits it.
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(target.size()) >= sizeof address.sun_path)
        return fail(QStringLiteral("the socket path %1 is too long").arg(path), ENAMETOOLONG);
    const int slash = target.lastIndexOf('/');
    QByteArray folder = target.left(slash + 1) + ".zavntfs-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return fail(QStringLiteral("cannot make a folder beside %1").arg(path), errno);
    const QByteArray made = folder + "/s";
    std::memcpy(address.sun_path, made.constData(), size_t(made.size()) + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool listening = fd >= 0
        && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::chmod(made.constData(), 0777) == 0 && ::listen(fd, SOMAXCONN) == 0
        && renamex_np(made.constData(), target.constData(), RENAME_EXCL) == 0;
    const int error = errno;
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!listening) {
        if (fd >= 0)
            ::close(fd);
        m_addressInUse = error == EEXIST;
        return fail(QStringLiteral("cannot listen on %1").arg(path), error);
    }
    struct stat own {};
    ::lstat(target.constData(), &own);
    m_fd = fd;
    m_path = path;
    m_device = own.st_dev;
    m_inode = own.st_ino;
    m_spare = openSpare();
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ZAVListener::acceptPending);
    return true;
}

void ZAVListener::close()
{
    m_retry->stop();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        // Only the own socket goes: something put at the name since is left alone.
        const QByteArray target = QFile::encodeName(m_path);
        struct stat found {};
        if (::lstat(target.constData(), &found) == 0 && S_ISSOCK(found.st_mode)
            && found.st_dev == m_device && found.st_ino == m_inode)
            ::unlink(target.constData());
    }
    if (m_spare >= 0)
        ::close(m_spare);
    m_spare = -1;
}

void ZAVListener::acceptPending()
{
    for (int i = 0; i < kAcceptShare && m_fd >= 0; ++i) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            if (m_troubled) {
                m_troubled = false;
                qInfo() << "Local connections are accepted again.";
            }
            emit accepted(fd);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        if ((error == EMFILE || error == ENFILE) && dropOneConnection()) {
            reportTrouble("out of descriptors, closes waiting connections unread", error);
            continue;
        }
        reportTrouble("cannot accept a local connection", error);
        m_notifier->setEnabled(false);
        m_retry->start();
        return;
    }
}

bool ZAVListener::dropOneConnection()
{
    // The spare descriptor makes room for exactly the one accept that ends a waiting connection,
    // whose peer learns at once that it is not served rather than waiting in the backlog.
    if (m_spare >= 0)
        ::close(m_spare);
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    m_spare = openSpare();
    return fd >= 0;
}

void ZAVListener::reportTrouble(const char *why, int error)
{
    // Said once until a connection is accepted again: a flood adds no line per connection.
    if (m_troubled)
        return;
    m_troubled = true;
    qWarning().noquote() << QStringLiteral("Local service %1: %2; still listening")
                                .arg(QLatin1String(why), reason(error));
}

bool ZAVListener::fail(const QString &what, int error)
{
    m_error = what + QStringLiteral(": ") + reason(error);
    return false;
}
