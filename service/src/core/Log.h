#pragma once

#include <QMessageLogContext>
#include <QString>

// The service's log: every Qt log call of the process ends in messageHandler, which filters by
// the threshold, prints the line on the console and appends it to the log file.
class Log
{
public:
    // The first effective call decides the log file "<appName>.log" in `dir`, moves an oversized
    // one to its backup, installs the handler and writes the header; later calls change only the
    // threshold and whether lines still go to the file. An empty name does nothing at all.
    static void setup(const QString &appName, const QString &dir, const QString &deviceId,
                      int level, bool logError);

    // The current log file, empty before setup.
    static QString logPath();
};

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
