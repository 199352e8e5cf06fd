// Device-id encoding of icon file names.
#include "DeviceIconFile.h"

#include <QUrl>

namespace DeviceIconFile {

QString fileName(const QString &deviceId)
{
    // Percent-encoding keeps letters, digits, '-', '_'; '.' and '~' are escaped too, so neither
    // ".." nor a separator nor NUL survives, and two ids never share a name.
    const QByteArray encoded = QUrl::toPercentEncoding(deviceId, QByteArray(), ".~");
    return QString::fromLatin1(encoded) + QStringLiteral("_icon.png");
}

QString path(const QString &folder, const QString &deviceId)
{
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + fileName(deviceId);
}

} // namespace DeviceIconFile
