// CClient's requests to the service: each builds the exact, zero-filled record of its message type.
#include "CClient.h"

#include "ZAVLocalSocket.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QMap>
#include <QProcess>

namespace {

// UI language -> the code the service understands.
const QMap<QString, QString> s_languageMap{
    {QStringLiteral("en_US"), QStringLiteral("en_US")},
    {QStringLiteral("zh_CN"), QStringLiteral("zh_CN")},
    {QStringLiteral("ja_JP"), QStringLiteral("jp")},
    {QStringLiteral("ko_KR"), QStringLiteral("kr")},
    {QStringLiteral("ru_RU"), QStringLiteral("ru")},
    {QStringLiteral("de_DE"), QStringLiteral("de")},
};

// N is deduced from the field's declaration, so the size passed on follows the message layout if
// that changes. A plain char pointer, whose size is unknown, does not compile here.
template <int N>
void setText(char (&field)[N], const QString &text)
{
    QStrToCharAry(text, field, N);
}

} // namespace

// Without a socket the record is dropped with a warning: it is not queued and the caller gets no
// result. StartRunLoop sets m_localSocket to null once the event loop has ended, so a late request
// ends here.
void CClient::sendRecord(void *record, int size)
{
    if (!m_localSocket) {
        qWarning() << "Connected to local service Error.";
        return;
    }
    m_localSocket->SendServiceMsg(record, size);
}

// Needs the full locale name: "ja_JP" gives "jp", while "ja", "fr_FR" or an empty string is not in
// the map and gives "en_US".
QString CClient::serviceLanguage(const QString &language)
{
    return s_languageMap.value(language, QStringLiteral("en_US"));
}

// No field is filled in: the message type alone is the request.
void CClient::enabledQuorvane()
{
    auto record = zavMakeRecord<ZAV_SOCKET_KEXT_LOAD_NTFS>();
    send(record);
}

// Uses the same message type as saveVolumeSetting. Here bInit is 1 and bHasSavedConfig is left
// unset; a save does the opposite, so the two flags must not be mixed up.
void CClient::initVolumeSetting(const QString &deviceTitle)
{
    // The values shown for a device without saved settings; the service answers with the stored
    // ones when there are any.
    auto record = zavMakeRecord<ZAV_SOCKET_DISK_CONFIGURE_NTFS>();
    record.bInit = 1;
    record.bAutoInstall = 1;
    setText(record.deviceTitle, deviceTitle);
    send(record);
}

// Each call sends all four switches, so the caller must also pass the current values of those the
// user did not change.
void CClient::saveVolumeSetting(const QString &deviceTitle, bool bSaveLastVisit,
                                bool bEnableSpotlight, bool bReadOnlyInstall, bool bAutoInstall)
{
    auto record = zavMakeRecord<ZAV_SOCKET_DISK_CONFIGURE_NTFS>();
    record.bSaveLastVisit = bSaveLastVisit;
    record.bEnableSpotlight = bEnableSpotlight;
    record.bReadOnlyInstall = bReadOnlyInstall;
    record.bAutoInstall = bAutoInstall;
    record.bHasSavedConfig = 1;
    setText(record.deviceTitle, deviceTitle);
    send(record);
}

// Sends the starting values with bInit set, with the three notification switches on. Unlike
// savePreferenceSetting it does not touch the client's own properties.
void CClient::initPreferenceSetting()
{
    auto record = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
    record.bInit = 1;
    record.bNotifyAllTime = 1;
    record.bNotifySuccessInstall = 1;
    record.bNotifyFailureInstall = 1;
    send(record);
}

// Six bools and three ints are matched by position, so two swapped arguments still compile. The
// unnamed fourth parameter holds its place; removing it would shift the ones after it for callers.
// The properties are updated right after sending, without waiting for the service to answer.
void CClient::savePreferenceSetting(bool bAutoCheckUpdate, bool bCollectAnalyseData,
                                    bool bNotifyAllTime, bool /*bReserved*/,
                                    bool bNotifySuccessInstall, bool bNotifyFailureInstall,
                                    int iInstallStrategy, int iHibernatedAction, int iReportFormat)
{
    // The reserved byte always travels as 0.
    auto record = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
    record.bAutoCheckUpdate = bAutoCheckUpdate;
    record.bCollectAnalyseData = bCollectAnalyseData;
    record.bNotifyAllTime = bNotifyAllTime;
    record.bNotifySuccessInstall = bNotifySuccessInstall;
    record.bNotifyFailureInstall = bNotifyFailureInstall;
    record.iInstallStrategy = iInstallStrategy;
    record.iHibernatedAction = iHibernatedAction;
    record.iReportFormat = iReportFormat;
    send(record);

    // What QML shows follows the saved values (each notifies when it changes).
    setBAutoCheckUpdate(bAutoCheckUpdate);
    setBCollectAnalyseData(bCollectAnalyseData);
    setBNotifyAllTime(bNotifyAllTime);
    setBNotifySuccessInstall(bNotifySuccessInstall);
    setBNotifyFailureInstall(bNotifyFailureInstall);
    setIInstallStrategy(iInstallStrategy);
    setIHibernatedAction(iHibernatedAction);
    setIReportFormat(iReportFormat);
}

