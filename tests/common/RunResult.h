// How a program run by a test ended, and the one way tests run a program to its end.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct RunResult
{
    int exitCode = -1; // -1 unless the program ended normally
    bool crashed = false;
    bool finished = false; // false when it was killed at its time limit or did not start
    QString out;
    QString err;

    QString all() const { return out + err; }
    // One line for failure messages: how it ended, then what it printed.
    QString describe() const;
};

struct RunOptions
{
    int timeoutMs = 60000;
    QString workingDirectory;
    bool asNobody = false; // as the unprivileged user 65534, through setpriv
    QByteArray input;      // written to standard input, which is then closed
};

// Runs PROGRAM ARGS in ENV to its end (killed at the time limit) and collects its outputs.
RunResult runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                     const RunOptions &options = RunOptions());
