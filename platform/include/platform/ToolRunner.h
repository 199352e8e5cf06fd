#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>

class QObject;
class QProcess;

// The one way programs start macOS command-line tools. A tool is named by its absolute macOS path
// (or by its bare name) and must be on a fixed allowlist; its path is resolved through
// Platform::path, it gets an argument vector (never a command string) and a time limit, and each
// run is logged with its argument vector, exit code and duration. Tools run with the user's own
// group, never the group a set-group-ID program runs with (UserGroupProcess).
namespace Platform {

struct ToolResult
{
    bool started = false;  // the program could be started at all
    bool timedOut = false; // still running at the time limit; it was killed
    bool crashed = false;  // ended by a signal
    int exitCode = -1;     // valid when it ended normally
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;     // why it did not start or finish

    // Ran, ended normally and returned 0.
    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
};

class ToolRunner
{
public:
    static constexpr int kToolTimeoutMs = 30000;

    // Runs the tool with the arguments and waits at most timeoutMs (a negative limit waits until
    // the tool ends). A tool that is not on the allowlist is not started.
    static ToolResult run(const QString &tool, const QStringList &arguments,
                          int timeoutMs = kToolTimeoutMs);

    // Starts the tool and returns at once; the process belongs to `parent` and reports through
    // its own signals. Null, with a warning, when the tool is not on the allowlist.
    static QProcess *startAsync(const QString &tool, const QStringList &arguments,
                                QObject *parent);

    // Starts the tool on its own, never waiting for it (the system's "open"). False when it is
    // not on the allowlist or could not be started.
    static bool startDetached(const QString &tool, const QStringList &arguments);

    // Runs /bin/bash -c with a script that is fixed at compile time (a string literal), so no
    // outside text can change what the shell does.
    template <std::size_t N>
    static ToolResult runFixedShell(const char (&script)[N], int timeoutMs = kToolTimeoutMs)
    {
        return runShellText(QString::fromUtf8(script, int(N) - 1), timeoutMs);
    }

    // The host path the tool runs from, or an empty string when it is not on the allowlist.
    static QString resolve(const QString &tool);

    // The PATH a child gets: the simulated Mac's tool folders first.
    static QString childSearchPath();

private:
    static ToolResult runShellText(const QString &script, int timeoutMs);
    static ToolResult start(const QString &program, const QStringList &arguments, int timeoutMs);
    static void prepare(QProcess *process, const QString &program, const QStringList &arguments);
};

} // namespace Platform
