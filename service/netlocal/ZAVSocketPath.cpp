#include "ZAVSocketPath.h"

#include "ZAVListener.h"

#include <QDebug>
#include <QFile>
#include <QRandomGenerator>
#include <mac/stdio.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Rounds of freeing the name and listening before giving up on a user who keeps taking it.
constexpr int kListenAttempts = 5;
// Fresh names tried for one thing moved aside.
constexpr int kAsideNames = 16;

bool isOwnSocket(const struct stat &found)
{
    return S_ISSOCK(found.st_mode) && found.st_uid == ::geteuid();
}

const char *kindOf(const struct stat &found)
{
    if (S_ISDIR(found.st_mode))
        return "a directory";
    if (S_ISLNK(found.st_mode))
        return "a symbolic link";
    if (S_ISREG(found.st_mode))
        return "a file";
    if (S_ISSOCK(found.st_mode))
        return "a socket";
    return "a special file";
}

QString asideName(const QString &path)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + QStringLiteral(".moved-");
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return name;
}

} // namespace

bool ZAVSocketPath::listen(ZAVListener &listener) const
{
    for (int attempt = 1;; ++attempt) {
        clear();
        if (listener.listen(m_path))
            return true;
        if (attempt == kListenAttempts || !listener.addressInUse())
            return false;
    }
}

void ZAVSocketPath::clear() const
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return;
    // In a sticky folder nobody but its owner can swap the own socket between the look and the
    // removal.
    if (isOwnSocket(found)) {
        ::unlink(path.constData());
        return;
    }
    int error = EEXIST;
    for (int i = 0; i < kAsideNames && error == EEXIST; ++i) {
        const QString aside = asideName(m_path);
        // A rename acts on the name itself, whatever it is or points to, and never replaces.
        if (renamex_np(path.constData(), QFile::encodeName(aside).constData(), RENAME_EXCL) == 0) {
            qWarning().noquote() << "Found" << kindOf(found) << "of uid" << found.st_uid << "at the socket path"
                                 << m_path << "and moved it to" << aside;
            return;
        }
        error = errno;
    }
    // Gone meanwhile is as good as moved.
    if (error != ENOENT)
        qWarning().noquote() << "Cannot move" << kindOf(found) << "of uid" << found.st_uid
                             << "away from the socket path" << m_path << ":"
                             << QString::fromLocal8Bit(std::strerror(error));
}
