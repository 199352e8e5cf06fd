// The task of an ordinary request of the kit's HTTP helper.
#include "TesRequestTask.h"

#include "TesRequestCache.h"
#include "TesRequestLog.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Takes one request from its start signal to finish(): a look into the cache, then attempts that
// are sent, awaited and judged one at a time. Each attempt builds its request and body afresh
// through send(), and resultText() makes the text that is posted, logged and, on success, cached.
// A single key, computed once, serves every cache read and the write.
void TesRequestTask::run()
{
    postStart();
    const TesRequestCache cache(m_data.cacheDir);
    const QString key = m_data.buildCacheKey();
    // On a hit, mode 2 ends here without using the network, while mode 4 posts the stored response
    // and still sends the request. On a miss both go on to the network.
    if (m_data.cacheMode == 4 || m_data.cacheMode == 2) {
        if (const std::optional<QString> cached = cache.readCache(key)) {
            postCache(*cached);
            if (m_data.cacheMode == 2) {
                finish();
                return;
            }
        }
    }

    QNetworkAccessManager &manager = openNetwork();
    // `retry` counts all attempts, the first included: 3 gives i = 0, 1, 2, and 0 sends nothing.
    for (int i = 0; i < m_data.retry && !aborted(); ++i) {
        QNetworkRequest request = m_data.buildRequest();
        QString failedFile;
        QNetworkReply *reply = send(manager, request, i == 0, &failedFile);
        if (!reply) {
            postError(-1, QStringLiteral("upload file not open"), failedFile);
            break;
        }
        if (!QCoreApplication::instance()) {
            reply->deleteLater();
            return;
        }
        waitFor(reply);
        // Frees the reply at the end of each pass, and with it the multipart body and its open
        // files; the next attempt opens them again.
        const std::unique_ptr<QNetworkReply> owned(reply);
        // An aborted request posts neither success nor error, only finish().
        if (aborted())
            break;
        const int status = statusOf(reply);
        // Reading drains the reply, so the text is taken once, for success and failure alike.
        const QString result = resultText(reply, m_data.method);
        if (isSuccess(reply)) {
            if (m_data.cacheMode != 0 && callableAlive())
                cache.saveResponse(key, result);
            postSuccess(result);
            TesRequestLog::printRequestEndLog(request, m_data, result);
            break;
        }
        // No answer, or a server error, may pass on a later attempt; a client error will not.
        const bool again = i + 1 < m_data.retry && (status == 0 || status >= 500) && m_data.isIdempotent();
        // With retry = 3, a GET answered by 503 is sent again until i = 2, but a POST fails at i =
        // 0.
        if (!again) {
            // Mode 1 falls back to the stored response only after the last failure, and the error
            // is still posted after it.
            if (m_data.cacheMode == 1) {
                if (const std::optional<QString> cached = cache.readCache(key))
                    postCache(*cached);
            }
            postError(status, reply->errorString(), result);
            TesRequestLog::printRequestEndLog(request, m_data, result);
            break;
        }
        // 250 ms after the first failure, 500 ms after the second.
        pause(retryPauseMs(i));
    }
    finish();
}

QNetworkReply *TesRequestTask::send(QNetworkAccessManager &manager, QNetworkRequest &request, bool first,
                                    QString *failedFile)
{
    const QByteArray verb = m_data.method2String().toUtf8();
    QNetworkReply *reply = nullptr;
    if (m_data.isMultipart()) {
        QHttpMultiPart *multiPart = m_data.encodeMultipart(failedFile);
        if (!multiPart)
            return nullptr;
        // The boundary quoted: Qt's Base64 text may hold '/' or '+', which RFC 2046 allows only
        // inside quotes. Set here rather than left to Qt, so that the request log shows it.
        if (!request.hasRawHeader("Content-Type"))
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArray("multipart/form-data; boundary=\"") + multiPart->boundary() + '"');
        reply = manager.sendCustomRequest(request, verb, multiPart);
        // Qt reads the multipart during the upload and does not own it, so it must live as long as
        // the reply.
        multiPart->setParent(reply);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this](qint64 sent, qint64 total) {
            if (sent != 0 && total != 0)
                postUploadProgress(sent, total);
        });
    } else {
        // Must come before sending, since it also sets the Content-Type on the request.
        const QByteArray body = m_data.encodeBody(request);
        // A verb that carries a body sends it even when empty, so that Content-Length: 0 goes
        // out; some servers refuse such a request without it.
        reply = body.isEmpty() && !m_data.carriesBody() ? manager.sendCustomRequest(request, verb)
                                                        : manager.sendCustomRequest(request, verb, body);
    }
    // Logged after the body is encoded, so that the block shows the Content-Type; later attempts
    // are not logged at their start.
    if (first)
        TesRequestLog::printRequestStartLog(request, m_data);
    return reply;
}

QString TesRequestTask::resultText(QNetworkReply *reply, int method)
{
    // A HEAD answer has no body, so its headers stand in as a JSON object.
    if (method == TesRequestData::Head) {
        QJsonObject headers;
        for (const QNetworkReply::RawHeaderPair &pair : reply->rawHeaderPairs())
            headers.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
        return QString::fromUtf8(QJsonDocument(headers).toJson(QJsonDocument::Compact));
    }
    if (!reply->isOpen())
        return QString();
    const QByteArray content = reply->readAll();
    // The text ends at the first NUL byte: "ab\0cd" gives "ab".
    const int end = content.indexOf('\0');
    return QString::fromUtf8(end < 0 ? content : content.left(end));
}
