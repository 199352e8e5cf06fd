#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A simulated Mac for one test: a fresh sysroot under /tmp set up with `macsim init`, with the
// service installed in /usr/local/BrindlemoorNTFS/ and bm-client installed as the client
// executable of the application bundle (a root-owned copy). Everything it started is stopped
// and the sysroot removed when it goes away.
class TestSysroot
{
public:
    struct Run
    {
        int exitCode = -1;
        bool finished = false;
        QString out;
        QString err;
        QString all() const { return out + err; }
    };

    TestSysroot();
    ~TestSysroot();

    // Lays out the machine and installs the programs; false with the reason in error().
    bool setUp();
    QString error() const { return m_error; }

    QString root() const { return m_dir.path(); }
    // The host path of a macOS path inside this machine.
    QString path(const QString &macPath) const;
    QProcessEnvironment environment() const;

    QString installedService() const;
    QString installedClient() const;
    static QString builtService();
    static QString builtClient();
    QString logFile() const;
    QString socketFile() const;

    // Runs a program to its end (as the unprivileged user "nobody" when asked).
    Run run(const QString &program, const QStringList &args, int timeoutMs = 60000,
            bool asNobody = false, const QProcessEnvironment *env = nullptr) const;
    Run macsim(const QStringList &args) const;
    // `macsim attach` with these arguments: the new disk's BSD name ("disk2"), or empty with the
    // reason in error(). Disks attached so are detached (loop devices released) at the end.
    QString attach(const QStringList &args);

    // Starts the installed service with "start" and waits until its socket is there.
    QProcess *startService();
    // Starts a program and leaves it running until the sysroot goes away.
    QProcess *start(const QString &program, const QStringList &args);

private:
    bool install(const QString &from, const QString &macPath);

    QTemporaryDir m_dir;
    QString m_error;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QStringList m_disks;
};
