#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QVariantMap>

struct TesRequestData;

// The optional debug log blocks written around a request when its log switch is on. Values of
// credential headers (Authorization, Cookie, anything named with "token") are never written.
namespace TesRequestLog {

// "key=value" items in key order, joined by single blanks.
QString map2String(const QVariantMap &map);
// The value to log for a header: "<redacted>" for credential headers, else the value.
QByteArray loggedHeaderValue(const QByteArray &name, const QByteArray &value);

void printRequestStartLog(const QNetworkRequest &request, const TesRequestData &data);
void printRequestEndLog(const QNetworkRequest &request, const TesRequestData &data, const QString &result);

} // namespace TesRequestLog
