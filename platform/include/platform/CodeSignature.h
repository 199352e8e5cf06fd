#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

// Whose code is at the other end of a local socket, as the kernel vouches for it, never as the
// peer says or looks. On macOS that is the audit token of each message and the code signature of
// the process it names, under the hardened runtime. On the simulated Mac the installed client is
// set-group-ID to the product group: only a process that runs that file holds the group, and the
// kernel names the group of the process that connected and of the writer of every chunk.
// PeerIdentity.md says what this guarantees and what it does not.
namespace Platform {

// The sender of bytes on a local socket, as the kernel names it.
struct SocketSender
{
    qint64 pid = 0; // 0 when the kernel named no sender
    qint64 uid = -1;
    qint64 gid = -1;
};

// The product's signing identity: the product group, looked up by name when made.
class CodeSignature
{
public:
    CodeSignature();

    // The group's name, set when the product is built.
    static QString identity();
    // False when the group does not exist: then nothing is signed.
    bool known() const { return m_gid >= 0; }
    qint64 gid() const { return m_gid; }
    // Whether the sender runs the product's client.
    bool signs(const SocketSender &sender) const { return known() && sender.gid == m_gid; }

private:
    qint64 m_gid = -1;
};

// The process that connected to the socket, as the kernel took it at connect.
SocketSender connectingSender(int descriptor);

// Has the kernel name the sender of every chunk received on the descriptor, and on the
// connections a listening descriptor accepts from now on.
void nameSenders(int descriptor);

// Receives what has arrived without waiting, never the bytes of two senders at once, and names
// their sender. Descriptors passed along are closed. Returns as recv does.
ssize_t receiveChunk(int descriptor, char *data, size_t size, SocketSender *sender);

// Sends without waiting and without SIGPIPE, signed by the sender's code: the kernel attaches its
// credentials with its effective group, which a process can only name while it holds it. Returns
// as send does.
ssize_t sendSigned(int descriptor, const char *data, size_t size);

} // namespace Platform
