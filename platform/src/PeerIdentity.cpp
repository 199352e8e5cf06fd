#include "platform/PeerIdentity.h"

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace Platform {

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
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
    peer.trusted = true;
    return peer;
}

} // namespace Platform
