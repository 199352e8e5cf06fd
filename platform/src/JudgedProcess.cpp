// A peer's verdict kept per process identity, so that the check costs one small read per chunk.
#include "platform/JudgedProcess.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// Judging reads the whole address space; a process whose layout changes meanwhile is judged
// again, a few times at most: the verdict stands on what was read, and the next look at a
// changed layout judges it once more.
constexpr int kJudgeAttempts = 3;

int openEntry(qint64 pid)
{
    if (pid <= 0)
        return -1;
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/statm";
    return ::open(path.constData(), O_RDONLY | O_CLOEXEC);
}

// "size resident shared text lib data dt" in pages: size and text. A process without an
// address space (ended, a zombie) reports a size of 0.
QByteArray readLayout(int entry)
{
    if (entry < 0)
        return QByteArray();
    char text[256];
    const ssize_t got = ::pread(entry, text, sizeof text - 1, 0);
    if (got <= 0)
        return QByteArray();
    const QList<QByteArray> fields = QByteArray(text, int(got)).trimmed().split(' ');
    if (fields.size() < 4 || fields[0] == "0")
        return QByteArray();
    return fields[0] + ' ' + fields[3];
}

} // namespace

JudgedProcess::JudgedProcess(qint64 pid, const QString &macExecutable)
    : m_entry(openEntry(pid)), m_macExecutable(macExecutable)
{
    m_identity.pid = pid;
    judge();
}

JudgedProcess JudgedProcess::peerOf(qintptr socketDescriptor, const QString &macExecutable)
{
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        JudgedProcess none;
        none.m_identity.reason =
            QStringLiteral("no peer credentials: ") + QString::fromLocal8Bit(std::strerror(errno));
        return none;
    }
    JudgedProcess judged(credentials.pid, macExecutable);
    judged.m_identity.uid = credentials.uid;
    return judged;
}

JudgedProcess::~JudgedProcess()
{
    if (m_entry >= 0)
        ::close(m_entry);
}

JudgedProcess::JudgedProcess(JudgedProcess &&other) noexcept
    : m_entry(std::exchange(other.m_entry, -1)),
      m_layout(std::move(other.m_layout)),
      m_macExecutable(std::move(other.m_macExecutable)),
      m_identity(std::move(other.m_identity))
{
}

JudgedProcess &JudgedProcess::operator=(JudgedProcess &&other) noexcept
{
    if (this != &other) {
        if (m_entry >= 0)
            ::close(m_entry);
        m_entry = std::exchange(other.m_entry, -1);
        m_layout = std::move(other.m_layout);
        m_macExecutable = std::move(other.m_macExecutable);
        m_identity = std::move(other.m_identity);
    }
    return *this;
}

QByteArray JudgedProcess::layout() const
{
    return readLayout(m_entry);
}

void JudgedProcess::judge()
{
    const qint64 uid = m_identity.uid;
    for (int attempt = 0; attempt < kJudgeAttempts; ++attempt) {
        const QByteArray before = layout();
        m_identity = checkProcess(m_identity.pid, m_macExecutable);
        m_identity.uid = uid;
        m_layout = before;
        if (before.isEmpty() || layout() == before)
            return;
    }
}

const PeerIdentity &JudgedProcess::verdict()
{
    const QByteArray now = layout();
    if (now == m_layout && !now.isEmpty())
        return m_identity;
    if (!now.isEmpty()) {
        judge();
        return m_identity;
    }
    // Ended since it was judged. Its id is free again: a process holding it now is another one.
    const int entry = openEntry(m_identity.pid);
    const bool reused = !readLayout(entry).isEmpty();
    if (entry >= 0)
        ::close(entry);
    if (reused)
        *this = JudgedProcess(m_identity.pid, m_macExecutable);
    return m_identity;
}

} // namespace Platform
