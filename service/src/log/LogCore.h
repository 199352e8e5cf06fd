#pragma once

#include <QFile>
#include <QMessageLogContext>
#include <QMutex>
#include <QString>
#include <QtGlobal>
#include <memory>

// What the log variants of the service and the client have in common: levels and labels, the
// parts of a log line, console output, and the log file with its 20 MiB backup rotation.
namespace LogCore {

// A file larger than this is moved to its backup before the next line.
constexpr qint64 kRotateSize = 20971520;

// Fatal 0, Critical 1, Warning 2, Info 3, Debug 4: a message is output when the threshold is at
// least its level.
int levelOf(QtMsgType type);

// The text between the brackets of a line; the variants label warnings differently.
QString labelOf(QtMsgType type, const QString &warningLabel);

// "yyyy/MM/dd hh:mm:ss.zzz" in local time.
QString timestamp();

// "[file:line]" when the context names a source file, else empty.
QString sourceLocation(const QMessageLogContext &context);

// A message the handlers drop whatever the threshold.
bool isIgnoredMessage(const QString &message);

// The operating-system name the log header shows.
QString operatingSystemName();

// Debug and Info lines to standard output, the rest to standard error; always UTF-8.
void writeConsole(QtMsgType type, const QString &line);

// The single backup of a log file.
QString backupPath(const QString &logPath);

// Moves a file larger than kRotateSize to its backup, replacing an older backup. Returns false
// only when an oversized file could not be moved.
bool rotateIfOversized(const QString &logPath);

// The log file: opened on the first line, appended to in UTF-8, each line written through to the
// file, and rotated before a line when it has grown too large. A line that cannot be written (a
// full disk) closes the file; the next line opens it again, so logging resumes once there is
// room, on a line of its own after a cut one. Safe to use from several threads.
class LogFile
{
public:
    void setPath(const QString &path);
    QString path() const;

    // A disabled file takes no lines; an open failure disables it for the rest of the run.
    void setDisabled(bool disabled);

    void write(const QString &line);

private:
    bool openLocked();

    mutable QMutex m_mutex;
    QString m_path;
    bool m_disabled = false;
    // Set after a failed write: the file may end inside a line.
    bool m_writeFailed = false;
    std::unique_ptr<QFile> m_file;
};

} // namespace LogCore
