// Response and download-progress files of the kit's request cache.
#include "TesRequestCache.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

// Creates the directory, with missing parents, even for a mere lookup. A failure is not reported
// here; it shows when the caller cannot open the file.
QString TesRequestCache::getCacheFilePath(const QString &key) const
{
    QDir dir(m_dir);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(key);
}

bool TesRequestCache::cacheExists(const QString &key) const
{
    return QFile::exists(getCacheFilePath(key));
}

// A missing file and malformed Base64 both give nullopt, while an empty file decodes to empty
// bytes, which is a valid result.
std::optional<QByteArray> TesRequestCache::readDecoded(const QString &key) const
{
    QFile file(getCacheFilePath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(file.readAll(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// QSaveFile writes to a temporary file and replaces the old one only in commit(), so a reader does
// not see half a record. A failed write also makes commit() return false, which is why its result
// is not checked separately.
bool TesRequestCache::write(const QString &key, const QByteArray &content) const
{
    QSaveFile file(getCacheFilePath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toBase64());
    return file.commit();
}

std::optional<QString> TesRequestCache::readCache(const QString &key) const
{
    const std::optional<QByteArray> bytes = readDecoded(key);
    if (!bytes)
        return std::nullopt;
    // Text ends at the first NUL byte: "ab", NUL, "cd" is returned as "ab". An empty response
    // comes back as an empty string, distinct from no cache at all.
    const int end = bytes->indexOf('\0');
    return QString::fromUtf8(end < 0 ? *bytes : bytes->left(end));
}

// Saving is best effort: if the write fails, the previous response stays in place and the caller
// is not told.
void TesRequestCache::saveResponse(const QString &key, const QString &response) const
{
    write(key, response.toUtf8());
}

std::optional<TesRequestCache::Progress> TesRequestCache::readProgress(const QString &key) const
{
    const std::optional<QByteArray> bytes = readDecoded(key);
    if (!bytes)
        return std::nullopt;
    // Broken or empty JSON gives an empty object, so both fields are missing and the check below
    // returns nullopt.
    const QJsonObject record = QJsonDocument::fromJson(*bytes).object();
    const QJsonValue length = record.value(QStringLiteral("contentLength"));
    const QJsonValue size = record.value(QStringLiteral("fileSize"));
    const std::optional<qint64> contentLength = fileOffset(length);
    const std::optional<qint64> fileSize = fileOffset(size);
    if (!contentLength || !fileSize)
        return std::nullopt;
    return Progress{*contentLength, *fileSize};
}

std::optional<qint64> TesRequestCache::fileOffset(const QJsonValue &value)
{
    // A size outside what a file offset can hold (negative, or 2^63 and above) is no record of
    // ours; converting it would be undefined.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(number >= 0 && number < kLimit))
        return std::nullopt;
    return qint64(number);
}

// JSON numbers are doubles, which hold whole byte counts exactly up to 2^53. A contentLength of 0
// stands for an unknown total.
bool TesRequestCache::saveProgress(const QString &key, qint64 contentLength, const QString &eTag, qint64 fileSize) const
{
    const QJsonObject record{{QStringLiteral("contentLength"), double(contentLength)},
                             {QStringLiteral("eTag"), eTag},
                             {QStringLiteral("fileSize"), double(fileSize)}};
    return write(key, QJsonDocument(record).toJson(QJsonDocument::Indented));
}

// Overwrites the record with an empty one instead of removing it, so cacheExists() still finds the
// file while readProgress() returns nullopt. The download stops when this returns false.
bool TesRequestCache::clearProgress(const QString &key) const
{
    return write(key, QByteArray());
}
