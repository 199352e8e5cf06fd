// A scripted HTTP(S) server for tests: reads one request per connection and answers it.
#include "TestWebServer.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslSocket>

#include <memory>

namespace {

// Accepts connections on the loopback address, collects the bytes of each until one whole request
// is there, hands it to the test's handler and plays back the response it returns. The partial
// request lives in a property of its socket, so connections do not mix. Each request is recorded
// before the handler runs and announced before the answer goes out. The response's action decides
// whether the connection is dropped, left hanging, answered or fed with a long stream. Everything
// is driven by socket signals, so the thread that owns the server must run an event loop.
QByteArray headerIn(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

// Codes outside the table get the word "Status", so a handler may return any number.
QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> phrases{{200, "OK"}, {201, "Created"}, {204, "No Content"},
                                                {206, "Partial Content"}, {400, "Bad Request"},
                                                {404, "Not Found"}, {416, "Range Not Satisfiable"},
                                                {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    return phrases.value(status, "Status");
}

// Buffered bytes of a connection until its request is complete.
const char kBufferProperty[] = "testRequestBuffer";

} // namespace

QByteArray TestHttpRequest::header(const QByteArray &name) const
{
    return headerIn(headers, name);
}

// Tells a header that is present but empty from a missing one; header() returns an empty value for
// both.
bool TestHttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray TestMultipartPart::header(const QByteArray &name) const
{
    return headerIn(headers, name);
}

TestHttpResponse TestHttpResponse::json(const QByteArray &text, int status)
{
    TestHttpResponse r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = text;
    return r;
}

// The body is one chunk that the server repeats up to totalBytes, or without end when that is
// negative. A negative announcedLength leaves out Content-Length; any other value is announced
// even if it differs from what is sent.
TestHttpResponse TestHttpResponse::stream(const QByteArray &chunk, qint64 totalBytes, qint64 announcedLength)
{
    TestHttpResponse r;
    r.action = Stream;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = chunk;
    r.streamBytes = totalBytes;
    r.announcedLength = announcedLength;
    return r;
}

TestWebServer::TestWebServer(QObject *parent) : QTcpServer(parent)
{
    // Gives a request something to call until another handler takes its place.
    m_handler = [](const TestHttpRequest &) { return TestHttpResponse(); };
}

// Port 0 lets the system pick a free port, so tests at the same time do not collide. baseUrl() is
// meaningful only after this.
bool TestWebServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

// The TLS members are set before listening starts, because incomingConnection() reads them for
// each new connection.
bool TestWebServer::startTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_tls = true;
    m_certificate = certificate;
    m_key = key;
    return start();
}

QString TestWebServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(serverPort());
}