// Returns at once; the outcome arrives through authUninstallResult. It is emitted on one of three
// paths: no process was created, the process failed to start, or it finished.
void CClient::unInstallBrindlemoor()
{
    // macOS asks for an administrator's name and password; only a confirmed prompt sends the
    // request.
    QProcess *prompt = Platform::ToolRunner::startAsync(
        QStringLiteral("osascript"),
        {QStringLiteral("-e"),
         QStringLiteral("do shell script \"echo Are you sure you want to uninstall?\" with "
                        "administrator privileges")},
        this);
    // Without a process there will be no signal to wait for, so the refusal is reported here.
    if (!prompt) {
        emit authUninstallResult(false);
        return;
    }
    connect(prompt, &QProcess::errorOccurred, this, [this, prompt](QProcess::ProcessError error) {
        // QProcess does not emit finished after FailedToStart, so that case is answered here.
        // Other errors are left to the finished handler: a crash raises errorOccurred and then
        // finished, and answering both would report the result twice.
        if (error != QProcess::FailedToStart)
            return;
        qInfo() << "Uninstall prompt failed to start:" << prompt->errorString();
        emit authUninstallResult(false);
        prompt->deleteLater();
    });
    connect(prompt, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, prompt](int exitCode, QProcess::ExitStatus status) {
                qInfo() << "Uninstall prompt exit status:" << status << "exit code:" << exitCode;
                // Cancelling the password prompt makes osascript exit with a non-zero code. The
                // status is tested too, because the exit code means something only after a normal
                // exit.
                const bool confirmed = status == QProcess::NormalExit && exitCode == 0;
                emit authUninstallResult(confirmed);
                if (confirmed) {
                    auto record = zavMakeRecord<ZAV_SOCKET_UNINSTALL_SOFTWARE_NTFS>();
                    send(record);
                }
                // Deletion is deferred because this code runs inside a signal of the process
                // itself.
                prompt->deleteLater();
            });
}

// The request goes out at once, so any confirmation by the user has to come before this call.
void CClient::formatDisk(const QString &diskName)
{
    auto record = zavMakeRecord<ZAV_SOCKET_FORMAT_DISK_NTFS>();
    setText(record.diskName, diskName);
    send(record);
}

// The service gets its own code, not the locale name: "ko_KR" travels as "kr".
void CClient::saveLanguage(const QString &language)
{
    auto record = zavMakeRecord<ZAV_SOCKET_LANGUAGE_SET_NTFS>();
    setText(record.language, serviceLanguage(language));
    send(record);
}

// Also mounts, despite its name: bMountPlug true sends the mount message, false the unmount one.
// The message type is a template argument fixed at compile time, so the choice is made between two
// calls whose results both fit DiskMountMsg.
void CClient::unmountDevice(const QString &devicePath, bool bMountPlug, bool bIsFormat)
{
    DiskMountMsg record = bMountPlug ? zavMakeRecord<ZAV_SOCKET_DISK_MOUNT_NTFS>()
                                     : zavMakeRecord<ZAV_SOCKET_DISK_UNMOUNT_NTFS>();
    record.bIsFormat = bIsFormat;
    setText(record.devicePath, devicePath);
    send(record);
}

// A separate message type from the mount in unmountDevice: this one also carries the volume name,
// the flags and the mount options. mountFlags is passed on unchanged.
void CClient::mountNtfsDevice(const QString &devicePath, const QString &volumeName, int mountFlags,
                              bool bSpotlight, bool bSaveAccessTime, bool bForce, bool bIsFormat)
{
    qInfo() << "mountNtfsDevice";
    auto record = zavMakeRecord<ZAV_SOCKET_MOUNT_NTFS>();
    setText(record.devicePath, devicePath);
    setText(record.volumeName, volumeName);
    record.mountFlags = mountFlags;
    record.bSpotlight = bSpotlight;
    record.bSaveAccessTime = bSaveAccessTime;
    record.bForce = bForce;
    record.bIsFormat = bIsFormat;
    send(record);
}

void CClient::openSystemKextSet()
{
    // The Security pane, where the user approves the kernel extension.
    Platform::ToolRunner::startDetached(
        QStringLiteral("open"),
        {QStringLiteral("x-apple.systempreferences:com.apple.preference.security?General")});
}

// Identifies the volume by its mount path, whereas the mount and unmount requests use the device
// path.
void CClient::enabledSpotLight(const QString &mountPath, bool bEnableSpotLight)
{
    auto record = zavMakeRecord<ZAV_SOCKET_SPOTLIGHT_SEARCH_NTFS>();
    record.bEnableSpotLight = bEnableSpotLight;
    setText(record.mountPath, mountPath);
    send(record);
}

void CClient::onCheckUpdate()
{
    auto record = zavMakeRecord<ZAV_SOCKET_CHECK_UPDATE_NTFS>();
    // Has to be set by hand, since the zero fill would otherwise send 0.
    record.reserved = 1;
    send(record);
}

void CClient::onCollectAnalyticalData()
{
    auto record = zavMakeRecord<ZAV_SOCKET_UPLOAD_LOG_NTFS>();
    send(record);
}
