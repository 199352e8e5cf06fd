#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

// Keeps a web answer within a size: the reply is aborted as soon as its Content-Length or the
// bytes that arrived pass the limit, so an oversized answer neither fills the service's memory
// nor holds up its other clients. The aborted reply finishes with the cancellation error;
// `exceeded` tells it from any other.
class AnswerLimit : public QObject
{
    Q_OBJECT
public:
    // Vendor answers are a few hundred bytes.
    static constexpr qint64 kDefaultBytes = 65536;
    // How much of an answer goes into the log.
    static constexpr int kExcerptBytes = 256;

    AnswerLimit(QNetworkReply *reply, qint64 maxBytes = kDefaultBytes);

    bool exceeded() const { return m_exceeded; }
    qint64 maxBytes() const { return m_maxBytes; }

    // The start of `answer`, for the log.
    static QByteArray excerpt(const QByteArray &answer);

private:
    void check(qint64 bytes);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    bool m_exceeded = false;
};
