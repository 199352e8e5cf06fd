// ntfsservice's uninstall: removes the product's files and launchd jobs, then ends the client
// and finally the service itself.
#include "ntfsservice.h"

#include "DeviceToolOutput.h"
#include "platform/Platform.h"
#include "platform/ProcessInfo.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <unistd.h>

namespace {

const char kOwnJob[] = "/Library/LaunchDaemons/com.tallowmere.d.plist";
// Where the own job file waits for its unload, out of the folder launchd loads at boot.
const char kOwnJobParked[] = "/tmp/com.tallowmere.d.plist";

// Runs the tool until it ends; false (with the reason logged) when it failed.
bool runStep(const QString &tool, const QStringList &arguments, const char *failure, const QString &subject)
{
    const Platform::ToolResult result = Platform::ToolRunner::run(tool, arguments, -1);
    if (result.ok())
        return true;
    qWarning() << failure << subject << QString::fromUtf8(result.standardError);
    return false;
}

void removePath(const QString &path, bool directory)
{
    runStep(QStringLiteral("/bin/rm"), {directory ? QStringLiteral("-rf") : QStringLiteral("-f"), path},
            "delete failure:", path);
}

// The path as a pattern of pgrep's extended regular expressions that matches only itself.
QString literalPattern(const QString &path)
{
    QString pattern;
    for (const QChar c : path) {
        if (QStringLiteral("\\^$.[]|()?*+{}").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

void unloadJob(const QString &path)
{
    runStep(QStringLiteral("/bin/launchctl"), {QStringLiteral("unload"), QStringLiteral("-F"), path},
            "unload failure:", path);
}

} // namespace

void ntfsservice::runUninstall()
{
    for (const QString &path : {QStringLiteral("/Applications/BrindlemoorNTFS.app"), m_strInstallDir,
                                QStringLiteral("/var/root/Library/Application Support/BrindlemoorNTFS.d")})
        removePath(path, true);

    // The other jobs and the file-system bundle go first: unloading the service's own job ends
    // this process on macOS, so that comes last.
    for (const QString &job : {QStringLiteral("/Library/LaunchDaemons/com.tallowmere.kext.plist"),
                               QStringLiteral("/Library/LaunchAgents/com.tallowmere.ui.plist")}) {
        unloadJob(job);
        removePath(job, false);
    }
    const QString bundle = QStringLiteral("/Library/Filesystems/qxfs_ntfs.fs");
    unloadJob(bundle);
    removePath(bundle, true);

    endProductProcesses(QStringLiteral("/Applications/BrindlemoorNTFS.app/Contents/MacOS/") + m_strAppName);

    // The own job file leaves the launchd folder before the unload, so that nothing loads the job
    // again at the next start even when the unload ends this process at once.
    QString ownJob = QString::fromLatin1(kOwnJob);
    if (QFileInfo::exists(Platform::path(ownJob))) {
        QFile::remove(Platform::path(QString::fromLatin1(kOwnJobParked)));
        if (QFile::rename(Platform::path(ownJob), Platform::path(QString::fromLatin1(kOwnJobParked))))
            ownJob = QString::fromLatin1(kOwnJobParked);
    }
    unloadJob(ownJob);
    removePath(ownJob, false);
    endProductProcesses(m_strInstallDir + m_strAppName + QStringLiteral(".d"));
}

void ntfsservice::endProductProcesses(const QString &executable)
{
    // By the executable's path in the command line: macOS keeps a process name of at most 16
    // characters, which "BrindlemoorNTFS.d" exceeds, so a search by name never finds the service.
    const Platform::ToolResult found = Platform::ToolRunner::run(
        QStringLiteral("/usr/bin/pgrep"), {QStringLiteral("-f"), literalPattern(executable)}, -1);
    if (!found.started) {
        qWarning() << "kill progress failure:" << QFileInfo(executable).fileName() << found.errorText;
        return;
    }
    // Only the product's own programs are ended, never another program whose command line merely
    // mentions the path: the system says which executable each one runs.
    const qint64 self = ::getpid();
    bool endSelf = false;
    for (const QString &line : toolTextUpToZero(found.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qint64 pid = line.trimmed().toLongLong();
        if (pid <= 0 || Platform::processExecutable(pid) != executable)
            continue;
        if (pid == self)
            endSelf = true;
        else
            ::kill(pid_t(pid), SIGTERM);
    }
    if (endSelf)
        ::kill(pid_t(self), SIGTERM);
}
