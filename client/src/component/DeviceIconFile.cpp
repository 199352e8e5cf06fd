// Device-id encoding of icon file names.
#include "DeviceIconFile.h"

#include <QCryptographicHash>
#include <QUrl>

namespace DeviceIconFile {

namespace {

const QLatin1String kSuffix("_icon.png");
// The longest file name macOS file systems take, in bytes.
constexpr int kNameMax = 255;

bool hasLowerCase(const QString &deviceId)
{
    for (const QChar c : deviceId) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            return true;
    }
    return false;
}

} // namespace

QString fileName(const QString &deviceId)
{
    // Percent-encoding keeps letters, digits, '-', '_'; '.' and '~' are escaped too, so neither
    // ".." nor a separator nor NUL survives, and two ids never share a name. Its escapes use
    // upper-case hex digits, so without lower-case letters in the id the name has none either,
    // and a case-insensitive disk cannot fold two such names into one.
    const QByteArray encoded = QUrl::toPercentEncoding(deviceId, QByteArray(), ".~");
    if (!hasLowerCase(deviceId) && encoded.size() + kSuffix.size() <= kNameMax)
        return QString::fromLatin1(encoded) + kSuffix;
    // Too long, or apart from another id only by case: a digest of fixed length. The '=' never
    // appears in an encoded name, so the two kinds never meet, with or without case.
    const QByteArray digest = QCryptographicHash::hash(deviceId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QLatin1Char('=') + QString::fromLatin1(digest) + kSuffix;
}

QString path(const QString &folder, const QString &deviceId)
{
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + fileName(deviceId);
}

} // namespace DeviceIconFile
