#pragma once

#include <QProcess>
#include <memory>

// A QProcess whose child runs with the user's own group. The installed client runs set-group-ID to
// the product's group; a program it starts (open, the installer, diskutil, a new client) must not
// act with that group. Between fork and exec the child sets its real, effective and saved group to
// the real one (a child that cannot do so ends with code 127 instead of running). In a program
// that entered Platform::ExecGuard, which cannot exec at all, the spawner then starts the program
// and the child QProcess watches stands for it: input, output, exit code or signal, kill and
// terminate all come from or reach the real program. Where the program runs with its real group
// already, this is a plain QProcess.
namespace Platform {

class SpawnRequest;

class UserGroupProcess : public QProcess
{
public:
    explicit UserGroupProcess(QObject *parent = nullptr);
    ~UserGroupProcess() override;

    // Starts the program on its own: program (absolute, or looked up in PATH), arguments,
    // environment and working directory are honoured; the standard channels are the caller's. In
    // a program that holds another group this needs the spawner and fails without it. It hides
    // QProcess's, so call it on a UserGroupProcess.
    bool startDetached(qint64 *pid = nullptr);

protected:
    void setupChildProcess() override;

private:
    std::unique_ptr<SpawnRequest> request(bool detached) const;

    // Made before QProcess forks: the child may only do async-signal-safe work.
    std::unique_ptr<SpawnRequest> m_request;
};

} // namespace Platform
