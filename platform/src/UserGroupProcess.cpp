/*
 * Runs children with the real group only, so that a group this process holds through its effective
 * or saved id does not pass to them. Ordinary starts drop it in setupChildProcess(), between fork
 * and exec. Detached starts use QProcess unless a granted group is held; then forkDetached() forks
 * twice itself and learns through two pipes the child's pid and whether exec worked.
 */
#include "platform/UserGroupProcess.h"

#include "platform/HardenedRuntime.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace Platform {

namespace {

// Async-signal-safe: runs in a forked child of a possibly threaded parent.
bool takeRealGroup()
{
    gid_t real, effective, saved;
    if (::getresgid(&real, &effective, &saved) != 0)
        return false;
    if (effective == real && saved == real)
        return true;
    // The saved id is set too, since the effective group could otherwise be switched back to it.
    return ::setresgid(real, real, real) == 0;
}

// Reads exactly `size` bytes; false at end of file or on an error.
bool readExactly(int fd, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

// Retries only when interrupted. Callers write a single int or pid, small enough for a pipe to
// take whole.
void writeExactly(int fd, const void *data, size_t size)
{
    while (::write(fd, data, size) < 0 && errno == EINTR) {
    }
}

// A null-terminated vector of pointers into `storage`.
std::vector<char *> pointers(std::vector<QByteArray> &storage)
{
    // The pointers hold only while `storage` lives and its items are left unchanged.
    std::vector<char *> list;
    for (QByteArray &item : storage)
        list.push_back(item.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

void UserGroupProcess::setupChildProcess()
{
    // Exiting here keeps the program from running at all with the extra group.
    if (!takeRealGroup())
        ::_exit(127);
}

bool UserGroupProcess::startDetached(qint64 *pid)
{
    if (!holdsGrantedGroup())
        return QProcess::startDetached(pid);
    return forkDetached(pid);
}

bool UserGroupProcess::forkDetached(qint64 *pid)
{
    // Everything the child needs is made before the fork: after it only async-signal-safe calls.
    QString path = program();
    if (!path.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(path);
    if (path.isEmpty()) {
        setErrorString(QStringLiteral("program not found"));
        return false;
    }
    std::vector<QByteArray> argumentBytes{QFile::encodeName(path)};
    for (const QString &argument : arguments())
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv = pointers(argumentBytes);

    std::vector<QByteArray> environmentBytes;
    for (const QString &entry : processEnvironment().toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> envp = pointers(environmentBytes);
    // An environment never set is the caller's, as QProcess has it.
    char **childEnvironment = processEnvironment().isEmpty() ? environ : envp.data();
    const QByteArray folder = QFile::encodeName(workingDirectory());

    // One pipe carries the detached child's pid from the middle child, the other the errno of a
    // failed exec (closed unread on success).
    int pidPipe[2];
    int execPipe[2];
    if (::pipe2(pidPipe, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        ::close(pidPipe[0]);
        ::close(pidPipe[1]);
        return false;
    }

    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(pidPipe[0]);
        ::close(execPipe[0]);
        ::setsid();
        // The second fork lets the middle process exit at once. The child is then adopted by
        // another process, so this one never has to reap it.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pidPipe[1]);
            // An ignored signal stays ignored across execve, so SIGPIPE is put back to its default
            // for the new program.
            struct sigaction defaultAction = {};
            defaultAction.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &defaultAction, nullptr);
            if (takeRealGroup() && (folder.isEmpty() || ::chdir(folder.constData()) == 0))
                ::execve(argv[0], argv.data(), childEnvironment);
            // Reached when dropping the group, changing folder or execve failed. The value sent
            // must not be 0.
            const int error = errno ? errno : EPERM;
            writeExactly(execPipe[1], &error, sizeof error);
            ::_exit(127);
        }
        writeExactly(pidPipe[1], &child, sizeof child);
        ::_exit(child < 0 ? 1 : 0);
    }
    ::close(pidPipe[1]);
    ::close(execPipe[1]);
    // The middle process exits right after its second fork, so this wait is short and leaves no
    // zombie.
    if (middle > 0)
        while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }

    pid_t child = -1;
    const bool forked = middle > 0 && readExactly(pidPipe[0], &child, sizeof child) && child > 0;
    int execError = 0;
    // Success shows as end of file: a working execve closes the last write end through O_CLOEXEC,
    // and nothing is read. Four bytes arriving mean failure and hold its errno. This process must
    // have closed its own write end first, or the read would never end.
    const bool failed = !forked || readExactly(execPipe[0], &execError, sizeof execError);
    ::close(pidPipe[0]);
    ::close(execPipe[0]);
    if (failed) {
        setErrorString(forked ? QString::fromLocal8Bit(::strerror(execError))
                              : QStringLiteral("could not fork"));
        return false;
    }
    if (pid)
        *pid = child;
    return true;
}

} // namespace Platform
