#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The bundle of the service's log that the log upload sends.
namespace LogUploadFile {

// At most this many bytes from the end of the service log go into the bundle.
inline constexpr qint64 kLogTailBytes = 3145728;

// The client id with everything but ASCII letters, digits and '_' removed, then the local time
// "yyyy-MM-dd_HH-mm" and ".log".
QString fileName(const QString &clientId, const QDateTime &localTime);

// The banner and the log tail; then `logShowBlock` adds the unified-log query's output.
QByteArray serviceLogBlock(const QByteArray &logTail);
QByteArray logShowBlock(const QByteArray &logShowOutput);

} // namespace LogUploadFile
