#include "platform/hardened/UserGroupProcess.h"

#include "platform/hardened/HardenedRuntime.h"
#include "hardened/filter/NoJitSettings.h"
#include "hardened/spawn/SpawnClient.h"
#include "hardened/spawn/SpawnRequest.h"

#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <unistd.h>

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
    return ::setresgid(real, real, real) == 0;
}

} // namespace

UserGroupProcess::UserGroupProcess(QObject *parent)
    : QProcess(parent)
{
    // QProcess enters Starting right before it forks.
    connect(this, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        if (state == QProcess::Starting)
            m_request = SpawnClient::active() ? request(false) : nullptr;
    });
}

UserGroupProcess::~UserGroupProcess() = default;

std::unique_ptr<SpawnRequest> UserGroupProcess::request(bool detached) const
{
    // An environment never set is this process's own, as QProcess has it.
    QProcessEnvironment environment = processEnvironment().isEmpty() ? QProcessEnvironment::systemEnvironment()
                                                                      : processEnvironment();
    NoJitSettings::removeFrom(environment);
    return std::make_unique<SpawnRequest>(program(), arguments(), environment.toStringList(), detached);
}

void UserGroupProcess::setupChildProcess()
{
    // Even the copy that only stands for a spawned program has no use for the group.
    if (!takeRealGroup())
        ::_exit(127);
    // Returns only when the program could not start; QProcess's exec then fails likewise.
    if (m_request)
        SpawnClient::runInChild(*m_request);
}

bool UserGroupProcess::startDetached(qint64 *pid)
{
    if (SpawnClient::active()) {
        if (SpawnClient::startDetached(*request(true), workingDirectory(), pid))
            return true;
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (holdsGrantedGroup()) {
        setErrorString(QStringLiteral("a program holding another group starts programs through its spawner only"));
        return false;
    }
    return QProcess::startDetached(pid);
}

} // namespace Platform
