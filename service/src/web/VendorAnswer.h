#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

// How the service reads the vendor web service's answers: every outcome becomes one result
// object, the answer itself or a failure in its shape ("code" -1 and a "msg").
namespace VendorAnswer {

// The answer as a document; an answer with a repeated key is refused before Qt's parser sees it.
// `error` gets the parser's text, or why the answer was refused.
QJsonDocument parse(const QByteArray &body, QString *error);
// The result of a reply body: the answer's object, or "code" -1 with why it cannot be used.
QJsonObject fromBody(const QByteArray &body);
// The result of an answer cut off past its size limit: as for a malformed answer.
QJsonObject fromOversizedAnswer(qint64 maxBytes);
// An answer as the log shows it: the parsed document, cut after a few hundred characters.
QString logText(const QByteArray &body);
// The result of a network failure; the text is Chinese when the language starts with "zh_CN".
QJsonObject fromNetworkError(QNetworkReply::NetworkError error, const QString &errorString,
                             const QString &language);

// A version offered by the version check against the own one, compared as the numbers
// (major, minor, patch); a part that is no number counts as 0.
bool isNewer(const QString &major, const QString &minor, const QString &patch, int ownMajor,
             int ownMinor, int ownPatch);

} // namespace VendorAnswer
