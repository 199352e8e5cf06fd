#pragma once

#include "SimMac.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One stand-in macOS tool: gets its arguments (without argv[0]) and the simulated machine, and
// returns what it prints and its exit status. main() applies injected faults and logs the call.
namespace MacTool {

struct Result {
    int exitCode = 0;
    QByteArray out;
    QByteArray err;

    static Result ok(const QString &text = QString()) { return {0, text.toUtf8(), QByteArray()}; }
    static Result fail(int code, const QString &text) { return {code, QByteArray(), text.toUtf8()}; }
};

struct Context {
    Sim::Mac &mac;
    QString sysroot;
    // A macOS path argument as a host path inside the sysroot (relative ones stay relative).
    QString hostPath(const QString &arg) const;
};

using Function = Result (*)(const QStringList &args, Context &context);

Result diskutil(const QStringList &args, Context &context);
Result systemProfiler(const QStringList &args, Context &context);
Result kmutil(const QStringList &args, Context &context);
Result kextload(const QStringList &args, Context &context);
Result ioreg(const QStringList &args, Context &context);
Result pgrep(const QStringList &args, Context &context);
Result killall(const QStringList &args, Context &context);
Result rm(const QStringList &args, Context &context);
Result mdutil(const QStringList &args, Context &context);
Result launchctl(const QStringList &args, Context &context);
Result log(const QStringList &args, Context &context);
Result osascript(const QStringList &args, Context &context);
Result defaults(const QStringList &args, Context &context);
Result open(const QStringList &args, Context &context);

} // namespace MacTool
