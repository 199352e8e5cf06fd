// The spawner process: it starts a set-group-ID program's children with the user's own group.
#include "hardened/spawn/Spawner.h"

#include "hardened/spawn/SocketIo.h"
#include "hardened/spawn/SpawnReply.h"
#include "hardened/spawn/SpawnRequest.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Moves a descriptor above 0, 1 and 2, where a child's set-up puts its standard channels.
int aboveStandard(int descriptor)
{
    if (descriptor > STDERR_FILENO)
        return descriptor;
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(descriptor);
    return moved;
}

bool giveUpGroup()
{
    const gid_t real = ::getgid();
    gid_t now[3];
    return ::setresgid(real, real, real) == 0 && ::getresgid(&now[0], &now[1], &now[2]) == 0
           && now[0] == real && now[1] == real && now[2] == real;
}

void reply(int socket, SpawnReply::Kind kind, int value)
{
    SpawnReply answer;
    answer.kind = kind;
    answer.value = value;
    answer.send(socket);
}

void endProgram(pid_t program)
{
    ::kill(program, SIGKILL);
    while (::waitpid(program, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int Spawner::start()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    ends[0] = aboveStandard(ends[0]);
    ends[1] = aboveStandard(ends[1]);
    const pid_t spawner = ends[0] < 0 || ends[1] < 0 ? -1 : ::fork();
    if (spawner == 0) {
        ::close(ends[0]);
        serve(ends[1]);
    }
    ::close(ends[1]);
    char ready = 0;
    ssize_t got = -1;
    if (spawner > 0) {
        do {
            got = ::recv(ends[0], &ready, 1, 0);
        } while (got < 0 && errno == EINTR);
    }
    if (got != 1) {
        ::close(ends[0]);
        if (spawner > 0)
            ::waitpid(spawner, nullptr, 0);
        return -1;
    }
    return ends[0];
}

void Spawner::serve(int channel)
{
    // Nothing of the program's stays open here but the channel and standard error; input and
    // output go to /dev/null.
    ::close_range(STDERR_FILENO + 1, unsigned(channel) - 1, 0);
    ::close_range(unsigned(channel) + 1, ~0u, 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || !giveUpGroup())
        ::_exit(1);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    if (::fcntl(STDERR_FILENO, F_GETFD) < 0)
        ::dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO)
        ::close(null);
    // Told apart from the program in ps and pgrep.
    ::prctl(PR_SET_NAME, "spawner", 0, 0, 0);
    const char ready = 1;
    if (!SocketIo::writeAll(channel, &ready, 1))
        ::_exit(1);

    // The helpers are reaped by the kernel.
    ::signal(SIGCHLD, SIG_IGN);
    for (;;) {
        char byte;
        int replySocket;
        const SocketIo::Received received = SocketIo::receiveWithDescriptors(channel, &byte, 1, &replySocket, 1);
        if (received == SocketIo::Received::Ended)
            ::_exit(0);
        if (received != SocketIo::Received::Complete)
            continue;
        if (::fork() == 0) {
            ::close(channel);
            handle(replySocket);
        }
        ::close(replySocket);
    }
}

void Spawner::handle(int replySocket)
{
    ::signal(SIGCHLD, SIG_DFL);
    SpawnRequest request;
    int descriptors[SpawnRequest::DescriptorCount];
    if (!SpawnRequest::receive(replySocket, &request, descriptors))
        ::_exit(1);
    std::vector<char *> argv = request.argv();
    std::vector<char *> envp = request.envp();

    // Closed unread when the exec succeeds; carries its errno when it fails.
    int result[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, result) != 0) {
        reply(replySocket, SpawnReply::Failed, errno);
        ::_exit(0);
    }
    const pid_t program = ::fork();
    if (program == 0) {
        if (request.detached())
            ::setsid();
        for (int channel : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(descriptors[channel], channel);
        if (::fchdir(descriptors[SpawnRequest::WorkingDirectory]) == 0) {
            // The spawner ignores SIGCHLD for its helpers; the program starts as any other would.
            ::signal(SIGCHLD, SIG_DFL);
            ::signal(SIGPIPE, SIG_DFL);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execve(request.program(), argv.data(), envp.data());
        }
        const int error = errno;
        SocketIo::writeAll(result[1], &error, sizeof error);
        ::_exit(127);
    }
    int error = program < 0 ? errno : 0;
    ::close(result[1]);
    for (int descriptor : descriptors)
        ::close(descriptor);
    if (program > 0 && SocketIo::readAll(result[0], &error, sizeof error))
        ::waitpid(program, nullptr, 0);
    if (error != 0) {
        reply(replySocket, SpawnReply::Failed, error);
        ::_exit(0);
    }
    if (request.detached()) {
        reply(replySocket, SpawnReply::Started, program);
        ::_exit(0);
    }

    const int programEnd = int(::syscall(SYS_pidfd_open, program, 0));
    if (programEnd < 0) {
        error = errno;
        endProgram(program);
        reply(replySocket, SpawnReply::Failed, error);
        ::_exit(0);
    }
    reply(replySocket, SpawnReply::Started, program);
    // The asking side sends nothing more: its socket turning readable means it has gone.
    pollfd watched[2] = {{programEnd, POLLIN, 0}, {replySocket, POLLIN, 0}};
    while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
    }
    if (watched[0].revents == 0) {
        endProgram(program);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    reply(replySocket, SpawnReply::Ended, status);
    ::_exit(0);
}

} // namespace Platform
