// The dispatch of client records: one handler per message type.
#include "DatabaseManager.h"
#include "KernelExtension.h"
#include "Log.h"
#include "VolumeLabel.h"
#include "ZAVLocalService.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "ntfsservice.h"
#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include "ZAVPeerSocket.h"
#include <QMutexLocker>
#include <QTimer>

namespace {

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

// Passed without Platform::path when the tool is run, while formatDevice tests for its presence
// through Platform::path.
const char kFormatter[] = "/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources/fresh_ntfs";
// 300000 ms is five minutes. A formatter run that ends as timed out counts as a failed format, so
// the clients' record of the volume is then left as it was.
const int kFormatterTimeoutMs = 300000;

// Room for the JSON text of one device-list record: its text field less the closing zero.
const int kDeviceListTextBytes = int(sizeof(DiskInfoMsg::jsonText)) - 1;

// HaldInitDiskNtfsMsg both measures and sends a list through this function, so the size it
// compares with the limit is the size of the text that goes out. The size counts UTF-8 bytes, not
// characters: a volume name with accents takes more room than its length suggests.
QByteArray listText(const QJsonArray &list)
{
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

// Brings a stored setting to the 0 or 1 that the record fields carry. A key the map lacks gives an
// invalid QVariant and so 0, which means a misspelled key reads as "off" without any error.
quint8 flag(const QVariant &value)
{
    return value.toBool() ? 1 : 0;
}

} // namespace

// Routes one record to its handler. Handlers that are given the client answer that connection
// alone through replyTo; the others either send through SendUiMsg with -1, as the device slots do
// for their broadcasts, or send nothing. A new message type needs a case here, or it ends in the
// default branch and is merely logged.
void ntfsservice::processUiMsg(QByteArray *msg, qintptr isDesc)
{
    Q_UNUSED(isDesc)
    // Captured now: replies go to this connection even if a nested event loop in a handler
    // lets it go away and its descriptor be reused.
    const QPointer<ZAVPeerSocket> client = m_localService ? m_localService->messageSender() : nullptr;
    // The handlers read the record by reference for as long as they run, so it gets a buffer of
    // its own first, shared with no other QByteArray.
    msg->detach();
    // This comes before the switch because several handlers ignore the result of zavReadRecord: an
    // incomplete record must be dropped before it reaches them.
    if (!zavIsComplete(*msg)) {
        qInfo() << "Dropped record: type" << zavMsgType(*msg) << "size" << msg->size();
        return;
    }
    switch (zavMsgType(*msg)) {
    case ZAV_SOCKET_KEXT_STATUS_NTFS:
        HaldKextStatusMsg(client);
        break;
    case ZAV_SOCKET_KEXT_LOAD_NTFS:
        HaldKextLoadMsg(client);
        break;
    case ZAV_SOCKET_KEXT_EXISTS_NTFS:
        HaldKextExistsMsg(client);
        break;
    case ZAV_SOCKET_INIT_DISK_INFO_NTFS:
        HaldInitDiskNtfsMsg();
        break;
    case ZAV_SOCKET_MOUNT_NTFS:
        HaldMountNtfsMsg(*msg);
        break;
    case ZAV_SOCKET_DISK_MOUNT_NTFS:
        HaldDiskMountMsg(*msg, true);
        break;
    case ZAV_SOCKET_DISK_UNMOUNT_NTFS:
        HaldDiskMountMsg(*msg, false);
        break;
    case ZAV_SOCKET_DISK_CONFIGURE_NTFS:
        HaldDiskConfigureMsg(*msg, client);
        break;
    case ZAV_SOCKET_CONNECT_INIT_NTFS:
        HaldConnectInitMsg();
        break;
    case ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS:
        HaldPreferenceConfigureMsg(*msg, client);
        break;
    case ZAV_SOCKET_UNINSTALL_SOFTWARE_NTFS:
        HaldUnInstallSoftwareMsg(*msg, client);
        break;
    case ZAV_SOCKET_SPOTLIGHT_SEARCH_NTFS:
        HaldSpotlightSearchMsg(*msg);
        break;
    case ZAV_SOCKET_FORMAT_DISK_NTFS:
        HaldFormatDiskMsg(*msg, client);
        break;
    case ZAV_SOCKET_LANGUAGE_SET_NTFS:
        HaldLanguageSetMsg(*msg);
        break;
    case ZAV_SOCKET_CHECK_UPDATE_NTFS:
        // True marks a check the user asked for; HaldConnectInitMsg passes false for the automatic
        // one.
        HaldRequestCheckUpdate(true);
        break;
    case ZAV_SOCKET_UPLOAD_LOG_NTFS:
        HaldRequestUpload(Log::logPath(), true, QStringLiteral("log"));
        break;
    default:
        qInfo() << "Unhandled record: type" << zavMsgType(*msg);
        break;
    }
}

void ntfsservice::HaldKextStatusMsg(const QPointer<ZAVPeerSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    reply.bKextState = get_ntfs_kextstat() ? 1 : 0;
    qInfo() << "Get ntfskext stat:" << boolText(reply.bKextState);
    replyTo(client, &reply, sizeof reply);
}

void ntfsservice::HaldKextLoadMsg(const QPointer<ZAVPeerSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_LOAD_NTFS>();
    QString output;
    const bool loaded = kextload_ntfs(output);
    reply.bLoadResult = loaded ? 1 : 0;
    QStrToCharAry(output, reply.loadMessage, sizeof reply.loadMessage);
    qInfo() << "Load kextload_ntfs:" << boolText(loaded);
    qInfo() << "Load kextload_ntfs result:" << output;
    replyTo(client, &reply, sizeof reply);
}

void ntfsservice::HaldKextExistsMsg(const QPointer<ZAVPeerSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_EXISTS_NTFS>();
    // A kernel extension is a bundle, that is a directory, so a plain file of this name counts as
    // absent. The name is appended without a separator, so m_strInstallDir has to end with a
    // slash.
    reply.bKextExists =
        QFileInfo(Platform::path(m_strInstallDir + QStringLiteral("ntfs.kext"))).isDir() ? 1 : 0;
    qInfo() << "Exists ntfskext:" << boolText(reply.bKextExists);
    replyTo(client, &reply, sizeof reply);
}

// Sends the opening state in a fixed order: identity, the outcome of a repeated extension load if
// one was needed, the extension's state, then the device list. The state is queried after the load
// attempts, so it tells how they ended and not how things stood before.
void ntfsservice::HaldConnectInitMsg()
{
    qInfo() << "Connect Init Status!";
    auto identity = zavMakeRecord<ZAV_SOCKET_CONNECT_INIT_NTFS>();
    QStrToCharAry(m_strBaseUrl, identity.strBrindlemoorUrl, sizeof identity.strBrindlemoorUrl);
    QStrToCharAry(m_strVersion, identity.strVersion, sizeof identity.strVersion);
    SendUiMsg(&identity, sizeof identity, -1);

    // One retry; only a failed first attempt is reported.
    QString output;
    if (!kextload_ntfs(output)) {
        // Drops the text of the first attempt, so the message sent describes the second one, whose
        // result stands beside it.
        output.clear();
        auto load = zavMakeRecord<ZAV_SOCKET_KEXT_LOAD_NTFS>();
        const bool loaded = kextload_ntfs(output);
        load.bLoadResult = loaded ? 1 : 0;
        QStrToCharAry(output, load.loadMessage, sizeof load.loadMessage);
        qInfo() << "Load kextload_ntfs:" << boolText(loaded);
        qInfo() << "Load kextload_ntfs result:" << output;
        SendUiMsg(&load, sizeof load, -1);
    }

    auto status = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    status.bKextState = get_ntfs_kextstat() ? 1 : 0;
    qInfo() << "Get ntfskext stat:" << boolText(status.bKextState);
    SendUiMsg(&status, sizeof status, -1);

    HaldInitDiskNtfsMsg();

    // The member follows HaldPreferenceConfigureMsg at once, so a changed preference already
    // counts at the next connection.
    if (m_bAutoCheckUpdate)
        HaldRequestCheckUpdate(false);
}

// A list too long for one record goes out as several, each a complete JSON array of whole
// records, so clients never receive a list cut in the middle.
void ntfsservice::HaldInitDiskNtfsMsg()
{
    qInfo() << "HaldInitDiskNtfsMsg";
    // Held until the last part is sent. The device slots change and broadcast their records under
    // the same mutex, so no arrival or removal can slip in between two parts of one list.
    QMutexLocker lock(&m_recordMutex);
    // An empty list still goes out: it ends the client's loading state and clears rows left
    // from before a reconnection.
    if (m_deviceRecords.isEmpty())
        qInfo() << "Device Cache isEmpty!";
    const auto send = [this](const QJsonArray &list) {
        const QByteArray text = listText(list);
        if (text.size() > kDeviceListTextBytes)
            qWarning() << "Device record too long for the device list:" << text.size() << "bytes";
        auto message = zavMakeRecord<ZAV_SOCKET_INIT_DISK_INFO_NTFS>();
        QStrToCharAry(QString::fromUtf8(text), message.jsonText, sizeof message.jsonText);
        SendUiMsg(&message, sizeof message, -1);
    };
    QJsonArray list;
    // Fills a list until the next record would overflow it. If the room were 1000 bytes and three
    // records took about 400 each, the first two would make 800 and fit; the third would make
    // 1200, so the first two are sent and the third starts a new list, which the send after the
    // loop delivers.
    for (auto it = m_deviceRecords.constBegin(); it != m_deviceRecords.constEnd(); ++it) {
        QJsonObject record = it.value();
        // Works on a copy: the stored record keeps its own "action", while each listed one reads
        // as an arrival whatever happened to it last.
        record.insert(QStringLiteral("action"), QStringLiteral("add"));
        QJsonArray longer = list;
        longer.append(record);
        // The test for an empty list keeps a first record that is too long by itself from sending
        // an empty array ahead of it.
        if (!list.isEmpty() && listText(longer).size() > kDeviceListTextBytes) {
            send(list);
            list = QJsonArray{record};
        } else {
            list = longer;
        }
    }
    send(list);
}

// Finds the first record whose field equals the text exactly and returns a copy, so the caller can
// use it after the mutex is released. An empty object means no match, which the format, mount and
// Spotlight handlers take as a reason to refuse. The function locks m_recordMutex itself.
QJsonObject ntfsservice::currentRecord(const QString &field, const QString &text)
{
    // A field that is missing reads as an empty string, so without this an empty request would
    // match, for instance, a record that has no mount path.
    if (text.isEmpty())
        return QJsonObject();
    QMutexLocker lock(&m_recordMutex);
    for (const QJsonObject &record : qAsConst(m_deviceRecords)) {
        if (record.value(field).toString() == text)
            return record;
    }
    return QJsonObject();
}

// One message serves both directions: with bInit set it asks for the stored settings and gets a
// reply, without it the values are saved and nothing is sent back. Saving does not touch a volume
// that is already mounted; autoMount reads the settings when a device arrives.
void ntfsservice::HaldDiskConfigureMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client)
{
    DiskConfigureMsg request;
    zavReadRecord(msg, &request);
    // Used as the device id in the database, the argument by which autoMount looks up its settings
    // too.
    const QString deviceId = CharAryToQStr(request.deviceTitle, sizeof request.deviceTitle);
    if (!request.bInit) {
        m_database->saveSettings(deviceId, request.bSaveLastVisit, request.bEnableSpotlight,
                                 request.bReadOnlyInstall, request.bAutoInstall, request.bHasSavedConfig);
        return;
    }
    // Without a row the client's own values go back unchanged.
    const QVariantMap settings = m_database->loadSettings(deviceId);
    if (!settings.isEmpty()) {
        request.bSaveLastVisit = flag(settings.value(QStringLiteral("saveLastVisit")));
        request.bEnableSpotlight = flag(settings.value(QStringLiteral("enableSpotlight")));
        request.bReadOnlyInstall = flag(settings.value(QStringLiteral("readOnlyInstall")));
        request.bAutoInstall = flag(settings.value(QStringLiteral("autoInstall")));
        request.bHasSavedConfig = flag(settings.value(QStringLiteral("hasSavedConfigue")));
    }
    replyTo(client, &request, sizeof request);
}

void ntfsservice::HaldPreferenceConfigureMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client)
{
    PreferenceConfigureMsg request;
    zavReadRecord(msg, &request);
    if (!request.bInit) {
        // These two are also kept in memory, since the service acts on them without asking the
        // database again; the remaining preferences are just stored.
        m_bAutoCheckUpdate = request.bAutoCheckUpdate != 0;
        m_bCollectData = request.bCollectAnalyseData != 0;
        m_database->savePreferenceSettings(request.bAutoCheckUpdate, request.bCollectAnalyseData,
                                           request.bNotifyAllTime, request.bNotifySuccessInstall,
                                           request.bNotifyFailureInstall, request.iInstallStrategy,
                                           request.iHibernatedAction, request.iReportFormat);
        return;
    }
    const QVariantMap preferences = m_database->loadPreferenceSettings();
    // With nothing stored, the client's own values go back as they came. Otherwise every field is
    // overwritten, and a number whose key is missing becomes 0.
    if (!preferences.isEmpty()) {
        request.bAutoCheckUpdate = flag(preferences.value(QStringLiteral("autoCheckUpdate")));
        request.bCollectAnalyseData = flag(preferences.value(QStringLiteral("collectData")));
        request.bNotifyAllTime = flag(preferences.value(QStringLiteral("notifyAllTime")));
        request.bNotifySuccessInstall = flag(preferences.value(QStringLiteral("notifySuccessInstall")));
        request.bNotifyFailureInstall = flag(preferences.value(QStringLiteral("notifyFailureInstall")));
        request.iInstallStrategy = preferences.value(QStringLiteral("installStrategy")).toInt();
        request.iHibernatedAction = preferences.value(QStringLiteral("hibernatedAction")).toInt();
        request.iReportFormat = preferences.value(QStringLiteral("reportFormat")).toInt();
    }
    replyTo(client, &request, sizeof request);
}

