// ntfsservice and the vendor web service: the update check, the log upload and its hourly run.
#include "ntfsservice.h"

#include "AnswerLimit.h"
#include "Log.h"
#include "LogUploadFile.h"
#include "PropertyListString.h"
#include "ReplyWaiter.h"
#include "VendorAnswer.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace {

const char kPreferencesPlist[] = "/Library/Preferences/com.tallowmere.d.plist";
const int kJsonTimeoutMs = 5000;
const int kUploadTimeoutMs = 10000;
const int kHourMs = 3600000;

QString errorName(QNetworkReply::NetworkError error)
{
    // A code without an enum key gives a null pointer, which becomes an empty string here.
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// The name goes between the quotes as it is, so it must not hold a quote itself; the callers pass
// plain literals.
QHttpPart textPart(const QByteArray &name, const QByteArray &body)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"") + name + '"');
    part.setBody(body);
    return part;
}

} // namespace

void ntfsservice::readVendorBaseUrl()
{
    // Administrators (and test machines) may point the service at another vendor server.
    const QString configured = readPlistString(Platform::path(QString::fromLatin1(kPreferencesPlist)),
                                               QStringLiteral("VendorBaseURL"));
    // Without a setting the base URL stays as it was.
    if (configured.isEmpty())
        return;
    const QUrl url(configured, QUrl::StrictMode);
    // The length is counted in UTF-8 bytes, not characters: 63 bytes still pass and 64 do not. A
    // refused value is logged and leaves the current base URL in place.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty() || configured.toUtf8().size() > 63) {
        qWarning() << "Ignored vendor base URL:" << configured;
        return;
    }
    // Request paths are appended to this text directly, and they bring their own leading slash.
    m_strBaseUrl = configured;
    qInfo() << "Vendor base URL:" << m_strBaseUrl;
}

// Posts the JSON body and leaves the outcome in `result`. Network errors, oversized answers and
// timeouts are written there as objects too, so a caller tells success from failure by "code"
// alone. Both handlers capture locals by reference and must therefore run before the wait returns.
void ntfsservice::postReply(const QString &path, const QByteArray &body, QJsonObject &result)
{
    QUrl url(m_strBaseUrl + path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), QString::fromLatin1(QUrl::toPercentEncoding(m_strLanguage)));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply *reply = m_networkManager->post(request, body);

    // The language may change while the reply is awaited; the answer is read in the language
    // of the request.
    const QString language = m_strLanguage;
    const AnswerLimit limit(reply);
    ReplyWaiter::wait(
        reply, kJsonTimeoutMs,
        [&] {
            // Tested before the network error, so an answer over the limit is reported as too
            // large whatever error the reply also carries.
            if (limit.exceeded()) {
                qCritical() << "Answer too large:" << AnswerLimit::excerpt(reply->readAll());
                result = VendorAnswer::fromOversizedAnswer(limit.maxBytes());
                return;
            }
            if (reply->error() != QNetworkReply::NoError) {
                qCritical() << "Error msg:" << errorName(reply->error()) << reply->errorString();
                result = VendorAnswer::fromNetworkError(reply->error(), reply->errorString(), language);
                return;
            }
            const QByteArray answer = reply->readAll();
            qInfo().noquote() << VendorAnswer::logText(answer);
            result = VendorAnswer::fromBody(answer);
        },
        [&] {
            result = QJsonObject{{QStringLiteral("code"), -1}, {QStringLiteral("msg"), QStringLiteral("Network time out!")}};
        });
}

// Asks the vendor server for the current version and compares it with the three version numbers of
// the service. A newer version is announced to the UI for manual and automatic checks alike; the
// "newest" notice is sent for a manual one only. A failed check is just logged.
void ntfsservice::HaldRequestCheckUpdate(bool manual)
{
    const QJsonObject request{{QStringLiteral("appCode"), m_strAppCode},
                              {QStringLiteral("appVer"), QString::number(m_iMajorVersion)}};
    QJsonObject result;
    postReply(QStringLiteral("/api/index/getVersion"), QJsonDocument(request).toJson(), result);
    // toInt() gives 0 for a missing or non-numeric code, so an answer without a proper code counts
    // as failed.
    if (result.value(QStringLiteral("code")).toInt() != 1) {
        qInfo() << "Update check failed:" << result.value(QStringLiteral("msg")).toString();
        return;
    }

    // A missing level turns into an empty object and a missing field into an empty string, so no
    // step here needs its own check. The version parts must be JSON strings: toString() gives an
    // empty text for a number.
    const QJsonObject info = result.value(QStringLiteral("data")).toObject().value(QStringLiteral("info")).toObject();
    const QString major = info.value(QStringLiteral("major_version")).toString();
    const QString minor = info.value(QStringLiteral("minor_version")).toString();
    const QString patch = info.value(QStringLiteral("patch_version")).toString();
    const QString fileUrl = info.value(QStringLiteral("file_url")).toString();
    if (VendorAnswer::isNewer(major, minor, patch, m_iMajorVersion, m_iMinorVersion, m_iPatchVersion)) {
        qInfo() << "New version:" << major << patch << fileUrl;
        auto update = zavMakeRecord<ZAV_SOCKET_CHECK_UPDATE_NTFS>();
        update.reserved = 1;
        // Parts "2", "3" and "1" are joined as "2.3.1". The record's text fields have a fixed
        // size, which is passed along with each text.
        QStrToCharAry(major + QLatin1Char('.') + minor + QLatin1Char('.') + patch, update.strVer, sizeof update.strVer);
        QStrToCharAry(fileUrl, update.strUrl, sizeof update.strUrl);
        update.isize = 0;
        SendUiMsg(&update, sizeof update, -1);
    } else if (manual) {
        sendNotice(QStringLiteral("Current version is the newest!"));
    }
}

