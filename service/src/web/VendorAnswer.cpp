// The vendor web service's answers as result objects, and the version comparison.
#include "VendorAnswer.h"

#include "JsonDuplicateKeys.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <tuple>

namespace VendorAnswer {

namespace {

// A genuine answer shows whole; a hostile one cannot flood the log.
constexpr int kLogTextChars = 512;

// The shape shared by the failures made here, so callers can check "code" without knowing what
// went wrong.
QJsonObject failure(const QString &text)
{
    return QJsonObject{{QStringLiteral("code"), -1}, {QStringLiteral("msg"), text}};
}

QString chineseText(QNetworkReply::NetworkError error, const QString &errorString)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("连接被拒绝");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("无法连接到服务器,请检查计算机网络！");
    case QNetworkReply::TimeoutError: return QStringLiteral("请求超时");
    case QNetworkReply::ContentNotFoundError: return QStringLiteral("请求的资源未找到");
    default: return QStringLiteral("网络错误：") + errorString;
    }
}

} // namespace

QJsonDocument parse(const QByteArray &body, QString *error)
{
    // Has to run before fromJson, which is where the memory would be lost.
    if (JsonDuplicateKeys::found(body)) {
        *error = QStringLiteral("repeated key");
        return QJsonDocument();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    *error = parseError.error == QJsonParseError::NoError ? QString() : parseError.errorString();
    return document;
}

QJsonObject fromBody(const QByteArray &body)
{
    QString error;
    const QJsonDocument document = parse(body, &error);
    // An empty error text is the only sign of success that parse gives, so its refusals must set a
    // text.
    if (!error.isEmpty())
        return failure(QStringLiteral("Network data error:") + error);
    if (!document.isObject())
        return failure(QStringLiteral("Network total data error, is not Object!"));
    QJsonObject result = document.object();
    const QJsonValue data = result.value(QStringLiteral("data"));
    // An answer without "data" keeps its own "code", but "msg" is forced to a string:
    // {"code":5,"msg":7} becomes {"code":5,"msg":""}.
    if (data.isUndefined() || data.isNull()) {
        result.insert(QStringLiteral("msg"), result.value(QStringLiteral("msg")).toString());
    } else if (!data.isObject()) {
        // With "data" an array, string or number, the code is overwritten, so a success code from
        // the server does not survive. The other keys, "data" included, stay.
        result.insert(QStringLiteral("code"), -1);
        result.insert(QStringLiteral("msg"), QStringLiteral("Network data error, is not Object!"));
    }
    return result;
}

QJsonObject fromOversizedAnswer(qint64 maxBytes)
{
    return failure(QStringLiteral("Network data error:answer larger than %1 bytes").arg(maxBytes));
}

QString logText(const QByteArray &body)
{
    QString error;
    const QJsonDocument document = parse(body, &error);
    QString text;
    // The temporary QDebug ends with this statement, so its output is complete in `text` before
    // the next lines use it.
    QDebug(&text).nospace() << document;
    if (!error.isEmpty())
        text += QStringLiteral(" (") + error + QLatin1Char(')');
    // The error text counts towards the limit too. A text of 600 characters comes out as 515: the
    // first 512 and three dots.
    return text.size() > kLogTextChars ? text.left(kLogTextChars) + QStringLiteral("...") : text;
}

QJsonObject fromNetworkError(QNetworkReply::NetworkError error, const QString &errorString,
                             const QString &language)
{
    // "zh_CN.UTF-8" matches as well, while "zh_TW" gets Qt's own error text.
    return failure(language.startsWith(QLatin1String("zh_CN")) ? chineseText(error, errorString) : errorString);
}

bool isNewer(const QString &major, const QString &minor, const QString &patch, int ownMajor,
             int ownMinor, int ownPatch)
{
    // Tuples compare from the left, and the first difference decides: 26.1.0 is newer than 26.0.9,
    // and 26.0.10 is newer than 26.0.9 because parts are numbers. Equal versions are not newer.
    return std::make_tuple(major.toInt(), minor.toInt(), patch.toInt())
        > std::make_tuple(ownMajor, ownMinor, ownPatch);
}

} // namespace VendorAnswer