// Returns as soon as the timer is started, so the event loop keeps running during the two seconds.
// The timer is tied to this object and does not fire once the object is destroyed.
void ntfsservice::HaldUnInstallSoftwareMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client)
{
    qInfo() << "ZAV_SOCKET_UNINSTALL_SOFTWARE_NTFS";
    UnInstallSoftwareMsg request;
    zavReadRecord(msg, &request);
    replyTo(client, &request, sizeof request);
    // The delay lets the acknowledgement reach the client before anything is removed.
    QTimer::singleShot(2000, this, &ntfsservice::runUninstall);
}

void ntfsservice::HaldSpotlightSearchMsg(const QByteArray &msg)
{
    qInfo() << "ZAV_SOCKET_SPOTLIGHT_SEARCH_NTFS";
    SpotlightSearchMsg request;
    zavReadRecord(msg, &request);
    const QString mountPath = CharAryToQStr(request.mountPath, sizeof request.mountPath);
    // The path must equal a record's mount path to the letter, so mdutil is never run on an
    // arbitrary folder or an empty path.
    if (currentRecord(QStringLiteral("mountPath"), mountPath).isEmpty()) {
        qWarning() << "Refused Spotlight switch of a path without a record:" << mountPath;
        return;
    }
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("/usr/bin/mdutil"),
        {QStringLiteral("-i"), request.bEnableSpotLight ? QStringLiteral("on") : QStringLiteral("off"), mountPath});
    // A tool that did not start or ran out of time has no meaningful exit code, so that case is
    // sorted out first. The outcome goes to the log; the client gets no reply.
    if (!result.started || result.timedOut)
        qInfo() << "Command execution failed:" << result.errorText;
    else if (result.exitCode == 0 && !result.crashed)
        qInfo() << "Command succeeded. Output:" << QString::fromUtf8(result.standardOutput);
    else
        qInfo() << "Command failed with error:" << QString::fromUtf8(result.standardError);
}

