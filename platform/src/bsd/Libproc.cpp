// libproc over Linux's /proc: the process ids are its numeric entries, and /proc/PID/exe is the
// file the kernel runs for the process, given back in the simulated Mac's form.
#include <libproc.h>

#include "bsd/SimPaths.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The pid an entry of /proc names, or 0 for every other entry.
int pidOf(const char *name)
{
    long pid = 0;
    for (const char *c = name; *c; ++c) {
        if (*c < '0' || *c > '9' || pid > INT_MAX / 10)
            return 0;
        pid = pid * 10 + (*c - '0');
    }
    return pid <= INT_MAX ? int(pid) : 0;
}

// The kernel marks the link of an executable removed since it started with this suffix; a file
// really named so is the one the process runs.
std::string withoutRemovedMark(const std::string &link, const std::string &procExe)
{
    static const std::string mark = " (deleted)";
    if (link.size() <= mark.size() || link.compare(link.size() - mark.size(), mark.size(), mark) != 0)
        return link;
    struct stat running {}, named {};
    if (::stat(procExe.c_str(), &running) == 0 && ::stat(link.c_str(), &named) == 0
        && running.st_dev == named.st_dev && running.st_ino == named.st_ino)
        return link;
    return link.substr(0, link.size() - mark.size());
}

} // namespace

extern "C" int proc_listallpids(void *buffer, int buffersize)
{
    if (buffer && buffersize < 0) {
        errno = EINVAL;
        return -1;
    }
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return -1;
    const size_t room = buffer ? size_t(buffersize) / sizeof(int) : 0;
    int *pids = static_cast<int *>(buffer);
    size_t count = 0;
    errno = 0;
    while (const dirent *entry = ::readdir(proc)) {
        const int pid = pidOf(entry->d_name);
        if (pid <= 0)
            continue;
        if (buffer && count == room)
            break;
        if (buffer)
            pids[count] = pid;
        ++count;
    }
    const int error = errno;
    ::closedir(proc);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return int(count);
}

extern "C" int proc_pidpath(int pid, void *buffer, uint32_t buffersize)
{
    if (buffersize < PROC_PIDPATHINFO_SIZE) {
        errno = ENOMEM;
        return 0;
    }
    if (buffersize > PROC_PIDPATHINFO_MAXSIZE) {
        errno = EOVERFLOW;
        return 0;
    }
    if (pid <= 0) {
        errno = ESRCH;
        return 0;
    }
    const std::string procExe = "/proc/" + std::to_string(pid) + "/exe";
    char link[PATH_MAX + 16];
    const ssize_t length = ::readlink(procExe.c_str(), link, sizeof link);
    if (length <= 0 || size_t(length) >= sizeof link) {
        // No such process, or one without an executable (a kernel thread, a zombie).
        errno = length < 0 && (errno == EACCES || errno == EPERM) ? EPERM : ESRCH;
        return 0;
    }
    const std::string host = withoutRemovedMark(std::string(link, size_t(length)), procExe);
    const QString hostPath = QFile::decodeName(QByteArray::fromStdString(host));
    const QByteArray path = QFile::encodeName(bmbsd::macFormOfHostPath(hostPath).value_or(hostPath));
    if (size_t(path.size()) >= buffersize) {
        errno = ENAMETOOLONG;
        return 0;
    }
    std::memcpy(buffer, path.constData(), size_t(path.size()) + 1);
    return path.size();
}
