// ntfsservice's uninstall: removes the product's files and launchd jobs, then ends the client
// and finally the service itself.
#include "ntfsservice.h"

#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <libproc.h>
#include <unistd.h>
#include <vector>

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

// The ids of every running process; false when the system cannot list them.
bool runningProcesses(std::vector<int> &pids)
{
    for (;;) {
        const int count = proc_listallpids(nullptr, 0);
        if (count < 0)
            return false;
        // Room for processes started between the two calls; a full buffer may have missed some.
        pids.resize(size_t(count) + 64);
        const int listed = proc_listallpids(pids.data(), int(pids.size() * sizeof(int)));
        if (listed < 0)
            return false;
        if (size_t(listed) < pids.size()) {
            pids.resize(size_t(listed));
            return true;
        }
    }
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
    // By the executable the system runs for each process, never by a name or command line a
    // process chooses for itself: macOS keeps a name of at most 16 characters, which
    // "BrindlemoorNTFS.d" exceeds, and argv[0] is whatever the starter wrote there.
    std::vector<int> pids;
    if (!runningProcesses(pids)) {
        const int error = errno;
        qWarning() << "kill progress failure:" << QFileInfo(executable).fileName()
                   << QString::fromLocal8Bit(std::strerror(error));
        return;
    }
    const QByteArray wanted = QFile::encodeName(executable);
    const int self = int(::getpid());
    bool endSelf = false;
    char path[PROC_PIDPATHINFO_MAXSIZE];
    for (const int pid : pids) {
        if (proc_pidpath(pid, path, sizeof path) <= 0 || wanted != path)
            continue;
        if (pid == self)
            endSelf = true;
        else
            ::kill(pid_t(pid), SIGTERM);
    }
    if (endSelf)
        ::kill(pid_t(self), SIGTERM);
}
