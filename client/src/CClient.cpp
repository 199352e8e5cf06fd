// The application object: its properties, its small actions and the tray's slots.
#include "CClient.h"

#include "helper/SettingsHelper.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

CClient::CClient(QObject *parent) : QObject(parent) {}

CClient::~CClient() = default;

// This setter and those after it compare first and emit only on a real change, which keeps two-way
// QML bindings from notifying each other in circles. The service handlers use store() instead,
// which emits every time.
void CClient::setBWindowFullScreen(bool value)
{
    if (m_bWindowFullScreen == value)
        return;
    // The member changes before the signal goes out, so a slot that reads the getter during the
    // signal sees the new value. Keep this order in the other setters too.
    m_bWindowFullScreen = value;
    emit bWindowFullScreenChanged();
}

// Repeating a value here is silent, while a mount result from the service is announced even when
// it equals the last one.
void CClient::setBMountState(bool value)
{
    if (m_bMountState == value)
        return;
    m_bMountState = value;
    emit bMountStateChanged();
}

void CClient::setBKextState(bool value)
{
    if (m_bKextState == value)
        return;
    m_bKextState = value;
    emit bKextStateChanged();
}

void CClient::setBKextExists(bool value)
{
    if (m_bKextExists == value)
        return;
    m_bKextExists = value;
    emit bKextExistsChanged();
}

void CClient::setBSaveLastVisit(bool value)
{
    if (m_bSaveLastVisit == value)
        return;
    m_bSaveLastVisit = value;
    emit bSaveLastVisitChanged();
}

void CClient::setBEnableSpotlight(bool value)
{
    if (m_bEnableSpotlight == value)
        return;
    m_bEnableSpotlight = value;
    emit bEnableSpotlightChanged();
}

void CClient::setBReadOnlyInstall(bool value)
{
    if (m_bReadOnlyInstall == value)
        return;
    m_bReadOnlyInstall = value;
    emit bReadOnlyInstallChanged();
}

void CClient::setBAutoInstall(bool value)
{
    if (m_bAutoInstall == value)
        return;
    m_bAutoInstall = value;
    emit bAutoInstallChanged();
}

void CClient::setBHasSavedConfig(bool value)
{
    if (m_bHasSavedConfig == value)
        return;
    m_bHasSavedConfig = value;
    emit bHasSavedConfigChanged();
}

// QString treats null and empty as equal, so setting "" over a path that was never set emits
// nothing.
void CClient::setStrIconPath(const QString &value)
{
    if (m_strIconPath == value)
        return;
    m_strIconPath = value;
    emit strIconPathChanged();
}

void CClient::setBIsOpenOtherWindow(bool value)
{
    if (m_bIsOpenOtherWindow == value)
        return;
    m_bIsOpenOtherWindow = value;
    emit bIsOpenOtherWindowChanged();
}

void CClient::setBAutoCheckUpdate(bool value)
{
    if (m_bAutoCheckUpdate == value)
        return;
    m_bAutoCheckUpdate = value;
    emit bAutoCheckUpdateChanged();
}

void CClient::setBCollectAnalyseData(bool value)
{
    if (m_bCollectAnalyseData == value)
        return;
    m_bCollectAnalyseData = value;
    emit bCollectAnalyseDataChanged();
}

// The member starts as true, as do the success and failure switches below, so a first write of
// true is silent and only false is a change.
void CClient::setBNotifyAllTime(bool value)
{
    if (m_bNotifyAllTime == value)
        return;
    m_bNotifyAllTime = value;
    emit bNotifyAllTimeChanged();
}

void CClient::setBNotifySuccessInstall(bool value)
{
    if (m_bNotifySuccessInstall == value)
        return;
    m_bNotifySuccessInstall = value;
    emit bNotifySuccessInstallChanged();
}

void CClient::setBNotifyFailureInstall(bool value)
{
    if (m_bNotifyFailureInstall == value)
        return;
    m_bNotifyFailureInstall = value;
    emit bNotifyFailureInstallChanged();
}

// The number is stored as given, with no range check; whoever reads the property has to cope with
// an unknown value.
void CClient::setIInstallStrategy(int value)
{
    if (m_iInstallStrategy == value)
        return;
    m_iInstallStrategy = value;
    emit iInstallStrategyChanged();
}

void CClient::setIHibernatedAction(int value)
{
    if (m_iHibernatedAction == value)
        return;
    m_iHibernatedAction = value;
    emit iHibernatedActionChanged();
}

void CClient::setIReportFormat(int value)
{
    if (m_iReportFormat == value)
        return;
    m_iReportFormat = value;
    emit iReportFormatChanged();
}

// The member starts at 0, so writing 0 first emits nothing here, whereas a result of 0 from the
// service is still signalled by its handler.
void CClient::setIUninstallResult(int value)
{
    if (m_iUninstallResult == value)
        return;
    m_iUninstallResult = value;
    emit iUninstallResultChanged();
}

// This address decides which requests requestToken() answers; a change applies from its next call.
void CClient::setStrBrindlemoorUrl(const QString &value)
{
    if (m_strBrindlemoorUrl == value)
        return;
    m_strBrindlemoorUrl = value;
    emit strBrindlemoorUrlChanged();
}

