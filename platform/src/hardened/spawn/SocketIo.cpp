// Reads, writes and descriptor passing on the spawner's sockets, safe in a forked child.
#include "hardened/spawn/SocketIo.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

// Room for the most descriptors one message carries.
constexpr size_t kMostDescriptors = 8;

} // namespace

bool SocketIo::writeAll(int socket, const void *data, size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    // send may take only part of the bytes, so each pass moves on by what went out. An interrupted
    // call is repeated with nothing advanced.
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= size_t(sent);
    }
    return true;
}

bool SocketIo::readAll(int socket, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the other end closed. Bytes read before that stay in `data`, so after false
        // its contents are incomplete.
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool SocketIo::sendWithDescriptors(int socket, const void *data, size_t size, const int *descriptors,
                                   size_t count)
{
    // The control buffer has room for kMostDescriptors, and a stream socket carries descriptors
    // only along with at least one byte of data.
    if (count > kMostDescriptors || size == 0)
        return false;
    alignas(cmsghdr) char control[CMSG_SPACE(kMostDescriptors * sizeof(int))] = {};
    iovec part = {const_cast<void *>(data), size};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    // Only the part in use is announced, not the whole buffer: for one descriptor on 64-bit Linux
    // that is 24 bytes, with a cmsg_len of 20.
    message.msg_controllen = CMSG_SPACE(count * sizeof(int));
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(count * sizeof(int));
    std::memcpy(CMSG_DATA(header), descriptors, count * sizeof(int));
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // The descriptors go with the first byte; the rest follows as plain data.
    return sent > 0 && writeAll(socket, static_cast<const char *>(data) + sent, size - size_t(sent));
}

SocketIo::Received SocketIo::receiveWithDescriptors(int socket, void *data, size_t size, int *descriptors,
                                                   size_t count)
{
    // Set before the first return, so a caller finds -1 and no stale number on every failure.
    for (size_t index = 0; index < count; ++index)
        descriptors[index] = -1;
    if (count > kMostDescriptors || size == 0)
        return Received::Broken;
    // The zeros matter when recvmsg fails: msg_controllen then keeps its full size, and the loop
    // below meets a header of level 0 and length 0, skips it and stops.
    alignas(cmsghdr) char control[CMSG_SPACE(kMostDescriptors * sizeof(int))] = {};
    iovec part = {data, size};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);

    size_t received = 0;
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        // The length counts the header too: on 64-bit Linux, four descriptors give 32 - 16 = 16
        // bytes, so 16 / 4 = 4.
        const size_t inHeader = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t index = 0; index < inHeader; ++index) {
            int descriptor;
            std::memcpy(&descriptor, CMSG_DATA(header) + index * sizeof(int), sizeof descriptor);
            // A surplus descriptor is closed here but still counted. With `count` 1 and two
            // received, `received` ends at 2, the message is rejected and the stored one is closed
            // below.
            if (received < count)
                descriptors[received] = descriptor;
            else
                ::close(descriptor);
            ++received;
        }
    }
    // MSG_CTRUNC means control data was cut off for lack of room. The rest of the data is read
    // only once the descriptors match.
    const bool complete = got > 0 && received == count && !(message.msg_flags & MSG_CTRUNC)
                          && readAll(socket, static_cast<char *>(data) + got, size - size_t(got));
    if (complete)
        return Received::Complete;
    for (size_t index = 0; index < count; ++index) {
        if (descriptors[index] >= 0)
            ::close(descriptors[index]);
        descriptors[index] = -1;
    }
    return got <= 0 ? Received::Ended : Received::Broken;
}

} // namespace Platform
