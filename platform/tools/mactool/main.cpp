// bm-mactool: the multi-call stand-in for the macOS command-line tools. `macsim init` links it
// at each tool's macOS path inside the sysroot; the name it is run as picks the tool. Every run
// applies the faults injected for that tool and appends one line to SYSROOT/.macsim/calls.jsonl.
#include "Tool.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace MacTool {

QString Context::hostPath(const QString &arg) const
{
    return arg.startsWith(QLatin1Char('/')) ? Platform::path(arg) : arg;
}

} // namespace MacTool

namespace {

struct Entry {
    const char *name;
    MacTool::Function run;
};

// The name is matched against the file name in argv[0], and is also the key for injected faults
// and the "tool" value in the log. A new tool needs a row here besides its declaration in Tool.h.
const Entry kTools[] = {
    {"diskutil", MacTool::diskutil},   {"system_profiler", MacTool::systemProfiler},
    {"kmutil", MacTool::kmutil},       {"kextload", MacTool::kextload},
    {"ioreg", MacTool::ioreg},         {"pgrep", MacTool::pgrep},
    {"killall", MacTool::killall},     {"rm", MacTool::rm},
    {"mdutil", MacTool::mdutil},       {"launchctl", MacTool::launchctl},
    {"log", MacTool::log},             {"osascript", MacTool::osascript},
    {"defaults", MacTool::defaults},   {"open", MacTool::open},
};

// write() may take only part of the data, as on a pipe, so the loop goes on from the first byte
// not yet written.
void writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argv[0] carries the name used for the call; its directory is dropped, so "/sbin/kextload"
    // picks "kextload".
    const QByteArray toolName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    const Entry *tool = nullptr;
    for (const Entry &e : kTools)
        if (toolName == e.name)
            tool = &e;
    // 127 is the status shells use for a command not found. Such a run is not logged, as the log
    // lies in the sysroot, which is checked only below.
    if (!tool) {
        std::fprintf(stderr, "bm-mactool: run me as one of the macOS tools (diskutil, kmutil, ...), not as %s\n",
                     toolName.constData());
        return 127;
    }
    if (!Platform::requireSysroot(tool->name))
        return 1;

    const QStringList args = app.arguments().mid(1);
    // The context keeps a reference to `mac`, so `mac` has to be declared first and outlive it.
    Sim::Mac mac(Platform::sysroot());
    MacTool::Context context{mac, Platform::sysroot()};

    // What is known before the run is filled in now, so that a hang or crash can be logged too.
    // The working directory is needed to make sense of relative arguments.
    QJsonObject entry{{QStringLiteral("tool"), QLatin1String(tool->name)},
                      {QStringLiteral("argv"), QJsonArray::fromStringList(args)},
                      {QStringLiteral("pid"), qint64(::getpid())},
                      {QStringLiteral("cwd"), QDir::currentPath()}};
    // Started before the fault is applied, so the logged "ms" includes an injected delay.
    QElapsedTimer timer;
    timer.start();

    // A fault for "diskutil unmount" wins over one for "diskutil".
    const Sim::State state = mac.state().load();
    const QString name = QLatin1String(tool->name);
    // Without arguments the key is the tool name and a trailing space; unless a fault has that
    // very key, the lookup falls back to the plain name.
    auto found = state.faults.constFind(name + QLatin1Char(' ') + args.value(0));
    if (found == state.faults.cend())
        found = state.faults.constFind(name);
    const std::optional<Sim::Fault> fault =
        found == state.faults.cend() ? std::nullopt : std::optional<Sim::Fault>(found.value());

    if (fault) {
        entry[QStringLiteral("fault")] = fault->toJson();
        if (fault->hang || fault->crash) {
            // A null exit marks a run that never returned a status.
            entry[QStringLiteral("exit")] = QJsonValue();
            entry[fault->hang ? QStringLiteral("hang") : QStringLiteral("signal")] =
                fault->hang ? QJsonValue(true) : QJsonValue(SIGSEGV);
            // Logged here because neither a crash nor a hang reaches the call at the end.
            mac.state().appendCall(entry);
            if (fault->crash) {
                const struct rlimit noCore{0, 0}; // crash without leaving a core file behind
                ::setrlimit(RLIMIT_CORE, &noCore);
                // The default action is restored in case SIGSEGV is ignored or handled; otherwise
                // raise() could return and the run would go on to hang below.
                std::signal(SIGSEGV, SIG_DFL);
                std::raise(SIGSEGV);
            }
            // pause() returns after a handled signal, so it is repeated; only a signal that kills
            // the process ends the hang.
            for (;;)
                ::pause();
        }
        // The wait comes before the tool runs, so its changes to the machine are delayed along
        // with its output.
        if (fault->delayMs > 0)
            QThread::msleep(ulong(fault->delayMs));
    }

    MacTool::Result result;
    if (fault && fault->exitCode && *fault->exitCode != 0) {
        // A failing tool changes nothing: only the injected output and status.
        result.exitCode = *fault->exitCode;
    } else {
        result = tool->run(args, context);
    }
    // Each injected part replaces only its own counterpart. With just an error text set, the tool
    // has run and its standard output and status stay; an injected status of 0 also lets it run
    // first.
    if (fault) {
        if (fault->stdoutText)
            result.out = fault->stdoutText->toUtf8();
        if (fault->stderrText)
            result.err = fault->stderrText->toUtf8();
        if (fault->exitCode)
            result.exitCode = *fault->exitCode;
    }
    writeAll(STDOUT_FILENO, result.out);
    writeAll(STDERR_FILENO, result.err);

    entry[QStringLiteral("exit")] = result.exitCode;
    entry[QStringLiteral("ms")] = qint64(timer.elapsed());
    // The log keeps at most the first 4096 bytes of each stream, while the caller has received all
    // of `result`.
    entry[QStringLiteral("stdout")] = QString::fromUtf8(result.out.left(4096));
    entry[QStringLiteral("stderr")] = QString::fromUtf8(result.err.left(4096));
    // Appended before the process exits, so a caller that waits for the exit can then look for the
    // entry in the log.
    mac.state().appendCall(entry);
    return result.exitCode;
}