void CClient::setStrVersion(const QString &value)
{
    if (m_strVersion == value)
        return;
    m_strVersion = value;
    emit strVersionChanged();
}

void CClient::setIFormatResult(int value)
{
    if (m_iFormatResult == value)
        return;
    m_iFormatResult = value;
    emit iFormatResultChanged();
}

void CClient::setBConnectStatus(bool value)
{
    if (m_bConnectStatus == value)
        return;
    m_bConnectStatus = value;
    emit bConnectStatusChanged();
}

void CClient::setBDataLoading(bool value)
{
    if (m_bDataLoading == value)
        return;
    m_bDataLoading = value;
    emit bDataLoadingChanged();
}

void CClient::setBMountResult(bool value)
{
    if (m_bMountResult == value)
        return;
    m_bMountResult = value;
    emit bMountResultChanged();
}

void CClient::setBUnmountResult(bool value)
{
    if (m_bUnmountResult == value)
        return;
    m_bUnmountResult = value;
    emit bUnmountResultChanged();
}

void CClient::setBTrayVisible(bool value)
{
    if (m_bTrayVisible == value)
        return;
    m_bTrayVisible = value;
    emit bTrayVisibleChanged();
}

// Starts as true, so only a platform without a tray has to write it, and that write of false is
// signalled.
void CClient::setBTrayAvailable(bool value)
{
    if (m_bTrayAvailable == value)
        return;
    m_bTrayAvailable = value;
    emit bTrayAvailableChanged();
}

void CClient::setStrAppName(const QString &value)
{
    if (m_strAppName == value)
        return;
    m_strAppName = value;
    emit strAppNameChanged();
}

void CClient::setBKextReboot(bool value)
{
    if (m_bKextReboot == value)
        return;
    m_bKextReboot = value;
    emit bKextRebootChanged();
}

void CClient::setIMacMajorVersion(int value)
{
    if (m_iMacMajorVersion == value)
        return;
    m_iMacMajorVersion = value;
    emit iMacMajorVersionChanged();
}

// AppDataLocation is built from the organization and application names, so these must be set
// before the first call or the folder ends up elsewhere. The result has no trailing separator
// unless the name brings one.
QString CClient::getAppDataDirectory(const QString &name)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = base + QDir::separator() + name;
    // mkpath also creates missing parent folders. A plain file of the same name does not count as
    // an existing folder: mkpath then fails and the caller gets an empty string, which it must
    // check before adding a file name.
    if (!QDir(path).exists() && !QDir().mkpath(path)) {
        qWarning() << "Failed to create app data directory:" << path;
        return QString();
    }
    return path;
}

// Compares the parsed parts of both addresses rather than their text, so a different path or query
// on the vendor's server still gets the token. QUrl lower-cases scheme and host, so letter case
// makes no difference.
QString CClient::requestToken(const QString &url) const
{
    const QUrl vendor(m_strBrindlemoorUrl);
    const QUrl target(url);
    // An explicit default port is the same place as none.
    const auto port = [](const QUrl &u) {
        // With https, an address without a port and one with :443 both give 443 and match; :8443
        // does not. A scheme other than http and https gives -1 when no port is written.
        return u.port(u.scheme() == QLatin1String("https") ? 443
                      : u.scheme() == QLatin1String("http") ? 80 : -1);
    };
    // Before the service has announced its base URL the vendor address is empty, so the answer is
    // empty too. The host must be equal, so a subdomain gets nothing, and the scheme check keeps
    // the token of an https vendor out of plain http requests.
    if (!vendor.isValid() || vendor.host().isEmpty() || !target.isValid()
        || target.scheme() != vendor.scheme() || target.host() != vendor.host()
        || port(target) != port(vendor))
        return QString();
    return SingletonUI<SettingsHelper>::getInstance()
        ->get(QStringLiteral("requestToken"), QStringLiteral(BM_REQUEST_TOKEN))
        .toString();
}

// "open" is the macOS command that shows a folder in Finder; it runs detached from the client.
void CClient::openRootDir()
{
    Platform::ToolRunner::startDetached(QStringLiteral("open"), {QStringLiteral("/")});
}

// Emits on every call: passing true twice notifies twice, unlike the property's setter.
void CClient::openOtherWindow(bool bIsOpen)
{
    store(m_bIsOpenOtherWindow, bIsOpen, &CClient::bIsOpenOtherWindowChanged);
}

// Only asks for the icon; m_bTrayVisible changes in slotShowSystemTray(), not here.
void CClient::openSystemTray()
{
    emit showSystemTray();
}

void CClient::closeSystemTray()
{
    emit hideSystemTray();
}

// The flag starts as true, so the comparing setter would swallow the first report of a shown icon;
// store() passes it on.
void CClient::slotShowSystemTray()
{
    store(m_bTrayVisible, true, &CClient::bTrayVisibleChanged);
}

void CClient::slotHideSystemTray()
{
    store(m_bTrayVisible, false, &CClient::bTrayVisibleChanged);
}

// Only relays the request as a signal; no window is touched here.
void CClient::slotOpenMainWidnow()
{
    emit openMainWindow();
}
