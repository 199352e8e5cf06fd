#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The kit's on-disk request cache: one file per cache key in the cache directory, holding either
// the last successful response of a request or the progress record of a resumable download.
// Files are replaced whole (QSaveFile), so a reader never sees half a record; a record that
// cannot be read or decoded counts as absent.
class TesRequestCache
{
public:
    struct Progress
    {
        qint64 contentLength = 0; // expected final size of the destination file
        qint64 fileSize = 0;      // size of the destination file after the latest write
    };

    explicit TesRequestCache(const QString &dir) : m_dir(dir) {}

    // The absolute path of the key's file; creates the cache directory when it is missing.
    QString getCacheFilePath(const QString &key) const;
    bool cacheExists(const QString &key) const;

    // The stored response, or nothing when the file is missing, unreadable or not Base64.
    std::optional<QString> readCache(const QString &key) const;
    // Stores the response; a file that cannot be written is skipped without a report.
    void saveResponse(const QString &key, const QString &response) const;

    // The download progress record, or nothing when it is missing or holds no readable numbers
    // or a number out of a file size's range.
    std::optional<Progress> readProgress(const QString &key) const;
    // Writes the progress record; false when the file cannot be written. An empty record
    // (`clear`) marks a transfer that has not written anything yet.
    bool saveProgress(const QString &key, qint64 contentLength, const QString &eTag, qint64 fileSize) const;
    bool clearProgress(const QString &key) const;

private:
    std::optional<QByteArray> readDecoded(const QString &key) const;
    bool write(const QString &key, const QByteArray &content) const;
    static std::optional<qint64> fileOffset(const QJsonValue &value);

    QString m_dir;
};