// Collects the tail of a log and the recent system log lines in a temporary file, then posts that
// file as a multipart form and waits for the answer. `manual` decides only whether a success is
// shown to the user; failures go to the log in either case.
void ntfsservice::HaldRequestUpload(const QString &logPath, bool manual, const QString &category)
{
    qInfo() << "HaldRequestUpload";
    const QString uploadPath = QDir(Platform::path(m_strDataDir))
                                   .filePath(LogUploadFile::fileName(m_strClientId, QDateTime::currentDateTime()));
    QFile upload(uploadPath);
    if (!upload.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Open temp logpath:" << uploadPath;
        return;
    }
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly)) {
        qWarning() << "Open logpath:" << logPath;
        return;
    }
    // A log longer than the limit is read from its end: one that is 100 bytes over starts at
    // offset 100. A shorter log is sent whole.
    if (log.size() > LogUploadFile::kLogTailBytes)
        log.seek(log.size() - LogUploadFile::kLogTailBytes);
    upload.write(LogUploadFile::serviceLogBlock(log.readAll()));
    log.close();

    // Takes only the messages of the last five minutes that contain "QX-fs".
    const Platform::ToolResult logShow = Platform::ToolRunner::run(
        QStringLiteral("/usr/bin/log"),
        {QStringLiteral("show"), QStringLiteral("--predicate"), QStringLiteral("eventMessage contains \"QX-fs\""),
         QStringLiteral("--last"), QStringLiteral("5m")});
    if (!logShow.started || logShow.timedOut) {
        qWarning() << "Error log show QX-fs!";
        return;
    }
    upload.write(LogUploadFile::logShowBlock(logShow.standardOutput));
    // Closing flushes the buffered writes. The file is opened again by path below, and that handle
    // could miss the end of the text if this one were still holding it back.
    upload.close();

    QNetworkRequest request(QUrl(m_strBaseUrl + QStringLiteral("/api/Common/uploadlog")));
    request.setRawHeader("category", "log");
    // On the heap because the request reads from it while the upload runs. Until it gets a parent
    // it has to be deleted by hand, as the failure branch does.
    auto *file = new QFile(uploadPath);
    if (!file->open(QIODevice::ReadOnly)) {
        qCritical() << "Open Logfile error:" << uploadPath;
        delete file;
        return;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // setBodyDevice() does not take ownership, so the form becomes the owner; the form in turn is
    // given to the reply below. Deleting the reply then frees all three.
    file->setParent(multiPart);
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"file\"; filename=\"") + QFileInfo(uploadPath).fileName().toUtf8() + '"');
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    filePart.setBodyDevice(file);
    multiPart->append(filePart);
    // The open handle keeps the content readable until the upload ends; no copy stays behind.
    QFile::remove(uploadPath);
    multiPart->append(textPart("action", "upload"));
    multiPart->append(textPart("category", category.toLatin1()));
    multiPart->append(textPart("clientid", m_strClientId.toLatin1()));

    QNetworkReply *reply = m_networkManager->post(request, multiPart);
    // post() leaves the form with the caller, yet it must live as long as the upload reads from
    // it. With the reply as parent it does.
    multiPart->setParent(reply);
    const AnswerLimit limit(reply);
    ReplyWaiter::wait(
        reply, kUploadTimeoutMs,
        [&] {
            // The size comes first here as well, so a cut-off answer is neither parsed nor taken
            // for a plain network error.
            if (limit.exceeded()) {
                qCritical() << "Json parse error:" << QStringLiteral("answer larger than %1 bytes").arg(limit.maxBytes())
                            << AnswerLimit::excerpt(reply->readAll());
                return;
            }
            if (reply->error() != QNetworkReply::NoError) {
                qCritical() << "Upload Log fail:" << reply->errorString();
                return;
            }
            const QByteArray body = reply->readAll();
            qInfo() << "Upload Log success:" << AnswerLimit::excerpt(body);
            QString error;
            // The checks below run in order: a parse error, then JSON that is no object, and only
            // then the code inside it.
            const QJsonDocument answer = VendorAnswer::parse(body, &error);
            if (!error.isEmpty())
                qCritical() << "Json parse error:" << error;
            else if (!answer.isObject())
                qCritical() << "Upload Log return data is not Object.";
            // Only an answer that says so is a success the user is told of.
            else if (manual && answer.object().value(QStringLiteral("code")).toInt() == 1)
                sendNotice(QStringLiteral("Upload Log success!"));
        },
        [] { qCritical() << "Upload Log time out!"; });
}

// Uploads the service log if data collection is on, then arms the timer for the next run. The
// timer is armed even when collection is off, so switching it on later takes effect at the next
// run.
void ntfsservice::actvieHourlyTask()
{
    qInfo() << "actvieHourlyTask";
    if (m_bCollectData)
        HaldRequestUpload(Log::logPath(), false, QStringLiteral("log"));
    // Restarted after the upload call, so the hour counts from its return and not from its
    // beginning. start() also sets the interval, replacing whatever delay led to this run.
    m_hourlyTimer->stop();
    m_hourlyTimer->start(kHourMs);
}

// Shows a text in the UI without the tray, as the two flags say. The text travels inside the
// fixed-size record, so its room is that of strMsg.
void ntfsservice::sendNotice(const QString &text)
{
    auto notice = zavMakeRecord<ZAV_SOCKET_SHOW_UI_NTFS>();
    notice.iMsgType = 1;
    QStrToCharAry(text, notice.strMsg, sizeof notice.strMsg);
    notice.bShowTray = 0;
    notice.bShowUi = 1;
    SendUiMsg(&notice, sizeof notice, -1);
}
