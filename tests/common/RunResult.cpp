// Runs a program for a test without a shell and keeps how it ended.
#include "RunResult.h"

#include "Unprivileged.h"

#include <QProcess>

QString RunResult::describe() const
{
    // Tested in this order because a run killed after its timeout also counts as crashed; it
    // should read "did not finish".
    const QString end = !finished ? QStringLiteral("did not finish")
                        : crashed ? QStringLiteral("crashed")
                                  : QStringLiteral("exit %1").arg(exitCode);
    return end + QStringLiteral("\nstdout: ") + out + QStringLiteral("\nstderr: ") + err;
}

RunResult runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                     const RunOptions &options)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (options.asNobody)
        process.start(QStringLiteral("setpriv"), nobodyArgs(program, args));
    else
        process.start(program, args);
    if (!options.input.isEmpty())
        process.write(options.input);
    // The child sees end of input once the pending bytes are written; without this, one that reads
    // to the end, such as `cat`, would wait until the timeout.
    process.closeWriteChannel();
    RunResult result;
    // Also false, without the full wait, when the program could not be started.
    result.finished = process.waitForFinished(options.timeoutMs);
    if (!result.finished) {
        process.kill();
        // Reaps the killed child, so that its exit status and the output it left can be read
        // below.
        process.waitForFinished(5000);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    if (result.finished && !result.crashed)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
