// Process executables on the simulated Mac: /proc/PID/exe, mapped back to the macOS path.
#include "platform/ProcessInfo.h"

#include "platform/Platform.h"

#include <QFile>

namespace Platform {

QString processExecutable(qint64 pid)
{
    if (pid <= 0)
        return QString();
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QLatin1String removed(" (deleted)");
    if (exe.endsWith(removed))
        exe.chop(removed.size());
    return exe.isEmpty() ? QString() : macPath(exe);
}

} // namespace Platform
