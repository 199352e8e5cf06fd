// Name and content of the log-upload bundle.
#include "LogUploadFile.h"

#include <QRegularExpression>

namespace LogUploadFile {

namespace {

const QByteArray kRule = QByteArray(67, '=') + '\n';

} // namespace

QString fileName(const QString &clientId, const QDateTime &localTime)
{
    QString name = clientId;
    // An id "C0-2/X" leaves "C02X", so no path separator gets into the name. The time follows
    // without a separator, and two names made within one minute are equal.
    name.remove(QRegularExpression(QStringLiteral("[^a-zA-Z0-9_]")));
    return name + localTime.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral(".log");
}

QByteArray serviceLogBlock(const QByteArray &logTail)
{
    // The blank lines set off the block that follows, even when the tail ends in mid-line.
    return kRule + "======================= Brindlemoor Service =======================\n" + kRule + logTail
        + "\n\n\n";
}

QByteArray logShowBlock(const QByteArray &logShowOutput)
{
    return kRule + "========================== log show QX-fs =========================\n" + kRule
        + logShowOutput;
}

} // namespace LogUploadFile
