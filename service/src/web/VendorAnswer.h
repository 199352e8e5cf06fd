#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

// How the service reads the vendor web service's answers: every outcome becomes one result
// object, the answer itself or a failure in its shape ("code" -1 and a "msg").
namespace VendorAnswer {

// The result of a reply body: the answer's object, or "code" -1 with why it cannot be used.
QJsonObject fromBody(const QByteArray &body);
// The result of a network failure; the text is Chinese when the language starts with "zh_CN".
QJsonObject fromNetworkError(QNetworkReply::NetworkError error, const QString &errorString,
                             const QString &language);

// A version offered by the version check against the own one, compared as the numbers
// (major, minor, patch); a part that is no number counts as 0.
bool isNewer(const QString &major, const QString &minor, const QString &patch, int ownMajor,
             int ownMinor, int ownPatch);

} // namespace VendorAnswer
