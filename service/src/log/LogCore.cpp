/*
 * Supplies the pieces of a log line as free functions and the file that takes finished lines as
 * LogFile. LogFile::write() does its work under one mutex in a fixed order: rotate, open if
 * needed, then append. The open file and the failed-write flag carry over from line to line and
 * decide whether the next one reopens the file or starts with a line break.
 */
#include "LogCore.h"

#include "platform/Platform.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cstdio>

namespace LogCore {

// The switch has no default case; Debug and any unlisted value fall through to 4, the most verbose
// level.
int levelOf(QtMsgType type)
{
    switch (type) {
    case QtFatalMsg:
        return 0;
    case QtCriticalMsg:
        return 1;
    case QtWarningMsg:
        return 2;
    case QtInfoMsg:
        return 3;
    case QtDebugMsg:
        break;
    }
    return 4;
}

QString labelOf(QtMsgType type, const QString &warningLabel)
{
    switch (type) {
    case QtFatalMsg:
        return QStringLiteral("Fatal");
    case QtCriticalMsg:
        return QStringLiteral("Critical");
    case QtWarningMsg:
        return warningLabel;
    case QtInfoMsg:
        return QStringLiteral("Info");
    case QtDebugMsg:
        break;
    }
    return QStringLiteral("Debug");
}

QString timestamp()
{
    // The local offset from UTC is looked up once a minute, not for every line: each lookup
    // reads the time zone again. Offsets change only on whole minutes.
    static QMutex mutex;
    // No real minute is -1, so the first call looks the offset up.
    static qint64 minute = -1;
    static int offset = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int seconds;
    {
        // Guards the cached pair only; the offset is copied out so that formatting runs outside
        // the lock.
        QMutexLocker lock(&mutex);
        if (now / 60000 != minute) {
            minute = now / 60000;
            offset = QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc();
        }
        seconds = offset;
    }
    // The offset is added to the time and the sum formatted as UTC, which avoids another time zone
    // lookup: 10:00 UTC with an offset of 7200 seconds prints as 12:00.
    return QDateTime::fromMSecsSinceEpoch(now + seconds * qint64(1000), Qt::UTC)
        .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
}

QString sourceLocation(const QMessageLogContext &context)
{
    if (!context.file)
        return QString();
    QString name = QString::fromUtf8(context.file);
    // Cuts at both kinds of separator, so "/src/log/a.cpp" and "src\log\a.cpp" both give "a.cpp".
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return QStringLiteral("[%1:%2]").arg(name).arg(context.line);
}

bool isIgnoredMessage(const QString &message)
{
    return message
        == QLatin1String("Could not get the INetworkConnection instance for the adapter GUID.");
}

// Starts from Qt's product name and replaces it with "macOS " and the version from the system's
// property list, if that can be read and has the expected lines.
QString operatingSystemName()
{
    QString name = QSysInfo::prettyProductName();
    QFile plist(
        Platform::path(QStringLiteral("/System/Library/CoreServices/.SystemVersionPlatform.plist")));
    if (!plist.open(QIODevice::ReadOnly | QIODevice::Text))
        return name;
    static const QRegularExpression versionLine(QStringLiteral("\\s*<string>(.*)</string>"));
    while (!plist.atEnd()) {
        if (!QString::fromUtf8(plist.readLine()).contains(QLatin1String("ProductUserVisibleVersion")))
            continue;
        // The value is expected on the line after its key, so that line is consumed here; if it
        // does not fit, the search goes on below it.
        const QString next = QString::fromUtf8(plist.readLine());
        const QRegularExpressionMatch match = versionLine.match(next);
        if (next.contains(QLatin1String("<string>")) && match.hasMatch())
            return QStringLiteral("macOS ") + match.captured(1);
    }
    return name;
}

void writeConsole(QtMsgType type, const QString &line)
{
    FILE *stream = (type == QtDebugMsg || type == QtInfoMsg) ? stdout : stderr;
    // Text and line break go out in one call, so output from another thread is less likely to land
    // between them.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString backupPath(const QString &logPath)
{
    const QFileInfo info(logPath);
    return info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".bak");
}

bool rotateIfOversized(const QString &logPath)
{
    const QFileInfo info(logPath);
    // A missing file, or one of exactly kRotateSize bytes, needs no move and counts as success.
    if (!info.exists() || !info.isFile() || info.size() <= kRotateSize)
        return true;
    const QString backup = backupPath(logPath);
    // QFile::rename() does not overwrite, so an older backup has to go first.
    QFile::remove(backup);
    return QFile::rename(logPath, backup);
}

// Setting the same path again keeps the open file. A new path closes it and forgets its write
// failure, but does not enable a disabled log.
void LogFile::setPath(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (path == m_path)
        return;
    m_file.reset();
    m_writeFailed = false;
    m_path = path;
}

QString LogFile::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

void LogFile::setDisabled(bool disabled)
{
    QMutexLocker lock(&m_mutex);
    m_disabled = disabled;
}

namespace {

// Goes straight to standard error: a Qt log message from here could return to write() through a
// message handler and wait for the mutex this thread already holds.
void printError(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

// True when the last byte is not a line break. It reads through a handle of its own, because the
// log file is opened for writing only; an empty or unreadable file gives false.
bool endsInsideLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return false;
    char last = '\n';
    return file.getChar(&last) && last != '\n';
}

} // namespace

// Expects the caller to hold m_mutex and m_file to be empty. On failure m_file is empty again, so
// it is set only while a file is open.
bool LogFile::openLocked()
{
    // Unbuffered: every line reaches the file before write returns, and a failed write leaves
    // nothing behind to come out later in the middle of another line.
    m_file = std::make_unique<QFile>(m_path);
    if (m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    if (m_writeFailed) {
        // The file worked before: try again with the next line.
        m_file.reset();
        return false;
    }
    printError("Can't open file to write: " + m_file->errorString().toUtf8() + '\n');
    m_file.reset();
    // A path that fails before any write error is taken as unusable, so the message above appears
    // once and not for every line.
    m_disabled = true;
    return false;
}

void LogFile::write(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    if (m_disabled || m_path.isEmpty())
        return;

    // The open file's own size: no path lookup for every line.
    const QFileInfo info(m_path);
    // With no file open, the path itself is checked, so a log left oversized by an earlier run is
    // rotated before its first new line.
    if (m_file ? m_file->size() > kRotateSize
               : info.exists() && info.isFile() && info.size() > kRotateSize) {
        if (!rotateIfOversized(m_path))
            printError("Failed to rename log file to backup: " + QFile::encodeName(backupPath(m_path)) + '\n');
        // Reopen whatever is at the path now: a fresh file, or the oversized one if the move
        // failed (the move is tried again before the next line).
        m_file.reset();
    }

    if (!m_file && !openLocked())
        return;
    QByteArray bytes = line.toUtf8() + '\n';
    // After a write that stopped at "abc", the file has no final line break; the one put in front
    // keeps this line from continuing it.
    if (m_writeFailed && endsInsideLine(m_path))
        bytes.prepend('\n');
    // A short write counts as a failure too.
    if (m_file->write(bytes) == bytes.size()) {
        m_writeFailed = false;
        return;
    }
    // Only the first failure in a row is printed; a successful write arms the message again.
    if (!m_writeFailed)
        printError("Failed to write log file: " + m_file->errorString().toUtf8() + '\n');
    m_writeFailed = true;
    m_file.reset();
}

} // namespace LogCore