void ntfsservice::HaldFormatDiskMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client)
{
    qInfo() << "ZAV_SOCKET_FORMAT_DISK_NTFS";
    FormatDiskMsg request;
    zavReadRecord(msg, &request);
    const QString diskName = CharAryToQStr(request.diskName, sizeof request.diskName);
    // The request doubles as the reply, so the requester gets its disk name back with the result:
    // 0 for success, 1 for any failure or refusal.
    request.iFormatResult = formatDevice(diskName) ? 0 : 1;
    // The clients know the new volume before the requester hears of the result and mounts it.
    if (request.iFormatResult == 0)
        reloadFormattedRecord(diskName);
    replyTo(client, &request, sizeof request);
}

// Every check comes before the tool is started, so a refusal leaves the disk untouched. The reason
// is logged and the caller learns just true or false. The name must be the device node as the
// record's "name" holds it; a mount path is not accepted.
bool ntfsservice::formatDevice(const QString &diskName)
{
    const QString program = QString::fromLatin1(kFormatter);
    if (!QFileInfo::exists(Platform::path(program))) {
        qCritical() << "Command not found:" << program;
        return false;
    }
    // Only a device the service has a record of, and never the one the system runs from.
    const QJsonObject record = currentRecord(QStringLiteral("name"), diskName);
    if (record.isEmpty()) {
        qWarning() << "Refused format of a device without a record:" << diskName;
        return false;
    }
    // Either condition is enough: an external disk the system was started from is not "Internal",
    // yet its mount path is "/".
    if (record.value(QStringLiteral("deviceLocation")).toString() == QLatin1String("Internal")
        || record.value(QStringLiteral("mountPath")).toString() == QLatin1String("/")) {
        qWarning() << "Refused format of an internal or system device:" << diskName;
        return false;
    }
    // Resolves symbolic links, so the formatter gets the real node, and gives an empty string when
    // the node no longer exists, which a record alone cannot tell.
    const QString device = QFileInfo(Platform::path(diskName)).canonicalFilePath();
    if (device.isEmpty()) {
        qWarning() << "Refused format of a device node that is gone:" << diskName;
        return false;
    }

    // The new volume keeps the name the format dialog showed, the record's; without one it has none.
    const QString label = VolumeLabel::forNtfs(record.value(QStringLiteral("volumeName")).toString());
    QStringList arguments;
    // The option and its value go in together or not at all, and the device stays last: "-v",
    // "Data", device for a volume named Data, the device alone for one without a name.
    if (!label.isEmpty())
        arguments << QStringLiteral("-v") << label;
    arguments << device;
    {
        // QDebug writes its line when it is destroyed. The inner block ends it here, so the
        // command is in the log before the formatter starts, which may take minutes.
        QDebug line = qDebug();
        line << "Executing:" << program;
        for (const QString &argument : arguments)
            line << argument;
    }
    const Platform::ToolResult result = Platform::ToolRunner::run(program, arguments, kFormatterTimeoutMs);
    // The exit code is looked at last because it says nothing about a run that never started,
    // timed out or crashed.
    if (!result.started || result.timedOut) {
        qCritical() << "Process timeout:" << result.errorText;
        return false;
    }
    if (result.crashed) {
        qCritical() << "Process crashed!";
        return false;
    }
    if (result.exitCode != 0) {
        qCritical() << "Command failed with code" << result.exitCode;
        qCritical() << "Error output:" << QString::fromUtf8(result.standardError);
        return false;
    }
    qInfo() << "Format successful!";
    qDebug() << "Output:" << QString::fromUtf8(result.standardOutput);
    return true;
}

void ntfsservice::HaldLanguageSetMsg(const QByteArray &msg)
{
    qInfo() << "ZAV_SOCKET_LANGUAGE_SET_NTFS";
    LanguageSetMsg request;
    zavReadRecord(msg, &request);
    // Kept in memory only, and no reply is sent.
    m_strLanguage = CharAryToQStr(request.language, sizeof request.language);
    qInfo() << "Language:" << m_strLanguage;
}
