// A program that starts the stand-in "open" through ToolRunner in one of its three ways ("run",
// "async", "detached"), or starts itself anew ("restart"), for the test that a set-group-ID copy of
// it gives its children the user's own group. It enters the exec guard as the client does and
// prints its own effective group first; the tool's output (or the new copy's) follows.
#include "platform/hardened/ExecGuard.h"
#include "platform/ToolRunner.h"
#include "platform/hardened/UserGroupProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    Platform::ExecGuard::enter();
    QCoreApplication app(argc, argv);
    std::printf("egid %u\n", unsigned(::getegid()));
    std::fflush(stdout);
    const QString mode = app.arguments().value(1);
    const QStringList arguments{QStringLiteral("Gid:"), QStringLiteral("/proc/self/status")};
    if (mode == QLatin1String("run")) {
        std::fputs(Platform::ToolRunner::run(QStringLiteral("open"), arguments).standardOutput.constData(), stdout);
        return 0;
    }
    if (mode == QLatin1String("async")) {
        QProcess *process = Platform::ToolRunner::startAsync(QStringLiteral("open"), arguments, &app);
        if (!process || !process->waitForFinished(30000))
            return 1;
        std::fputs(process->readAllStandardOutput().constData(), stdout);
        return 0;
    }
    if (mode == QLatin1String("detached"))
        return Platform::ToolRunner::startDetached(QStringLiteral("open"), arguments) ? 0 : 1;
    if (mode == QLatin1String("restart")) {
        // As the client restarts after a language change; the new copy runs the tool.
        Platform::UserGroupProcess restart;
        restart.setProgram(QCoreApplication::applicationFilePath());
        restart.setArguments({QStringLiteral("run")});
        return restart.startDetached() ? 0 : 1;
    }
    return 2;
}
