// Code signatures on the simulated Mac: the product group in the kernel's credentials.
#include "platform/CodeSignature.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

CodeSignature::CodeSignature()
{
    if (const struct group *group = ::getgrnam(BM_PRODUCT_GROUP))
        m_gid = group->gr_gid;
}

QString CodeSignature::identity()
{
    return QString::fromLatin1(BM_PRODUCT_GROUP);
}

SocketSender connectingSender(int descriptor)
{
    SocketSender sender;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0) {
        sender.pid = credentials.pid;
        sender.uid = credentials.uid;
        sender.gid = credentials.gid;
    }
    return sender;
}

void nameSenders(int descriptor)
{
    const int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
}

ssize_t receiveChunk(int descriptor, char *data, size_t size, SocketSender *sender)
{
    union {
        char space[CMSG_SPACE(sizeof(struct ucred)) + CMSG_SPACE(16 * sizeof(int))];
        struct cmsghdr align;
    } control;
    struct iovec vector { data, size };
    struct msghdr message {};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control.space;
    message.msg_controllen = sizeof control.space;
    // With senders named, one receive never joins the bytes of two of them.
    const ssize_t got = ::recvmsg(descriptor, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    *sender = SocketSender();
    if (got <= 0)
        return got;
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET)
            continue;
        if (header->cmsg_type == SCM_CREDENTIALS) {
            struct ucred credentials {};
            std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
            sender->pid = credentials.pid;
            sender->uid = credentials.uid;
            sender->gid = credentials.gid;
        } else if (header->cmsg_type == SCM_RIGHTS) {
            // Descriptors are nothing a client sends; do not keep them open.
            const int count = int((header->cmsg_len - CMSG_LEN(0)) / sizeof(int));
            for (int i = 0; i < count; ++i) {
                int passed;
                std::memcpy(&passed, CMSG_DATA(header) + i * sizeof(int), sizeof passed);
                ::close(passed);
            }
        }
    }
    return got;
}

ssize_t sendSigned(int descriptor, const char *data, size_t size)
{
    // Left to itself the kernel names the real group, which in a set-group-ID program is the
    // user's; the effective group is the one the installed client's file gives.
    struct ucred credentials {};
    credentials.pid = ::getpid();
    credentials.uid = ::getuid();
    credentials.gid = ::getegid();
    union {
        char space[CMSG_SPACE(sizeof credentials)];
        struct cmsghdr align;
    } control {};
    struct iovec vector { const_cast<char *>(data), size };
    struct msghdr message {};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control.space;
    message.msg_controllen = sizeof control.space;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_CREDENTIALS;
    header->cmsg_len = CMSG_LEN(sizeof credentials);
    std::memcpy(CMSG_DATA(header), &credentials, sizeof credentials);
    ssize_t sent;
    do
        sent = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

} // namespace Platform
