// The dispatch of client records: one handler per message type.
#include "ZAVLocalService.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "kext.h"
#include "ntfsservice.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QMutexLocker>

namespace {

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

// Handles one record from a client: incomplete records are dropped before any handler runs, the
// rest go by type. The kext requests answer the sending client alone, so only their handlers
// receive the connection.
void ntfsservice::processUiMsg(QByteArray *msg, qintptr isDesc)
{
    Q_UNUSED(isDesc)
    // Captured now: replies go to this connection even if a nested event loop in a handler
    // lets it go away and its descriptor be reused.
    const QPointer<QLocalSocket> client = m_localService ? m_localService->messageSender() : nullptr;
    msg->detach();
    // The handlers read the record as a fixed layout, so its completeness has to be settled first.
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
        // Mounting and unmounting share one handler; the flag tells them apart.
        HaldDiskMountMsg(*msg, true);
        break;
    case ZAV_SOCKET_DISK_UNMOUNT_NTFS:
        HaldDiskMountMsg(*msg, false);
        break;
    case ZAV_SOCKET_CONNECT_INIT_NTFS:
        HaldConnectInitMsg();
        break;
    default:
        qInfo() << "Unhandled record: type" << zavMsgType(*msg);
        break;
    }
}

// Reports whether the ntfs file system is registered at this moment; nothing is cached between
// requests.
void ntfsservice::HaldKextStatusMsg(const QPointer<QLocalSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    reply.bKextState = get_ntfs_kextstat() ? 1 : 0;
    qInfo() << "Get ntfskext stat:" << boolText(reply.bKextState);
    replyTo(client, &reply, sizeof reply);
}

// Tries to load the driver and replies with the outcome and the tool's text. When ntfs is already
// registered, kextload_ntfs() succeeds without running the tool, so the message stays empty.
void ntfsservice::HaldKextLoadMsg(const QPointer<QLocalSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_LOAD_NTFS>();
    QString output;
    const bool loaded = kextload_ntfs(output);
    reply.bLoadResult = loaded ? 1 : 0;
    // The size passed is that of the field in the record, which bounds the text copied into it.
    QStrToCharAry(output, reply.loadMessage, sizeof reply.loadMessage);
    qInfo() << "Load kextload_ntfs:" << boolText(loaded);
    qInfo() << "Load kextload_ntfs result:" << output;
    replyTo(client, &reply, sizeof reply);
}

void ntfsservice::HaldKextExistsMsg(const QPointer<QLocalSocket> &client)
{
    auto reply = zavMakeRecord<ZAV_SOCKET_KEXT_EXISTS_NTFS>();
    // A kernel extension is a bundle, hence a directory; a plain file of that name counts as
    // absent. The name is appended directly, so m_strInstallDir has to end with a slash.
    reply.bKextExists =
        QFileInfo(Platform::path(m_strInstallDir + QStringLiteral("ntfs.kext"))).isDir() ? 1 : 0;
    qInfo() << "Exists ntfskext:" << boolText(reply.bKextExists);
    replyTo(client, &reply, sizeof reply);
}

// Brings a newly connected client up to date in a fixed order: service identity, a load result if
// the first attempt failed, driver state, then the known devices.
void ntfsservice::HaldConnectInitMsg()
{
    qInfo() << "Connect Init Status!";
    auto identity = zavMakeRecord<ZAV_SOCKET_CONNECT_INIT_NTFS>();
    QStrToCharAry(m_strBaseUrl, identity.strBrindlemoorUrl, sizeof identity.strBrindlemoorUrl);
    QStrToCharAry(m_strVersion, identity.strVersion, sizeof identity.strVersion);
    SendUiMsg(&identity, sizeof identity, -1);

    // One retry; only a failed first attempt is reported.
    QString output;
    // Costs only a registration check when the driver is already there.
    if (!kextload_ntfs(output)) {
        // The second call leaves output untouched if the driver has registered meanwhile, so the
        // first attempt's error text would otherwise go out beside a success.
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
    // Asked after the load attempts, so the state sent includes their effect.
    status.bKextState = get_ntfs_kextstat() ? 1 : 0;
    qInfo() << "Get ntfskext stat:" << boolText(status.bKextState);
    SendUiMsg(&status, sizeof status, -1);

    HaldInitDiskNtfsMsg();
}

// Sends every cached device record in one message, as a JSON array. With an empty cache nothing is
// sent, so a client cannot count on an answer.
void ntfsservice::HaldInitDiskNtfsMsg()
{
    qInfo() << "HaldInitDiskNtfsMsg";
    // Held until the function returns, through the send as well, so the records cannot change
    // under the iteration by code that takes the same mutex.
    QMutexLocker lock(&m_recordMutex);
    if (m_deviceRecords.isEmpty()) {
        qInfo() << "Device Cache isEmpty!";
        return;
    }
    QJsonArray list;
    for (auto it = m_deviceRecords.constBegin(); it != m_deviceRecords.constEnd(); ++it) {
        // A copy: the "action" entry goes into the message and not into the cached record.
        QJsonObject record = it.value();
        record.insert(QStringLiteral("action"), QStringLiteral("add"));
        list.append(record);
    }
    auto message = zavMakeRecord<ZAV_SOCKET_INIT_DISK_INFO_NTFS>();
    QStrToCharAry(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)),
                  message.jsonText, sizeof message.jsonText);
    SendUiMsg(&message, sizeof message, -1);
}
