#include "Tools.h"

#include <QProcess>

QString RunResult::describe() const
{
    return QStringLiteral("finished=%1 exit=%2\nstdout:\n%3\nstderr:\n%4")
        .arg(finished)
        .arg(exitCode)
        .arg(QString::fromUtf8(out.left(4000)), QString::fromUtf8(err.left(4000)));
}

RunResult runTool(const QString &program, const QStringList &args, const QByteArray &input,
                  int timeoutMs)
{
    RunResult r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        r.err = p.errorString().toUtf8();
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = "timed out: " + p.readAllStandardError();
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString freshNtfsPath()
{
    return QStringLiteral(BM_FRESH_NTFS);
}

QString readbackPath()
{
    return QStringLiteral(BM_NTFS_READBACK);
}

QStringList keyValues(const QByteArray &text, const QString &key)
{
    QStringList values;
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(prefix))
            values << QString::fromUtf8(line.mid(prefix.size()));
    }
    return values;
}

QString keyValue(const QByteArray &text, const QString &key)
{
    const QStringList values = keyValues(text, key);
    return values.isEmpty() ? QString() : values.first();
}
