// Aborting web answers that grow past their limit.
#include "AnswerLimit.h"

#include <QNetworkReply>

AnswerLimit::AnswerLimit(QNetworkReply *reply, qint64 maxBytes)
    : m_reply(reply), m_maxBytes(maxBytes)
{
    // Qt then buffers no more than one byte past the limit, however fast the answer comes.
    reply->setReadBufferSize(maxBytes + 1);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            check(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { check(received); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { check(m_reply->bytesAvailable()); });
}

QByteArray AnswerLimit::excerpt(const QByteArray &answer)
{
    return answer.left(kExcerptBytes);
}

void AnswerLimit::check(qint64 bytes)
{
    if (m_exceeded || bytes <= m_maxBytes)
        return;
    m_exceeded = true;
    m_reply->abort();
}
