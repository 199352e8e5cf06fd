/*
 * Takes an exclusive flock on a file and keeps its descriptor open for as long as the object
 * lives. The lock, not the file's existence, marks a running instance, so a leftover file does no
 * harm.
 */
#include "SingleInstanceLock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstanceLock::Result SingleInstanceLock::acquire(const QString &path)
{
    // O_NOFOLLOW refuses a symbolic link as the last path component; O_CLOEXEC keeps started
    // programs from holding the lock open.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return HeldElsewhere;
        m_error = QString::fromLocal8Bit(std::strerror(error));
        return Unavailable;
    }
    m_fd = fd;
    return Acquired;
}