// Takes the place of QTcpServer's own handling: the socket is not queued as a pending connection
// but wired up here. It is a child of the server and goes away on disconnection or with the
// server.
void TestWebServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket;
    if (m_tls) {
        auto *ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(descriptor);
        // The certificate and key must be in place before the handshake starts.
        ssl->setLocalCertificate(m_certificate);
        ssl->setPrivateKey(m_key);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

// Runs again whenever more bytes arrive and starts over from the full buffer, so a request may
// come in pieces of any size.
void TestWebServer::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    socket->setProperty(kBufferProperty, buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    TestHttpRequest request;
    // Splitting at the newline leaves a carriage return on each line, which trimmed() removes.
    // "GET /a HTTP/1.1" gives the method GET and the target /a.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // A missing or unreadable length counts as 0. With the headers ending at 50 and a length of
    // 10, the request is complete at 50 + 4 + 10 = 64 bytes.
    const qint64 length = request.header("Content-Length").toLongLong();
    if (buffer.size() - headerEnd - 4 < length)
        return;
    request.body = buffer.mid(headerEnd + 4, int(length));
    socket->setProperty(kBufferProperty, QByteArray());
    // One request per connection: whatever the client sends later no longer leads here, so there
    // is no second answer.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    m_requests.append(request);
    const TestHttpResponse response = m_handler(request);
    // The argument is the index of the request just recorded.
    emit requestReceived(m_requests.size() - 1);
    answer(socket, response);
}

// Stall sends nothing and keeps the connection open, so the client has to give up by itself.
// StallBody sends the headers and its body, then does the same.
void TestWebServer::answer(QTcpSocket *socket, const TestHttpResponse &response)
{
    switch (response.action) {
    case TestHttpResponse::Close:
        socket->abort();
        socket->deleteLater();
        return;
    case TestHttpResponse::Stall:
        return;
    case TestHttpResponse::Answer:
    case TestHttpResponse::StallBody:
    case TestHttpResponse::Stream:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto &h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    // A plain answer announces its real size; the other actions announce what the test chose,
    // which lets StallBody promise more than it sends. A Content-Length among the response's own
    // headers takes precedence.
    const qint64 length = response.action == TestHttpResponse::Answer ? response.body.size() : response.announcedLength;
    if (!headerIn(response.headers, "Content-Length").size() && length >= 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (response.action == TestHttpResponse::Stream) {
        socket->write(head);
        stream(socket, response.body, response.streamBytes);
        return;
    }
    socket->write(head + response.body);
    // Closes only after the written bytes have gone out.
    if (response.action == TestHttpResponse::Answer)
        socket->disconnectFromHost();
}

void TestWebServer::stream(QTcpSocket *socket, const QByteArray &chunk, qint64 totalBytes)
{
    // Only as fast as the client reads: a few chunks wait in the socket at a time.
    auto sent = std::make_shared<qint64>(0);
    auto *ssl = qobject_cast<QSslSocket *>(socket);
    // Under TLS, bytes wait in two places, before and after encryption, and both count towards the
    // limit.
    const auto pending = [socket, ssl] { return socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0); };
    // Captures by value because it runs long after this function has returned. The count is
    // shared, as each connection below holds its own copy of the lambda.
    const auto feed = [socket, chunk, totalBytes, sent, pending] {
        while (pending() < 4 * chunk.size() && (totalBytes < 0 || *sent < totalBytes)) {
            // The last part is cut to fit: a chunk of 1000 and a total of 2500 give 1000, 1000 and
            // 500.
            const QByteArray part = totalBytes < 0 ? chunk : chunk.left(int(qMin<qint64>(chunk.size(), totalBytes - *sent)));
            socket->write(part);
            *sent += part.size();
        }
        if (totalBytes >= 0 && *sent >= totalBytes)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    if (ssl)
        connect(ssl, &QSslSocket::encryptedBytesWritten, socket, feed);
    feed();
}

// Makes a self-signed certificate and its key in dir, which must exist. The address is named as a
// subject alternative name because clients connect by IP address, and the key is left unencrypted
// so that it loads without a passphrase.
bool TestWebServer::makeCertificate(const QString &dir, QSslCertificate *certificate, QSslKey *key)
{
    const QString certPath = dir + QStringLiteral("/cert.pem");
    const QString keyPath = dir + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile certFile(certPath), keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    *certificate = QSslCertificate(&certFile, QSsl::Pem);
    *key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
    // Qt returns null objects for PEM data it cannot parse, so this catches unusable files.
    return !certificate->isNull() && !key->isNull();
}

// Without a boundary in the content type the list is empty. A part with no delimiter after it is
// dropped, and those before it are kept.
QList<TestMultipartPart> TestWebServer::parseMultipart(const QByteArray &body, const QByteArray &contentType)
{
    QList<TestMultipartPart> parts;
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter, so it does not end up in the
        // part's body.
        const int next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(pos, next - pos);
        const int split = chunk.indexOf("\r\n\r\n");
        TestMultipartPart part;
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        part.body = chunk.mid(split + 4);
        parts.append(part);
        // Steps over that line break to the next delimiter, where the loop expects to be. In
        // "--b\r\nA: 1\r\n\r\nhi\r\n--b--" the part runs from 5 to 15 and its body is "hi"; pos
        // becomes 17, then 20, where the closing dashes end the loop.
        pos = next + 2;
    }
    return parts;
}
