// The task of a download of the kit's HTTP helper.
#include "TesDownloadTask.h"

#include "TesRequestCache.h"
#include "TesRequestLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Decides first whether an earlier download is complete, can be resumed or must start again, then
// transfers on this thread, with the reply's signals writing the chunks.
void TesDownloadTask::run()
{
    postStart();
    const TesRequestCache cache(m_data.cacheDir);
    const QString key = m_data.buildCacheKey();
    QNetworkRequest request = m_data.buildRequest();

    m_dest.setFileName(m_data.destPath);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    const std::optional<TesRequestCache::Progress> progress =
        m_data.append ? cache.readProgress(key) : std::nullopt;
    // Resuming needs both the record and the file. With a record of 400 of 1000 bytes and a file
    // of 400, the request asks for "bytes=400-"; a file of 350 does not match and is truncated. A
    // record of 1000 of 1000 with a file of 1000 succeeds without any request.
    if (progress && m_dest.exists()) {
        const qint64 size = QFileInfo(m_data.destPath).size();
        if (progress->contentLength == progress->fileSize && size == progress->fileSize) {
            postDownloadProgress(size, size);
            postSuccess(m_data.destPath);
            finish();
            return;
        }
        if (size == progress->fileSize) {
            request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(size) + '-');
            mode = QIODevice::WriteOnly | QIODevice::Append;
            m_offset = size;
            m_ranged = true;
        }
    }
    if (!m_dest.open(mode)) {
        postError(-1, QStringLiteral("device not open"), QString());
        finish();
        return;
    }
    // The old record no longer describes the file once the transfer begins. The emptied record
    // reads back as none, so a run that ends before its first chunk makes the next one start over.
    if (m_data.append && !cache.clearProgress(key)) {
        m_dest.close();
        postError(-1, QStringLiteral("cache file device not open"), QString());
        finish();
        return;
    }

    const std::unique_ptr<QNetworkReply> reply(openNetwork().get(request));
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [this, &reply] {
        // The server sent the whole file instead of the rest: start the file again.
        if (m_ranged && statusOf(reply.get()) == 200) {
            // The file is in append mode, so after the cut the next chunk lands at byte 0.
            m_dest.resize(0);
            m_offset = 0;
            m_ranged = false;
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [this, &reply, &cache, &key] { writeChunk(reply.get(), cache, key); });
    waitFor(reply.get());
    if (!QCoreApplication::instance())
        return;
    // Picks up bytes still buffered when the reply finished; does nothing if none are left.
    writeChunk(reply.get(), cache, key);
    m_dest.close();

    // Tested before the reply's own result, because an aborted reply carries an error too; an
    // abort is reported with status 0.
    if (aborted())
        postError(0, reply->errorString(), m_data.destPath);
    else if (isSuccess(reply.get()))
        postSuccess(m_data.destPath);
    else
        postError(statusOf(reply.get()), reply->errorString(), m_data.destPath);
    TesRequestLog::printRequestEndLog(request, m_data, m_data.destPath);
    finish();
}

void TesDownloadTask::writeChunk(QNetworkReply *reply, const TesRequestCache &cache, const QString &key)
{
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() == 0)
        return;
    // A length that is negative or does not fit beside the offset is no usable total: unknown (0),
    // as without a Content-Length.
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // Content-Length covers only this reply: 600 bytes after an offset of 400 give a total of
    // 1000.
    qint64 total = 0;
    if (length < 0 || __builtin_add_overflow(length, m_offset, &total))
        total = 0;
    m_dest.write(reply->readAll());
    // Flushed before the record is saved, so the record does not claim bytes that are still in the
    // buffer.
    m_dest.flush();
    if (m_data.append)
        cache.saveProgress(key, total, QString::fromUtf8(reply->rawHeader("ETag")), m_dest.size());
    postDownloadProgress(m_dest.size(), total);
}
