#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QVariantMap>

class QHttpMultiPart;

// What one request asks for, copied from its request object when it starts, so that the task on
// the pool thread reads nothing that the caller's thread owns. Also what the cache key and the
// request log describe.
struct TesRequestData
{
    enum Method { Get = 0, Head = 1, Post = 2, Put = 3, Patch = 4, Delete = 5 };
    enum Type { NoBody = 0, Form = 1, JsonObject = 2, JsonArray = 3, TextBody = 4 };

    int method = Get;
    int type = NoBody;
    QString url;
    QString body;
    QVariantMap query;
    QVariantMap header;
    QVariantMap param;
    QVariantMap file;
    int cacheMode = 0;

    bool download = false;
    QString destPath;
    bool append = false;

    // Effective values, the singleton's defaults filled in.
    int timeout = 0;
    int retry = 0;
    bool openLog = false;
    QString cacheDir;

    // The verb ("GET" ... "DELETE"), empty for an unknown method value.
    QString method2String() const;
    // Methods whose repetition has no further effect may be sent again after a network failure.
    bool isIdempotent() const;
    // Methods whose request defines a body (POST, PUT, PATCH).
    bool carriesBody() const { return method == Post || method == Put || method == Patch; }
    // SHA-256 (lower-case hex) of the compact JSON description of the request.
    QString buildCacheKey() const;

    // The URL with the query entries behind its own query items, and the User-Agent and every
    // header entry set.
    QNetworkRequest buildRequest() const;
    // The body of the non-multipart types; sets the Content-Type of the type on the request.
    QByteArray encodeBody(QNetworkRequest &request) const;
    // The multipart form-data body of a form with files, or null with `failedFile` set when an
    // upload file cannot be opened for reading. The opened files are children of the result.
    QHttpMultiPart *encodeMultipart(QString *failedFile) const;
    bool isMultipart() const { return type == Form && !file.isEmpty(); }
};

// Percent-encodes a form or query field completely ('+', '%', '&' and '=' included), so that
// the server reads back exactly the text given.
QByteArray tesEncodeField(const QString &text);
