// Turns a platform that cannot start into one line and the exit code 1, never an abort.
#include "PlatformStart.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The one PlatformStart that watches, as Qt's message handler is a plain function.
QtMessageHandler g_previous = nullptr;
QString g_platform;
// The last warning of the platform's own while it started (of Qt's platform categories, or naming
// the platform): the reason Qt's fatal message may leave out. Qt's other warnings at that time
// (about the user's folders, say) are not it.
QString g_lastWarning;

// Qt's own words when no plug-in could start, which say nothing of why.
const char kNoPlugin[] = "This application failed to start because no Qt platform plugin";

QString firstLine(const QString &message)
{
    return message.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The platform asked for: the -platform option, else the variable, else Qt's default here.
QString requestedPlatform(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    const QString variable = qEnvironmentVariable("QT_QPA_PLATFORM");
    return variable.isEmpty() ? QStringLiteral("xcb") : variable;
}

} // namespace

PlatformStart::PlatformStart(int argc, char **argv)
{
    g_platform = requestedPlatform(argc, argv);
    g_lastWarning.clear();
    g_previous = qInstallMessageHandler(&PlatformStart::handle);
}

PlatformStart::~PlatformStart()
{
    stop();
}

bool PlatformStart::succeeded()
{
    stop();
    if (!QGuiApplication::screens().isEmpty())
        return true;
    // Qt would abort at the first window ("no screens available").
    qCritical().noquote() << failure(QStringLiteral("it has no screen"));
    return false;
}

void PlatformStart::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(g_previous);
}

void PlatformStart::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QString fatal = firstLine(message);
        fail(fatal.startsWith(QLatin1String(kNoPlugin)) && !g_lastWarning.isEmpty() ? g_lastWarning : fatal);
    }
    const QString platformName = g_platform.section(QLatin1Char(':'), 0, 0);
    if ((type == QtWarningMsg || type == QtCriticalMsg)
        && (QByteArray(context.category ? context.category : "").startsWith("qt.qpa")
            || message.contains(platformName, Qt::CaseInsensitive)))
        g_lastWarning = firstLine(message);
    if (g_previous)
        g_previous(type, context, message);
}

QString PlatformStart::failure(const QString &reason)
{
    QString line = QStringLiteral("The client cannot start on the platform \"%1\": %2").arg(g_platform, reason);
    if (!g_lastWarning.isEmpty() && g_lastWarning != reason)
        line += QStringLiteral(" (%1)").arg(g_lastWarning);
    return line;
}

void PlatformStart::fail(const QString &reason)
{
    const QString line = failure(reason);
    QMessageLogContext context;
    if (g_previous)
        g_previous(QtCriticalMsg, context, line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(nullptr);
    // Not exit(): the application is half made, and its static objects' destructors would run.
    std::_Exit(1);
}
