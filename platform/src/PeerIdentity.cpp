#include "platform/PeerIdentity.h"

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Whether the file reads as zeros over the mapped range (a file that ends sooner reads as
// zeros beyond its end, as a mapping does).
bool onlyZeros(const QByteArray &file, quint64 offset, quint64 length)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[65536];
    bool zeros = true;
    while (zeros && length > 0) {
        const ssize_t got = ::pread(fd, block, size_t(qMin<quint64>(length, sizeof block)), off_t(offset));
        if (got < 0)
            zeros = false;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got && zeros; ++i)
            zeros = block[i] == 0;
        offset += quint64(got);
        length -= quint64(got);
    }
    ::close(fd);
    return zeros;
}

// Why the process runs code that someone other than root could have put there, or empty when it
// runs none. Every executable mapping backed by a file counts: the executable, each shared
// object, the loader's preloads and audit libraries, memfd objects and deleted files. stat()
// through /proc/PID/map_files reaches the very object the kernel maps, whatever its path says
// now. The process's own code memory is allowed: anonymous executable memory (inode 0), and a
// mapping whose file holds nothing but zeros where it is mapped, such as each memfd
// "JITCode:QtQml" that the QML engine maps privately and compiles into: what runs there was
// written by code already running in the process, as in anonymous memory. A library holds its
// code in its file, also one preloaded from a memfd.
QString foreignCode(qint64 pid)
{
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    QFile maps(QString::fromLatin1(proc + "/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QStringLiteral("peer mappings unreadable: ") + maps.errorString();
    QSet<QByteArray> judged; // device and inode of root's files, mapped in several pieces
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // "start-end perms offset major:minor inode   path"
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || fields[1].size() < 3 || fields[1][2] != 'x')
            continue;
        if (fields[4].toULongLong() == 0)
            continue;
        const QByteArray file = fields[3] + ' ' + fields[4];
        if (judged.contains(file))
            continue;
        const QString path = QString::fromLocal8Bit(
            line.mid(fields[0].size() + fields[1].size() + fields[2].size() + file.size() + 3).trimmed());
        const QList<QByteArray> range = fields[0].split('-');
        bool startOk = false, endOk = false;
        const quint64 start = range.value(0).toULongLong(&startOk, 16);
        const quint64 end = range.value(1).toULongLong(&endOk, 16);
        if (!startOk || !endOk)
            return QStringLiteral("peer mappings unreadable: ") + QString::fromLatin1(line);
        const QByteArray link = proc + "/map_files/" + QByteArray::number(start, 16) + '-'
                                + QByteArray::number(end, 16);
        struct stat mapped {};
        if (stat(link.constData(), &mapped) != 0)
            return QStringLiteral("peer code unreadable: %1: %2").arg(path, errnoText());
        if (mapped.st_uid == 0 && !(mapped.st_mode & (S_IWGRP | S_IWOTH))) {
            judged.insert(file);
            continue;
        }
        if (onlyZeros(link, fields[2].toULongLong(nullptr, 16), end - start))
            continue;
        if (mapped.st_uid != 0)
            return QStringLiteral("peer runs code from a file not owned by root: ") + path;
        return QStringLiteral("peer runs code from a file writable by group or others: ") + path;
    }
    return QString();
}

} // namespace

PeerIdentity checkPeer(qintptr socketDescriptor, const QString &macExecutable)
{
    PeerIdentity peer;
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        peer.reason = QStringLiteral("no peer credentials: ") + errnoText();
        return peer;
    }
    PeerIdentity checked = checkProcess(credentials.pid, macExecutable);
    checked.uid = credentials.uid;
    return checked;
}

PeerIdentity checkProcess(qint64 pid, const QString &macExecutable)
{
    PeerIdentity peer;
    peer.pid = pid;
    if (pid <= 0) {
        peer.reason = QStringLiteral("peer process unknown");
        return peer;
    }

    // /proc/PID/exe names the file the process runs, and stat() through it reaches that very
    // file even when its path has been replaced since.
    const QByteArray procExe = "/proc/" + QByteArray::number(pid) + "/exe";
    peer.executable = QFile::symLinkTarget(QString::fromLatin1(procExe));
    struct stat running {};
    if (stat(procExe.constData(), &running) != 0) {
        peer.reason = QStringLiteral("peer executable unreadable: ") + errnoText();
        return peer;
    }

    const QString installed = QFileInfo(Platform::path(macExecutable)).canonicalFilePath();
    struct stat expected {};
    if (installed.isEmpty() || stat(QFile::encodeName(installed).constData(), &expected) != 0) {
        peer.reason = QStringLiteral("installed executable missing");
        return peer;
    }
    if (peer.executable != installed || running.st_dev != expected.st_dev
        || running.st_ino != expected.st_ino) {
        peer.reason = QStringLiteral("peer runs another executable");
        return peer;
    }
    if (running.st_uid != 0) {
        peer.reason = QStringLiteral("installed executable not owned by root");
        return peer;
    }
    if (running.st_mode & (S_IWGRP | S_IWOTH)) {
        peer.reason = QStringLiteral("installed executable writable by group or others");
        return peer;
    }
    peer.reason = foreignCode(pid);
    if (!peer.reason.isEmpty())
        return peer;
    peer.trusted = true;
    return peer;
}

} // namespace Platform
