#pragma once

#include <QMessageLogContext>
#include <QString>

// The client's log: every Qt log call of the process ends in messageHandler, which filters by the
// threshold, prints the line on the console and appends it to <dir>/log/<appName>.log. Lines carry
// the source location of the call and the calling thread's id.
class Log
{
public:
    // The first effective call decides the log file, installs the handler and writes the header;
    // later calls change only the threshold. An empty name does nothing at all.
    static void setup(const QString &appName, const QString &dir, int level);
};

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
