#pragma once

#include "platform/PeerIdentity.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Platform {

// One process judged by checkProcess, and its verdict kept while it stays the process that was
// judged, running the code that was judged: a writer is judged once, not on every chunk it sends.
// The process is held by an open descriptor of its /proc entry, which a later process with the
// same id never answers; a change of its address space (an exec, a library loaded later) has
// it judged afresh.
class JudgedProcess
{
public:
    // Judges nothing: no process, never trusted.
    JudgedProcess() = default;
    // Judges the process now.
    JudgedProcess(qint64 pid, const QString &macExecutable);
    // Judges the peer of a connected socket now, by its connect-time credentials.
    static JudgedProcess peerOf(qintptr socketDescriptor, const QString &macExecutable);

    ~JudgedProcess();
    JudgedProcess(JudgedProcess &&other) noexcept;
    JudgedProcess &operator=(JudgedProcess &&other) noexcept;
    JudgedProcess(const JudgedProcess &) = delete;
    JudgedProcess &operator=(const JudgedProcess &) = delete;

    qint64 pid() const { return m_identity.pid; }

    // The verdict as it stands now: kept while the address space looks as it did when judged,
    // made afresh when it changed. A process that has ended keeps its last verdict (its bytes
    // were written as the process judged), unless its id now names another process, which is
    // then judged in its place.
    const PeerIdentity &verdict();

    // The verdict as last made, without looking at the process.
    const PeerIdentity &identity() const { return m_identity; }

private:
    void judge();
    // The size of the address space and of the executable's code, as the held entry reports
    // them; empty once the process has ended.
    QByteArray layout() const;

    int m_entry = -1; // /proc/PID/statm of the judged process
    QByteArray m_layout;
    QString m_macExecutable;
    PeerIdentity m_identity;
};

} // namespace Platform
