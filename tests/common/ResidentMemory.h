// Resident memory of a process, as the benchmarks print it.
#pragma once

#include <QFile>
#include <QString>

// The process's resident set in KiB from /proc (this process when `pid` is 0); -1 when unknown.
inline qint64 residentKiB(qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
