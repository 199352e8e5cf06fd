// Resident memory of a process, as the benchmarks print it.
#pragma once

#include <QFile>
#include <QString>

// A field of the process's status in /proc in KiB ("VmRSS:"), for this process when `pid` is 0;
// -1 when unknown.
inline qint64 statusKiB(qint64 pid, const QByteArray &field)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The process's resident set in KiB (this process when `pid` is 0); -1 when unknown.
inline qint64 residentKiB(qint64 pid = 0)
{
    return statusKiB(pid, "VmRSS:");
}

// The most the process's resident set has been in KiB, its high-water mark; -1 when unknown.
inline qint64 peakResidentKiB(qint64 pid = 0)
{
    return statusKiB(pid, "VmHWM:");
}
