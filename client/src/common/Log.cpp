// The client's variant of the log facility, on the log core it shares with the service.
#include "Log.h"

#include "LogCore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSysInfo>
#include <QThread>
#include <atomic>

namespace {

// Routes the process's Qt messages through one handler, which filters them, formats a line and
// hands it to the console and the file. Setup fills the threshold and file path that the handler
// reads; the threshold is atomic because messages can come from different threads.
std::atomic<int> g_logLevel{4};
LogCore::LogFile g_logFile;

const QString kRule = QStringLiteral("===================================================");

} // namespace

void Log::setup(const QString &appName, const QString &dir, int level)
{
    static bool once = false;
    if (appName.isEmpty())
        return;
    // Stored before the once check, so that a repeated call still changes the threshold.
    g_logLevel = level;
    if (once)
        return;
    once = true;

    const QString logDir = dir + QStringLiteral("/log");
    QDir().mkpath(logDir);
    // No rotation here: an oversized file is moved aside before the first header line.
    g_logFile.setPath(QDir(logDir).filePath(QStringLiteral("%1.log").arg(appName)));
    // Installed after the path is set and before the header, so the header lines pass through the
    // handler into the file.
    qInstallMessageHandler(messageHandler);

    qInfo().noquote() << kRule;
    qInfo() << "[AppName]" << appName;
    qInfo() << "[AppVersion]" << "1.0.0";
    qInfo() << "[ProcessId]" << QString::number(QCoreApplication::applicationPid());
    qInfo() << "[GitHashCode]" << "1.0.0";
    qInfo() << "[DeviceInfo]";
    qInfo() << "[DeviceId]" << QSysInfo::machineUniqueId();
    qInfo() << "[Manufacturer]" << LogCore::operatingSystemName();
    qInfo() << "[CPU_ABI]" << QSysInfo::currentCpuArchitecture();
    qInfo() << "[LOG_LEVEL]" << g_logLevel.load();
    qInfo() << "[LOG_PATH]" << g_logFile.path();
    qInfo().noquote() << kRule;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (LogCore::isIgnoredMessage(message))
        return;
    // Higher numbers are dropped first: at threshold 4, level 4 passes and 5 does not.
    if (LogCore::levelOf(type) > g_logLevel || message.isEmpty())
        return;
    // The multi-argument arg() substitutes in one pass, so a "%1" inside the message stays as
    // written.
    const QString line =
        QStringLiteral("%1[%2]%3[%4]:%5")
            .arg(LogCore::timestamp(), LogCore::labelOf(type, QStringLiteral("Warning")),
                 LogCore::sourceLocation(context),
                 QString::number(quintptr(QThread::currentThreadId())), message);
    LogCore::writeConsole(type, line);
    g_logFile.write(line);
}
