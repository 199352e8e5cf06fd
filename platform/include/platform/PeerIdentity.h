#pragma once

#include <QString>
#include <QtGlobal>

// Who is at the other end of a connected local socket, taken from the connection itself and
// never from anything the peer says. On macOS this is the audit token and the code signature.
namespace Platform {

struct PeerIdentity
{
    bool trusted = false; // the peer runs the expected installed executable
    qint64 pid = -1;
    qint64 uid = -1;
    QString executable;   // the peer's executable as the system reports it
    QString reason;       // why the peer is not trusted
};

// Checks that the peer of the connected socket runs the executable installed at the macOS path
// `macExecutable`, and that this file is owned by root and writable by nobody else.
PeerIdentity checkPeer(qintptr socketDescriptor, const QString &macExecutable);

// The same check for a process known by its id, such as the writer of bytes just received.
PeerIdentity checkProcess(qint64 pid, const QString &macExecutable);

} // namespace Platform
