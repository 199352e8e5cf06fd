#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <functional>

// One request as the server read it.
struct TestHttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
    QByteArray query() const { return target.indexOf('?') < 0 ? QByteArray() : target.mid(target.indexOf('?') + 1); }
    // The value of a header (name compared without case), empty when it is absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// One part of a multipart/form-data body.
struct TestMultipartPart
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

// What the server does with a request.
struct TestHttpResponse
{
    enum Action {
        Answer,      // send status, headers and body
        Close,       // close the connection without an answer
        Stall,       // never answer
        StallBody,   // send the headers and `body`, then nothing more (Content-Length says more)
        Stream,      // send the headers, then `body` again and again as the client takes it,
                     // `streamBytes` in all or without end (-1); Content-Length: `announcedLength`
    };
    Action action = Answer;
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // For StallBody and Stream: the Content-Length announced (-1: none).
    qint64 announcedLength = -1;
    // For Stream: the bytes sent after the headers, -1 for an answer without end.
    qint64 streamBytes = -1;

    static TestHttpResponse json(const QByteArray &text, int status = 200);
    static TestHttpResponse close() { TestHttpResponse r; r.action = Close; return r; }
    static TestHttpResponse stall() { TestHttpResponse r; r.action = Stall; return r; }
    static TestHttpResponse stream(const QByteArray &chunk, qint64 totalBytes, qint64 announcedLength = -1);
};

// A scripted HTTP/1.1 server on 127.0.0.1 (a free port), plain or TLS. Each request is recorded
// and answered by the handler; one request per connection.
class TestWebServer : public QTcpServer
{
    Q_OBJECT
public:
    using Handler = std::function<TestHttpResponse(const TestHttpRequest &)>;

    explicit TestWebServer(QObject *parent = nullptr);

    // Plain HTTP.
    bool start();
    // HTTPS with this certificate and key.
    bool startTls(const QSslCertificate &certificate, const QSslKey &key);
    QString baseUrl() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<TestHttpRequest> &requests() const { return m_requests; }

    // A throwaway self-signed certificate for 127.0.0.1 made with openssl in `dir`
    // (cert.pem, key.pem); false when openssl fails.
    static bool makeCertificate(const QString &dir, QSslCertificate *certificate, QSslKey *key);
    // The parts of a multipart/form-data body; `contentType` carries the boundary.
    static QList<TestMultipartPart> parseMultipart(const QByteArray &body, const QByteArray &contentType);

signals:
    void requestReceived(int index);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const TestHttpResponse &response);
    void stream(QTcpSocket *socket, const QByteArray &chunk, qint64 totalBytes);

    Handler m_handler;
    QList<TestHttpRequest> m_requests;
    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
