/*
 * Starts external programs, but only those in a fixed table. Each public entry point first turns
 * the requested name into a program path through resolve(), where an empty result means refusal,
 * and then sets up a UserGroupProcess through prepare(), which gives the child its own PATH.
 * Callers can wait for a result under one overall time limit, receive a running process, or detach
 * it. Starts and refusals are logged with their arguments.
 */
#include "platform/ToolRunner.h"

#include "platform/Platform.h"
#include "platform/hardened/UserGroupProcess.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace Platform {

namespace {

struct AllowedTool
{
    const char *path;
    // An interpreter the simulated Mac does not carry itself runs from the host.
    bool hostInterpreter;
};

// Every program the product may start. Anything else is refused.
constexpr AllowedTool kAllowedTools[] = {
    {"/bin/bash", true},
    {"/usr/sbin/diskutil", false},
    {"/usr/sbin/system_profiler", false},
    {"/usr/sbin/ioreg", false},
    {"/usr/bin/mdutil", false},
    {"/usr/bin/kmutil", false},
    {"/sbin/kextload", false},
    {"/usr/bin/pgrep", false},
    {"/bin/launchctl", false},
    {"/usr/bin/killall", false},
    {"/bin/rm", false},
    {"/usr/bin/log", false},
    {"/usr/bin/osascript", false},
    {"/usr/bin/defaults", false},
    {"/usr/bin/open", false},
    {"/usr/sbin/pkgutil", false},
    {"/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources/fresh_ntfs", false},
};

// The macOS folders a tool named without a path is looked up in, in this order.
constexpr const char *kToolFolders[] = {"/usr/sbin", "/usr/bin", "/sbin", "/bin"};

// A bare name is compared with the last component of each entry and the first match wins, so "rm"
// finds "/bin/rm". A name with a slash must equal an entry in full, so "/tmp/rm" gives null.
const AllowedTool *findAllowed(const QString &tool)
{
    const bool bareName = !tool.contains(QLatin1Char('/'));
    for (const AllowedTool &entry : kAllowedTools) {
        const QString path = QString::fromLatin1(entry.path);
        if (bareName ? path.section(QLatin1Char('/'), -1) == tool : path == tool)
            return &entry;
    }
    return nullptr;
}

} // namespace

QString ToolRunner::resolve(const QString &tool)
{
    const AllowedTool *entry = findAllowed(tool);
    if (!entry)
        return QString();
    const QString macPath = QString::fromLatin1(entry->path);
    const QString mapped = Platform::path(macPath);
    // Only an interpreter may fall back to the host's copy. For other tools the mapped path is
    // returned even when no file is there, so the start fails instead of running the host's
    // program of that name.
    if (entry->hostInterpreter && isSimulated() && !QFileInfo::exists(mapped))
        return macPath;
    return mapped;
}

QString ToolRunner::childSearchPath()
{
    QStringList folders;
    for (const char *folder : kToolFolders)
        folders << Platform::path(QString::fromLatin1(folder));
    // Host helpers such as awk, which the ioreg pipeline needs, come after the Mac's tools.
    if (isSimulated()) {
        for (const char *folder : kToolFolders)
            folders << QString::fromLatin1(folder);
    }
    // Without a root, Platform::path() changes nothing and both loops add the same four folders.
    // Removing duplicates keeps the first of each, so the order of lookup stays the same.
    folders.removeDuplicates();
    return folders.join(QLatin1Char(':'));
}

ToolResult ToolRunner::run(const QString &tool, const QStringList &arguments, int timeoutMs)
{
    const QString program = resolve(tool);
    if (program.isEmpty()) {
        ToolResult refused;
        refused.errorText = QStringLiteral("tool is not on the allowlist");
        qWarning() << "Tool refused:" << tool << arguments;
        return refused;
    }
    return start(program, arguments, timeoutMs);
}

void ToolRunner::prepare(QProcess *process, const QString &program, const QStringList &arguments)
{
    // Setting an environment replaces the inherited one, so it starts as a full copy in which only
    // PATH differs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), childSearchPath());
    process->setProcessEnvironment(environment);
    process->setProgram(program);
    process->setArguments(arguments);
}

// Returns null for a refused tool. Otherwise the process may still be starting, or may yet fail to
// start, when the caller gets it; its lifetime follows `parent` unless the caller deletes it.
QProcess *ToolRunner::startAsync(const QString &tool, const QStringList &arguments, QObject *parent)
{
    const QString program = resolve(tool);
    if (program.isEmpty()) {
        qWarning() << "Tool refused:" << tool << arguments;
        return nullptr;
    }
    auto *process = new UserGroupProcess(parent);
    prepare(process, program, arguments);
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process](int exitCode, QProcess::ExitStatus status) {
                         qInfo() << "Tool run:" << (QStringList(process->program()) << process->arguments())
                                 << "exit code:" << exitCode
                                 << "crashed:" << (status == QProcess::CrashExit);
                     });
    process->start();
    // Closing the write channel gives the child end of file on its standard input, so a tool that
    // reads it does not wait forever.
    process->closeWriteChannel();
    return process;
}

bool ToolRunner::startDetached(const QString &tool, const QStringList &arguments)
{
    const QString program = resolve(tool);
    if (program.isEmpty()) {
        qWarning() << "Tool refused:" << tool << arguments;
        return false;
    }
    UserGroupProcess process;
    prepare(&process, program, arguments);
    const bool started = process.startDetached();
    qInfo() << "Tool started detached:" << (QStringList(program) << arguments) << "started:" << started;
    return started;
}

ToolResult ToolRunner::runShellText(const QString &script, int timeoutMs)
{
    // The script is a single argument after -c, so bash does all splitting and quoting. The
    // allowlist covers bash itself, not the commands that the script names.
    return start(resolve(QStringLiteral("/bin/bash")), {QStringLiteral("-c"), script}, timeoutMs);
}

ToolResult ToolRunner::start(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolResult result;
    QElapsedTimer clock;
    clock.start();

    UserGroupProcess process;
    prepare(&process, program, arguments);
    process.start();
    process.closeWriteChannel();

    if (!process.waitForStarted(timeoutMs < 0 ? -1 : timeoutMs)) {
        result.errorText = process.errorString();
    } else {
        result.started = true;
        // Starting and running share one limit: with 5000 ms given and 200 ms spent on the start,
        // 4800 remain. The floor of 0 matters because a negative value would mean waiting without
        // limit.
        const qint64 left = timeoutMs < 0 ? -1 : qMax<qint64>(0, timeoutMs - clock.elapsed());
        // waitForFinished() also returns false for a process that has already ended, so the state
        // decides whether this is really a timeout.
        if (!process.waitForFinished(int(left)) && process.state() != QProcess::NotRunning) {
            result.timedOut = true;
            result.errorText = process.errorString();
            process.kill();
            // The killed child is waited for so that it is reaped, and what it wrote before the
            // kill can still be read below.
            process.waitForFinished(-1);
        } else if (process.exitStatus() == QProcess::CrashExit) {
            result.crashed = true;
            result.errorText = process.errorString();
        } else {
            // The exit code is taken only after a normal exit; after a timeout or crash the result
            // keeps its default.
            result.exitCode = process.exitCode();
        }
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
    }

    qInfo() << "Tool run:" << (QStringList(program) << arguments) << "started:" << result.started
            << "exit code:" << result.exitCode << "crashed:" << result.crashed
            << "timed out:" << result.timedOut << "ms:" << clock.elapsed();
    return result;
}

} // namespace Platform
