// The formatter tests' way of running programs: the shared runner, plus binary output read as is.
#include "Tools.h"

#include <QProcess>
#include <QProcessEnvironment>

// Starts external programs under a time limit and picks values out of their text output. runTool
// and toolBytes take their default limit from testFunctionLimitMs, which falls back to 300000 ms
// when the variable is missing, not a number or not positive. keyValue is the first match of
// keyValues.
int testFunctionLimitMs()
{
    bool set = false;
    const int limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set);
    return set && limit > 0 ? limit : 300000;
}

RunResult runTool(const QString &program, const QStringList &args, const QByteArray &input,
                  int timeoutMs)
{
    RunOptions options;
    options.timeoutMs = timeoutMs;
    options.input = input;
    return runProgram(program, args, QProcessEnvironment::systemEnvironment(), options);
}

QByteArray toolBytes(const QString &program, const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    // A program that reads its standard input sees the end at once instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Collects the killed process before its QProcess object goes away.
        p.waitForFinished(5000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QString freshNtfsPath()
{
    return QStringLiteral(BM_FRESH_NTFS);
}

QString readbackPath()
{
    return QStringLiteral(BM_NTFS_READBACK);
}

QStringList keyValues(const QString &text, const QString &key)
{
    QStringList values;
    // The equals sign belongs to the prefix, so the key mft does not match a line such as
    // mft_lcn=4.
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            values << line.mid(prefix.size());
    }
    return values;
}

QString keyValue(const QString &text, const QString &key)
{
    const QStringList values = keyValues(text, key);
    return values.isEmpty() ? QString() : values.first();
}
