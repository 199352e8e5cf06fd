// The kit's request log lines, at debug level through Qt's logging.
#include "TesRequestLog.h"

#include "TesRequestData.h"

#include <QDebug>
#include <QStringList>

namespace TesRequestLog {

// Formats a request and its outcome as debug lines, and writes them only when the request's log
// switch is on. The start block shows verb, URL, headers and those of query, param, file and body
// that are not empty; the end block repeats the opening lines and adds the result. Header lines
// are built in one place, which asks loggedHeaderValue() what may be shown.
QString map2String(const QVariantMap &map)
{
    QStringList items;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        items << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
    return items.join(QLatin1Char(' '));
}

QByteArray loggedHeaderValue(const QByteArray &name, const QByteArray &value)
{
    // Header names ignore case, so they are compared in lower case. "token" matches anywhere in
    // the name, as in X-Auth-Token; the other names must match whole.
    const QByteArray lower = name.toLower();
    if (lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" || lower.contains("token"))
        return QByteArrayLiteral("<redacted>");
    return value;
}

namespace {

QString headerLine(const QByteArray &name, const QByteArray &value)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside a header name is not
    // replaced.
    return QStringLiteral("<Header> %1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(loggedHeaderValue(name, value)));
}

void printHead(const QNetworkRequest &request, const TesRequestData &data, const char *title)
{
    qDebug().noquote() << "<------" << QString::fromUtf8(request.rawHeader("User-Agent")) << title;
    qDebug().noquote() << QStringLiteral("<%1>").arg(data.method2String()) << data.url;
}

} // namespace

void printRequestStartLog(const QNetworkRequest &request, const TesRequestData &data)
{
    if (!data.openLog)
        return;
    printHead(request, data, "Request Start ------>");
    if (request.hasRawHeader("Content-Type"))
        qDebug().noquote() << headerLine("Content-Type", request.rawHeader("Content-Type"));
    // Lists what was set on the request object; headers that Qt adds while sending, such as Host,
    // do not appear.
    for (const QByteArray &name : request.rawHeaderList())
        qDebug().noquote() << headerLine(name, request.rawHeader(name));
    if (!data.query.isEmpty())
        qDebug().noquote() << "<Query>" << map2String(data.query);
    if (!data.param.isEmpty())
        qDebug().noquote() << "<Param>" << map2String(data.param);
    if (!data.file.isEmpty())
        qDebug().noquote() << "<File>" << map2String(data.file);
    if (!data.body.isEmpty())
        qDebug().noquote() << "<Body>" << data.body;
}

void printRequestEndLog(const QNetworkRequest &request, const TesRequestData &data, const QString &result)
{
    if (!data.openLog)
        return;
    printHead(request, data, "Request End ------>");
    qDebug().noquote() << "<Result>" << result;
}

} // namespace TesRequestLog
