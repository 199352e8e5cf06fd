// Header-only: what the kernel says of a process and those below it, read from /proc, for the
// tests that check which processes a program started and with which groups.
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiMap>
#include <QStringList>

namespace ProcessTree {

// The fields of /proc/PID/stat after the name ("pid (name) state ppid ..."; the name may hold
// anything but the last ')'), or nothing when the process is gone.
inline QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// Whether the process no longer runs: gone, or a zombie waiting to be reaped.
inline bool hasEnded(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.isEmpty() || fields.first() == "Z";
}

inline qint64 parentOf(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// The processes below `pid` that still run (an ended child waiting to be reaped runs nothing).
inline QList<qint64> liveDescendants(qint64 pid)
{
    QMultiMap<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (number && !hasEnded(child))
            children.insert(parentOf(child), child);
    }
    QList<qint64> found;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        for (qint64 child : children.values(pending.takeFirst())) {
            found << child;
            pending << child;
        }
    }
    return found;
}

// The process's real, effective, saved and file-system group, from the "Gid:" line of
// /proc/PID/status; empty when it is gone.
inline QStringList groupsOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Gid:"))
            return QString::fromLatin1(line.mid(4)).simplified().split(QLatin1Char(' '));
    }
    return {};
}

} // namespace ProcessTree
