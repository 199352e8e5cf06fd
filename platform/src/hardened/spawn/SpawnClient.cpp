// Asks the spawner for a child, from a forked QProcess child or for a detached start.
#include "hardened/spawn/SpawnClient.h"

#include "hardened/filter/ExecFilter.h"
#include "hardened/spawn/SocketIo.h"
#include "hardened/spawn/SpawnReply.h"
#include "hardened/spawn/SpawnRequest.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform {

namespace {

int g_channel = -1;

// The program a forked child stands for, once it runs.
volatile sig_atomic_t g_program = 0;

// What a parent sends to end or steer its child (QProcess::terminate among them) reaches the
// program itself.
constexpr int kForwardedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};

void forward(int signal)
{
    if (g_program > 0)
        ::kill(pid_t(g_program), signal);
}

sigset_t forwardedSignals()
{
    sigset_t forwarded;
    ::sigemptyset(&forwarded);
    for (int signal : kForwardedSignals)
        ::sigaddset(&forwarded, signal);
    return forwarded;
}

// From here on they reach the program; any that came while held follow now.
void forwardSignals()
{
    struct sigaction action = {};
    action.sa_handler = forward;
    action.sa_flags = SA_RESTART;
    for (int signal : kForwardedSignals)
        ::sigaction(signal, &action, nullptr);
    const sigset_t forwarded = forwardedSignals();
    ::sigprocmask(SIG_UNBLOCK, &forwarded, nullptr);
}

// Ends this process the way the program ended: its exit code, or its signal (without a core).
[[noreturn]] void endAs(int status)
{
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        ::sigaction(signal, &fallback, nullptr);
        sigset_t only;
        ::sigemptyset(&only);
        ::sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::kill(::getpid(), signal);
        ::_exit(128 + signal);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// Sends the request with this process's standard channels and the folder; the first answer
// (started or failed) comes back, and the socket the rest comes on.
SpawnReply ask(const SpawnRequest &request, int workingDirectory, int socketFlags, int *replySocket)
{
    SpawnReply answer;
    answer.kind = SpawnReply::Failed;
    answer.value = ECHILD;
    *replySocket = -1;
    int ends[2];
    if (workingDirectory < 0 || ::socketpair(AF_UNIX, SOCK_STREAM | socketFlags, 0, ends) != 0) {
        answer.value = errno;
        return answer;
    }
    const char byte = 0;
    const int descriptors[SpawnRequest::DescriptorCount] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO,
                                                            workingDirectory};
    const bool sent = SocketIo::sendWithDescriptors(g_channel, &byte, 1, &ends[1], 1);
    ::close(ends[1]);
    if (!sent || !request.send(ends[0], descriptors) || !answer.receive(ends[0])) {
        answer.kind = SpawnReply::Failed;
        answer.value = ECHILD;
    }
    *replySocket = ends[0];
    return answer;
}

} // namespace

void SpawnClient::setChannel(int channel)
{
    g_channel = channel;
}

bool SpawnClient::active()
{
    return g_channel >= 0;
}

void SpawnClient::runInChild(const SpawnRequest &request)
{
    // Held until the program's pid is known, so a terminate sent meanwhile is not lost.
    const sigset_t forwarded = forwardedSignals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &forwarded, &before);
    // QProcess has set up the folder already.
    const int folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    int replySocket;
    const SpawnReply started = ask(request, folder, 0, &replySocket);
    ::close(folder);
    if (started.kind != SpawnReply::Started) {
        ::close(replySocket);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        if (!ExecFilter::install(started.value, false))
            ::_exit(127);
        return;
    }
    g_program = started.value;
    forwardSignals();
    // Only the reply socket stays open: the standard channels are the program's now, and closing
    // QProcess's start-up pipe (close-on-exec, as an exec would) tells QProcess it started.
    ::close_range(0, unsigned(replySocket) - 1, 0);
    ::close_range(unsigned(replySocket) + 1, ~0u, 0);
    SpawnReply ended;
    if (!ended.receive(replySocket) || ended.kind != SpawnReply::Ended)
        ::_exit(127);
    endAs(ended.value);
}

bool SpawnClient::startDetached(const SpawnRequest &request, const QString &workingDirectory, qint64 *pid)
{
    const QByteArray folderName = workingDirectory.isEmpty() ? QByteArray(".") : QFile::encodeName(workingDirectory);
    const int folder = ::open(folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int replySocket;
    const SpawnReply started = ask(request, folder, SOCK_CLOEXEC, &replySocket);
    const int error = started.value;
    if (folder >= 0)
        ::close(folder);
    if (replySocket >= 0)
        ::close(replySocket);
    if (started.kind != SpawnReply::Started) {
        errno = error;
        return false;
    }
    if (pid)
        *pid = started.value;
    return true;
}

} // namespace Platform
