// Header-only: the network sockets and device nodes a process holds open, as the kernel lists them
// in /proc, for the tests that check what a client listens on or reads input from.
#pragma once

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <unistd.h>

namespace ProcessSockets {

// What each of the process's descriptors names ("socket:[123]", "/dev/input/event0", ...); nothing
// when the process is gone.
inline QStringList openFiles(qint64 pid)
{
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    QStringList targets;
    for (const QString &fd : QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(folder + QLatin1Char('/') + fd).constData(), target, sizeof target);
        if (length > 0)
            targets << QString::fromLocal8Bit(target, int(length));
    }
    return targets;
}

// The process's TCP and UDP sockets over IPv4 and IPv6, one a line: "tcp6 local-address:port
// state" as /proc/net writes them (hexadecimal; state 0A is listening).
inline QStringList inetSockets(qint64 pid)
{
    QSet<QByteArray> inodes;
    for (const QString &target : openFiles(pid)) {
        if (target.startsWith(QLatin1String("socket:[")))
            inodes.insert(target.mid(8, target.size() - 9).toLatin1());
    }
    QStringList sockets;
    for (const char *protocol : {"tcp", "tcp6", "udp", "udp6"}) {
        QFile table(QStringLiteral("/proc/%1/net/").arg(pid) + QLatin1String(protocol));
        if (!table.open(QIODevice::ReadOnly))
            continue;
        table.readLine(); // the heading
        while (!table.atEnd()) {
            const QList<QByteArray> fields = table.readLine().simplified().split(' ');
            if (fields.size() > 9 && inodes.contains(fields.at(9)))
                sockets << QStringLiteral("%1 %2 %3").arg(QLatin1String(protocol), QString::fromLatin1(fields.at(1)),
                                                          QString::fromLatin1(fields.at(3)));
        }
    }
    return sockets;
}

// The local port of a line of inetSockets().
inline int port(const QString &socket)
{
    return socket.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(':'), -1).toInt(nullptr, 16);
}

} // namespace ProcessSockets
