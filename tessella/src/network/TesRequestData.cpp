// One request's description: its cache key, its URL and headers, and its body encodings.
#include "TesRequestData.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Turns one request description into what goes over the wire and what names its cache file: a hash
// key, a QNetworkRequest and a plain or multipart body. The request comes first, because
// encodeBody() then writes its Content-Type on it, replacing a header entry of that name. The maps
// are QVariantMaps, sorted by key, so equal entries give the same text whatever order they were
// added in.
const char kJsonContentType[] = "application/json;charset=utf-8";

// A name or file name inside a quoted Content-Disposition parameter: quotes and line breaks are
// percent-encoded as browsers do, so that no name can end the parameter or add a header.
QByteArray dispositionText(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return bytes;
}

} // namespace

QByteArray tesEncodeField(const QString &text)
{
    // Letters, digits and - . _ ~ stay; a blank becomes %20, not '+'. "a+b c" gives "a%2Bb%20c".
    return QUrl::toPercentEncoding(text);
}

QString TesRequestData::method2String() const
{
    switch (method) {
    case Get: return QStringLiteral("GET");
    case Head: return QStringLiteral("HEAD");
    case Post: return QStringLiteral("POST");
    case Put: return QStringLiteral("PUT");
    case Patch: return QStringLiteral("PATCH");
    case Delete: return QStringLiteral("DELETE");
    default: return QString();
    }
}

bool TesRequestData::isIdempotent() const
{
    // POST and PATCH are left out because a repeat could apply the change twice; an unknown method
    // value counts as not repeatable too.
    return method == Get || method == Head || method == Put || method == Delete;
}

QString TesRequestData::buildCacheKey() const
{
    // Timeout, retry count, log switch and cache mode stay out of the description, so a request
    // repeated with other values of these still finds its record.
    QJsonObject description{
        {QStringLiteral("body"), body},
        {QStringLiteral("file"), QJsonObject::fromVariantMap(file)},
        {QStringLiteral("header"), QJsonObject::fromVariantMap(header)},
        {QStringLiteral("method"), method2String()},
        {QStringLiteral("param"), QJsonObject::fromVariantMap(param)},
        {QStringLiteral("query"), QJsonObject::fromVariantMap(query)},
        {QStringLiteral("url"), url},
    };
    // Only a download adds this entry, so its progress record and the stored response of an
    // ordinary request to the same URL get different keys.
    if (download)
        description.insert(QStringLiteral("download"),
                           QJsonObject{{QStringLiteral("append"), append}, {QStringLiteral("destPath"), destPath}});
    const QByteArray text = QJsonDocument(description).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QNetworkRequest TesRequestData::buildRequest() const
{
    QUrl target(url, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        // Each value is encoded first, so QUrlQuery keeps '+' and '%' as the caller wrote them.
        QUrlQuery items(target);
        // A URL ending in ?x=2 with the entry a = "1+1" ends in ?x=2&a=1%2B1: the URL's own items
        // stay in front.
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            items.addQueryItem(QString::fromLatin1(tesEncodeField(it.key())),
                               QString::fromLatin1(tesEncodeField(it.value().toString())));
        target.setQuery(items);
    }
    QNetworkRequest request(target);
    // Set before the header loop, so a User-Agent entry of the caller replaces this default.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/5.0 %1/%2")
                          .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    return request;
}

QByteArray TesRequestData::encodeBody(QNetworkRequest &request) const
{
    switch (type) {
    case Form: {
        QByteArray text;
        for (auto it = param.cbegin(); it != param.cend(); ++it) {
            // Empty only before the first entry, since each one adds at least '='. {a: "1 2", b:
            // "x&y"} gives a=1%202&b=x%26y.
            if (!text.isEmpty())
                text += '&';
            text += tesEncodeField(it.key()) + '=' + tesEncodeField(it.value().toString());
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        return text;
    }
    case JsonObject:
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kJsonContentType));
        return QJsonDocument(QJsonObject::fromVariantMap(param)).toJson(QJsonDocument::Compact);
    case JsonArray: {
        // One object per entry, in key order: {a: 1, b: 2} gives [{"a":1},{"b":2}], where the
        // JsonObject type gives {"a":1,"b":2}.
        QJsonArray array;
        for (auto it = param.cbegin(); it != param.cend(); ++it)
            array.append(QJsonObject{{it.key(), QJsonValue::fromVariant(it.value())}});
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kJsonContentType));
        return QJsonDocument(array).toJson(QJsonDocument::Compact);
    }
    case TextBody:
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain;charset=utf-8"));
        return body.toUtf8();
    // No type is set here, so a Content-Type from the header entries stays on the request.
    default:
        return QByteArray();
    }
}

QHttpMultiPart *TesRequestData::encodeMultipart(QString *failedFile) const
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = param.cbegin(); it != param.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + dispositionText(it.key()) + '"');
        part.setBody(it.value().toString().toUtf8());
        multiPart->append(part);
    }
    for (auto it = file.cbegin(); it != file.cend(); ++it) {
        const QString path = it.value().toString();
        // The part only points to its device, which is read while the upload runs. As a child of
        // the multipart, the file stays open until the multipart is deleted.
        auto *upload = new QFile(path, multiPart);
        if (!upload->open(QIODevice::ReadOnly)) {
            *failedFile = path;
            // Also closes and deletes the files opened for earlier entries. The caller gets the
            // path exactly as it was given.
            delete multiPart;
            return nullptr;
        }
        QHttpPart part;
        // The server is told only the last part of the path, not the local folder.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + dispositionText(it.key()) + "\"; filename=\""
                           + dispositionText(QFileInfo(path).fileName()) + '"');
        part.setBodyDevice(upload);
        multiPart->append(part);
    }
    // Without a parent: the caller must delete it or give it one, and keep it alive until the
    // upload ends.
    return multiPart;
}
