#pragma once
// Running the programs under test and the independent readers, each with a time limit.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct RunResult {
    bool finished = false; // false: could not start, crashed or timed out
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString describe() const; // for failure messages
};

// `input` is written to the program's standard input, which is then closed.
RunResult runTool(const QString &program, const QStringList &args, const QByteArray &input = {},
                  int timeoutMs = 180000);

// The formatter executable and the libntfs-3g reader built with these tests.
QString freshNtfsPath();
QString readbackPath();

// "key=value" lines as ntfs_readback prints them: every value of a key in order of appearance
// (root=, extend= repeat), or the first one.
QStringList keyValues(const QByteArray &text, const QString &key);
QString keyValue(const QByteArray &text, const QString &key);
