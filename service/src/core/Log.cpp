/*
 * Routes Qt's log calls through one handler that drops ignored, empty or too detailed messages,
 * formats the rest as one line, and sends it to the console and the log file. Log::setup prepares
 * the file and installs the handler; the level and the file object are shared between the two.
 */
#include "Log.h"

#include "LogCore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSysInfo>
#include <atomic>

namespace {

// Atomic because any thread may log while a later setup call changes the threshold.
std::atomic<int> g_logLevel{4};
LogCore::LogFile g_logFile;

const QString kRule = QStringLiteral("===================================================");

} // namespace

void Log::setup(const QString &appName, const QString &dir, const QString &deviceId, int level,
                bool logError)
{
    static bool once = false;
    if (appName.isEmpty())
        return;
    // Stands before the `once` check so that repeated calls still take effect on level and file
    // output.
    g_logLevel = level;
    g_logFile.setDisabled(logError);
    if (once)
        return;
    once = true;

    QDir().mkpath(dir);
    const QString filePath = QDir(dir).filePath(QStringLiteral("%1.log").arg(appName));
    // Rotation comes before the path is set, and the handler is installed last, so the header
    // below already goes to the fresh file.
    LogCore::rotateIfOversized(filePath);
    g_logFile.setPath(filePath);
    qInstallMessageHandler(messageHandler);

    qInfo().noquote() << kRule;
    qInfo() << "[AppName]" << appName;
    qInfo() << "[ProcessId]" << QString::number(QCoreApplication::applicationPid());
    qInfo() << "[DeviceInfo]";
    qInfo() << "[DeviceId]" << deviceId;
    qInfo() << "[Manufacturer]" << LogCore::operatingSystemName();
    qInfo() << "[CPU_ABI]" << QSysInfo::currentCpuArchitecture();
    qInfo() << "[LOG_LEVEL]" << g_logLevel.load();
    qInfo() << "[LOG_PATH]" << filePath;
    qInfo().noquote() << kRule;
}

QString Log::logPath()
{
    return g_logFile.path();
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (LogCore::isIgnoredMessage(message))
        return;
    if (LogCore::levelOf(type) > g_logLevel || message.isEmpty())
        return;
    // All four values go into a single arg call, so a "%1" inside the message is not replaced by
    // mistake.
    const QString line = QStringLiteral("%1[%2]%3:%4")
                             .arg(LogCore::timestamp(),
                                  LogCore::labelOf(type, QStringLiteral("Error")),
                                  LogCore::sourceLocation(context), message);
    LogCore::writeConsole(type, line);
    g_logFile.write(line);
}
