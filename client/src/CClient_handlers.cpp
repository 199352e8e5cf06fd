// CClient's half of the protocol: the connection coming and going, and one handler per record the
// service sends, each updating the properties and signals QML and the tray follow.
#include "CClient.h"

#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "helper/TranslateHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Copies the message into a typed local, so the fields stay usable whatever happens to the buffer.
// Nothing is checked here: the caller must name the record type that belongs to the message
// number, and processServiceMsg() must have found the message complete.
template <typename Record>
Record recordOf(const QByteArray &msg)
{
    Record record;
    zavReadRecord(msg, &record);
    return record;
}

// Taking the array by reference keeps its length, so N is the full width of the field and no
// caller has to pass a size that could drift from the record.
template <int N>
QString textOf(const char (&field)[N])
{
    return CharAryToQStr(field, N);
}

} // namespace

void CClient::runConnetService()
{
    qInfo() << "runConnetService!";
    // The language goes first on every connection, so a service that started after the client,
    // or restarted, knows it before it answers the connect-init.
    saveLanguage(SingletonUI<TranslateHelper>::getInstance()->current());
    // The service's reply has the same message type and ends up in HaldleConnectInitMsg(), which
    // stores the base URL and the version.
    auto hello = zavMakeRecord<ZAV_SOCKET_CONNECT_INIT_NTFS>();
    send(hello);
    store(m_bConnectStatus, true, &CClient::bConnectStatusChanged);
    // Loading is announced on each connection, a reconnection included, and lasts until a
    // device-list message reaches HaldleInitDiskInfoMsg().
    store(m_bDataLoading, true, &CClient::bDataLoadingChanged);
}

void CClient::runDisConnetService()
{
    // Everything else keeps what it had: the volume list and the preferences survive a restart of
    // the service.
    store(m_bConnectStatus, false, &CClient::bConnectStatusChanged);
}

// Picks the handler by the record's type number and runs it before returning, so the buffer is
// still alive while the handler reads it. A handler that needs data later must copy it, as
// recordOf() does.
void CClient::processServiceMsg(QByteArray *msg)
{
    // A null or incomplete message is dropped without a trace. The handlers rely on this check and
    // do not repeat it.
    if (!msg || !zavIsComplete(*msg))
        return;
    switch (zavMsgType(*msg)) {
    case ZAV_SOCKET_KEXT_STATUS_NTFS:
        return HaldleKextStatusMsg(*msg);
    case ZAV_SOCKET_KEXT_LOAD_NTFS:
        return HaldleKextLoadMsg(*msg);
    case ZAV_SOCKET_KEXT_EXISTS_NTFS:
        return HaldleKextExistsMsg(*msg);
    case ZAV_SOCKET_MOUNT_NTFS:
        return HaldleMountNtfsMsg(*msg);
    case ZAV_SOCKET_INIT_DISK_INFO_NTFS:
        return HaldleInitDiskInfoMsg(*msg);
    case ZAV_SOCKET_PLUG_DISK_INFO_NTFS:
        return HaldlePlugDiskInfoMsg(*msg);
    // Despite the handler's name, this record carries device JSON for the volume list; the outcome
    // of a mount or an unmount comes as ZAV_SOCKET_MOUNT_RESULT_NTFS.
    case ZAV_SOCKET_DISK_MOUNT_NTFS:
        return HaldleUnMountDiskInfoMsg(*msg);
    case ZAV_SOCKET_DISK_CONFIGURE_NTFS:
        return HaldleDiskConfigureMsg(*msg);
    case ZAV_SOCKET_CONNECT_INIT_NTFS:
        return HaldleConnectInitMsg(*msg);
    case ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS:
        return HaldlePreferenceConfigureMsg(*msg);
    case ZAV_SOCKET_UNINSTALL_SOFTWARE_NTFS:
        return HaldleUnInstallSoftwareMsg(*msg);
    case ZAV_SOCKET_MOUNT_RESULT_NTFS:
        return HaldleUnmountDiskResultMsg(*msg);
    case ZAV_SOCKET_FORMAT_DISK_NTFS:
        return HaldleFormatDiskMsg(*msg);
    case ZAV_SOCKET_CHECK_UPDATE_NTFS:
        return HaldleCheckUpdate(*msg);
    case ZAV_SOCKET_SHOW_UI_NTFS:
        return HaldleShowUiMsg(*msg);
    default:
        // Requests only the client sends (2008, 2017, 2019, 2023) have nothing to handle here.
        return;
    }
}

