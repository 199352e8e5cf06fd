// pgrep and killall over the processes of this simulated Mac only: those whose executable lies
// inside the sysroot. Host processes are never seen, so never signalled. Process names are
// compared as macOS keeps them: the executable's name cut at MAXCOMLEN (16) characters.
#include "Tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace MacTool {
namespace {

// The kernel's process name (p_comm) holds at most this many characters of the executable's name.
constexpr int kMaxComLen = 16;

struct Process {
    pid_t pid = 0;
    QString name;        // base name of the executable, cut as p_comm
    QString commandLine; // arguments joined by blanks
};

QList<Process> processesOf(const QString &sysroot)
{
    const QString root = QFileInfo(sysroot).canonicalFilePath() + QLatin1Char('/');
    QList<Process> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        if (!numeric || pid == ::getpid())
            continue;
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        // An executable removed while it runs (the uninstall) still belongs to this machine.
        if (exe.endsWith(QLatin1String(" (deleted)")))
            exe.chop(10);
        if (!exe.startsWith(root))
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QString args;
        if (cmdline.open(QIODevice::ReadOnly))
            args = QString::fromLocal8Bit(cmdline.readAll()).replace(QChar(0), QLatin1Char(' ')).trimmed();
        out << Process{pid, QFileInfo(exe).fileName().left(kMaxComLen), args};
    }
    std::sort(out.begin(), out.end(), [](const Process &a, const Process &b) { return a.pid < b.pid; });
    return out;
}

int signalNumber(const QString &word)
{
    static const QMap<QString, int> names{{QStringLiteral("HUP"), SIGHUP},   {QStringLiteral("INT"), SIGINT},
                                          {QStringLiteral("QUIT"), SIGQUIT}, {QStringLiteral("KILL"), SIGKILL},
                                          {QStringLiteral("TERM"), SIGTERM}, {QStringLiteral("USR1"), SIGUSR1},
                                          {QStringLiteral("USR2"), SIGUSR2}, {QStringLiteral("STOP"), SIGSTOP},
                                          {QStringLiteral("CONT"), SIGCONT}};
    bool numeric = false;
    const int n = word.toInt(&numeric);
    if (numeric)
        return n > 0 && n < 32 ? n : -1;
    QString name = word.toUpper();
    if (name.startsWith(QLatin1String("SIG")))
        name = name.mid(3);
    return names.value(name, -1);
}

} // namespace

Result pgrep(const QStringList &args, Context &c)
{
    bool exact = false, full = false;
    QString pattern;
    for (const QString &a : args) {
        if (a == QLatin1String("-x"))
            exact = true;
        else if (a == QLatin1String("-f"))
            full = true;
        else if (a.startsWith(QLatin1Char('-')))
            return Result::fail(2, QStringLiteral("usage: pgrep [-Lfilnoqvx] [-d delim] [-F pidfile] [-G gid]\n"
                                                  "             [-P ppid] [-U uid] [-g pgrp] [-t tty] [-u euid] pattern ...\n"));
        else
            pattern = a;
    }
    const QRegularExpression re(exact ? QRegularExpression::anchoredPattern(pattern) : pattern);
    if (pattern.isEmpty() || !re.isValid())
        return Result::fail(2, QStringLiteral("pgrep: Cannot compile regular expression `%1'\n").arg(pattern));
    QString out;
    for (const Process &p : processesOf(c.sysroot))
        if (re.match(full ? p.commandLine : p.name).hasMatch())
            out += QString::number(p.pid) + QLatin1Char('\n');
    return out.isEmpty() ? Result{1, QByteArray(), QByteArray()} : Result::ok(out);
}

Result killall(const QStringList &args, Context &c)
{
    int signal = SIGTERM;
    bool showOnly = false; // -s: print what would be sent
    QStringList names;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-s"))
            showOnly = true;
        else if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            signal = signalNumber(a.mid(1));
        else
            names << a;
        if (signal < 0)
            return Result::fail(1, QStringLiteral("killall: unknown signal %1; valid signals:\n"
                                                  "HUP INT QUIT ILL TRAP ABRT EMT FPE KILL BUS SEGV SYS PIPE ALRM TERM\n")
                                       .arg(a));
    }
    if (names.isEmpty())
        return Result::fail(1, QStringLiteral("usage: killall [-delmsvqz] [-help] [-I] [-u user] [-t tty] [-c cmd] "
                                              "[-SIGNAL] [cmd]...\n"));
    int signalled = 0;
    QString shown;
    for (const Process &p : processesOf(c.sysroot)) {
        // killall compares only as much of a name as p_comm holds, so a long name still matches.
        const bool named = std::any_of(names.cbegin(), names.cend(),
                                       [&](const QString &n) { return n.left(kMaxComLen) == p.name; });
        if (!named)
            continue;
        if (showOnly)
            shown += QStringLiteral("kill -%1 %2\n").arg(signal).arg(p.pid);
        if (showOnly || ::kill(p.pid, signal) == 0)
            ++signalled;
    }
    if (signalled == 0)
        return Result::fail(1, QStringLiteral("No matching processes belonging to you were found\n"));
    return Result::ok(shown);
}

} // namespace MacTool
