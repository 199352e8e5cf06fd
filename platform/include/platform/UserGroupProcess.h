#pragma once

#include <QProcess>

// A QProcess whose child runs with the user's own group. The installed client runs set-group-ID to
// the product's group; a program it starts (open, the installer, diskutil, a new client) must not
// act with that group. Between fork and exec the child sets its real, effective and saved group to
// the real one; a child that cannot do so ends with code 127 instead of running. Where the program
// runs with its real group already, this is a plain QProcess.
namespace Platform {

class UserGroupProcess : public QProcess
{
public:
    using QProcess::QProcess;

    // QProcess's own detached start runs no code in the child before exec, so while the groups
    // differ the detached child is forked here: program (absolute, or looked up in PATH),
    // arguments, environment and working directory are honoured; the standard channels are the
    // caller's, as with QProcess. It hides QProcess's, so call it on a UserGroupProcess.
    bool startDetached(qint64 *pid = nullptr);

protected:
    void setupChildProcess() override;

private:
    bool forkDetached(qint64 *pid);
};

} // namespace Platform