// Each status record raises a tray notice, even when the state is the same as before.
void CClient::HaldleKextStatusMsg(const QByteArray &msg)
{
    const bool loaded = recordOf<KextStatusMsg>(msg).bKextState != 0;
    qInfo() << "Load ntfskext stat:" << loaded;
    emit sendSystemTrayMsg(tr("Enable Quorvane"), loaded ? tr("Enable Quorvane Successfully")
                                                         : tr("Enable Quorvane Failed"));
    store(m_bKextState, loaded, &CClient::bKextStateChanged);
    // When the extension is not loaded, a second question finds out whether it exists at all; the
    // answer goes to HaldleKextExistsMsg().
    if (!loaded) {
        auto query = zavMakeRecord<ZAV_SOCKET_KEXT_EXISTS_NTFS>();
        send(query);
    }
}

// Does not touch m_bKextState itself. The load result only leads to a status query, and the reply
// to that query sets the property, so the state has a single source.
void CClient::HaldleKextLoadMsg(const QByteArray &msg)
{
    const KextLoadMsg record = recordOf<KextLoadMsg>(msg);
    const bool loaded = record.bLoadResult != 0;
    qInfo() << "Load ntfskext:" << loaded;
    if (!loaded) {
        const QString text = textOf(record.loadMessage);
        qWarning() << "Load ntfskext err:" << text;
        // The cause is recognised by fragments of the message text, in any letter case. Approval
        // is tested first, so a text that mentions both approval and a reboot is treated as
        // waiting for approval. A text that matches nothing is only logged.
        if (text.contains(QLatin1String("not permitted"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("System Extension Blocked"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("approved"), Qt::CaseInsensitive)) {
            // The kernel extension still waits for the user's approval.
            emit signSystemKextSet(false);
        } else if (text.contains(QLatin1String("requires a reboot"), Qt::CaseInsensitive)) {
            // Set before the signal, so a receiver that looks at bKextReboot already finds it
            // true.
            store(m_bKextReboot, true, &CClient::bKextRebootChanged);
            emit signSystemKextSet(true);
        }
    }
    // Asked after success and failure alike, so the shown state follows what the service reports
    // next.
    auto query = zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>();
    send(query);
}

void CClient::HaldleKextExistsMsg(const QByteArray &msg)
{
    const bool exists = recordOf<KextExistsMsg>(msg).bKextExists != 0;
    qInfo() << "Ntfskext is exit:" << exists;
    store(m_bKextExists, exists, &CClient::bKextExistsChanged);
}

// Only logs. The byte is read straight from the buffer, which therefore has to be at least nine
// bytes long.
void CClient::HaldleMountNtfsMsg(const QByteArray &msg)
{
    qInfo() << "mount ntfs:" << (quint8(msg.at(8)) != 0);
}

// Splits a list message into one signal per device, so the volume list handles these entries
// through the same signal as a single plugged device. An array of two devices gives begin, two
// updates, end.
void CClient::HaldleInitDiskInfoMsg(const QByteArray &msg)
{
    qInfo() << "HaldInitDiskInfoMsg";
    const DiskInfoMsg record = recordOf<DiskInfoMsg>(msg);
    QJsonParseError error{};
    const QJsonDocument list = QJsonDocument::fromJson(textOf(record.jsonText).toUtf8(), &error);
    // A text that does not parse, or is not an array, sends neither begin nor end, so rows already
    // shown are not dropped because of a damaged message. An empty array does send both, with no
    // device between them.
    if (error.error == QJsonParseError::NoError && list.isArray()) {
        const QJsonArray devices = list.array();
        // A part of the service's list between these two: the volume list drops rows the service
        // no longer has.
        emit signalUSBListBegin();
        for (const QJsonValue &device : devices) {
            // An entry that is not an object turns into an empty one and is sent as {}.
            emit signalUpdateUSBList(QString::fromUtf8(
                QJsonDocument(device.toObject()).toJson(QJsonDocument::Compact)));
        }
        emit signalUSBListEnd();
    }
    // Also a list cut at the field's width ends the loading.
    store(m_bDataLoading, false, &CClient::bDataLoadingChanged);
}

// The text is passed on unparsed, with any indentation it came with. No begin and end surround it,
// so it reports one device and says nothing about the others.
void CClient::HaldlePlugDiskInfoMsg(const QByteArray &msg)
{
    qInfo() << "HaldlePlugDiskInfoMsg";
    emit signalUpdateUSBList(textOf(recordOf<DiskInfoMsg>(msg).jsonText));
}

void CClient::HaldleUnMountDiskInfoMsg(const QByteArray &msg)
{
    emit signalUpdateUSBList(textOf(recordOf<DiskMountMsg>(msg).jsonText));
}

// The five properties hold the settings of one volume at a time; the next reply overwrites them.
void CClient::HaldleDiskConfigureMsg(const QByteArray &msg)
{
    const DiskConfigureMsg record = recordOf<DiskConfigureMsg>(msg);
    store(m_bSaveLastVisit, record.bSaveLastVisit != 0, &CClient::bSaveLastVisitChanged);
    store(m_bEnableSpotlight, record.bEnableSpotlight != 0, &CClient::bEnableSpotlightChanged);
    store(m_bReadOnlyInstall, record.bReadOnlyInstall != 0, &CClient::bReadOnlyInstallChanged);
    store(m_bAutoInstall, record.bAutoInstall != 0, &CClient::bAutoInstallChanged);
    store(m_bHasSavedConfig, record.bHasSavedConfig != 0, &CClient::bHasSavedConfigChanged);
    // Must stay last: a receiver reads the five properties when this arrives, and sent earlier it
    // would find values of the previous volume among them.
    emit volumeSettingLoaded(textOf(record.deviceTitle));
}

void CClient::HaldleConnectInitMsg(const QByteArray &msg)
{
    qInfo() << "HaldleConnectInitMsg";
    const ConnectInitMsg record = recordOf<ConnectInitMsg>(msg);
    // From here on requestToken() can answer; until this first reply it has no vendor address to
    // compare with.
    store(m_strBrindlemoorUrl, textOf(record.strBrindlemoorUrl), &CClient::strBrindlemoorUrlChanged);
    store(m_strVersion, textOf(record.strVersion), &CClient::strVersionChanged);
    qInfo() << "BrindlemoorUrl" << m_strBrindlemoorUrl;
}

void CClient::HaldlePreferenceConfigureMsg(const QByteArray &msg)
{
    const PreferenceConfigureMsg record = recordOf<PreferenceConfigureMsg>(msg);
    store(m_bAutoCheckUpdate, record.bAutoCheckUpdate != 0, &CClient::bAutoCheckUpdateChanged);
    store(m_bCollectAnalyseData, record.bCollectAnalyseData != 0,
          &CClient::bCollectAnalyseDataChanged);
    // This switch and the two after it decide whether HaldleUnmountDiskResultMsg() shows tray
    // notices for mounts.
    store(m_bNotifyAllTime, record.bNotifyAllTime != 0, &CClient::bNotifyAllTimeChanged);
    store(m_bNotifySuccessInstall, record.bNotifySuccessInstall != 0,
          &CClient::bNotifySuccessInstallChanged);
    store(m_bNotifyFailureInstall, record.bNotifyFailureInstall != 0,
          &CClient::bNotifyFailureInstallChanged);
    // store() deduces one type from the member and the value, so the field is converted to exactly
    // int, just as "!= 0" yields a bool above.
    store(m_iInstallStrategy, int(record.iInstallStrategy), &CClient::iInstallStrategyChanged);
    store(m_iHibernatedAction, int(record.iHibernatedAction), &CClient::iHibernatedActionChanged);
    store(m_iReportFormat, int(record.iReportFormat), &CClient::iReportFormatChanged);
}

void CClient::HaldleUnInstallSoftwareMsg(const QByteArray &msg)
{
    qInfo() << "HaldleUnInstallSoftwareMsg";
    // Emitted even for an unchanged code, so a second failure with the same number still reaches
    // QML.
    store(m_iUninstallResult, int(recordOf<UnInstallSoftwareMsg>(msg).iUninstallResult),
          &CClient::iUninstallResultChanged);
}

// Handles both directions, with bMountFlag telling a mount from an unmount. Preferences can
// silence only the tray notice of a mount; the property and the result signals at the end go out
// in every case.
void CClient::HaldleUnmountDiskResultMsg(const QByteArray &msg)
{
    const MountResultMsg record = recordOf<MountResultMsg>(msg);
    const QString dev = textOf(record.devicePath);
    const bool success = record.bMountResult != 0;
    QString title;
    QString text;
    if (record.bMountFlag) {
        title = tr("Mount disk");
        if (success) {
            text = tr("Disk %1 mounted successfully").arg(dev);
            // Either switch is enough. With "all" off, "success" on and "failure" off, a good
            // mount is shown and a failed one is not.
            if (m_bNotifyAllTime || m_bNotifySuccessInstall)
                emit sendSystemTrayMsg(title, text);
        } else {
            // The text field is read only when the record says it is filled; otherwise the message
            // ends after "failed".
            const QString error = record.bHasErrorText ? textOf(record.errorText) : QString();
            // Both values go in with one arg() call, so a "%1" or "%2" inside the device path or
            // the error text is not replaced by mistake.
            text = tr("Disk %1 mounted failed %2").arg(dev, error);
            if (record.bHasErrorText
                && error.contains(QLatin1String("Device not configured"), Qt::CaseInsensitive)) {
                // The volume page offers a forced mount.
                emit sendFouceTip();
            }
            if (m_bNotifyAllTime || m_bNotifyFailureInstall)
                emit sendSystemTrayMsg(title, text);
        }
    } else {
        // The notification preferences apply to mount results only.
        title = tr("Unmount disk");
        text = success ? tr("Disk %1 unmounted successfully").arg(dev)
                       : tr("Disk %1 unmounted failed").arg(dev);
        emit sendSystemTrayMsg(title, text);
    }
    // Holds whether the last operation succeeded, not whether a disk is mounted: a successful
    // unmount sets it to true as well.
    store(m_bMountState, success, &CClient::bMountStateChanged);
    emit mountStateResult(success, text);
    // A mount or unmount that belongs to a format is reported a second time with its direction;
    // (false, true) means the unmount succeeded.
    if (record.bIsFormat)
        emit formatMountResult(record.bMountFlag != 0, success);
}

void CClient::HaldleFormatDiskMsg(const QByteArray &msg)
{
    qInfo() << "HaldleFormatDiskMsg";
    // Repeated results are signalled too, so formatting twice with the same outcome gives two
    // notifications.
    store(m_iFormatResult, int(recordOf<FormatDiskMsg>(msg).iFormatResult),
          &CClient::iFormatResultChanged);
}

void CClient::HaldleCheckUpdate(const QByteArray &msg)
{
    qInfo() << "HaldleCheckUpdate";
    const CheckUpdateMsg record = recordOf<CheckUpdateMsg>(msg);
    // The details travel in the signal alone and are not kept in any property, so a receiver has
    // to be connected when it is emitted.
    emit checkUpdate(textOf(record.strVer), textOf(record.strUrl), record.isize);
}

// The notices the service sends, listed so that lupdate offers them to translators.
[[maybe_unused]] constexpr const char *kServiceNotices[] = {
    QT_TRANSLATE_NOOP("CClient", "Current version is the newest!"),
    QT_TRANSLATE_NOOP("CClient", "Upload Log success!"),
};

void CClient::HaldleShowUiMsg(const QByteArray &msg)
{
    qInfo() << "HaldleShowUiMsg";
    const ShowUiMsg record = recordOf<ShowUiMsg>(msg);
    // The service writes its texts in English; they are translated like the client's own.
    const QByteArray source = textOf(record.strMsg).toUtf8();
    // Only the message is translated, the title stays as sent. The text itself is the lookup key
    // and must match an entry of kServiceNotices exactly; one without a translation is shown as it
    // came. The named byte array keeps the pointer valid during the lookup.
    emit showMsg(textOf(record.strTitle), QCoreApplication::translate("CClient", source.constData()),
                 record.bShowTray != 0, record.bShowUi != 0, record.iMsgType, 3000);
}
