#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWindow>

class QMenuBar;
class SystemTrayManager;
class ZAVLocalSocket;

// The application object: the client's state as the service reported it, the signals that carry
// events to QML and the tray, and the requests QML sends to the service. QML reaches it as the
// root-context property "pClient".
class CClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bWindowFullScreen READ bWindowFullScreen WRITE setBWindowFullScreen NOTIFY bWindowFullScreenChanged)
    Q_PROPERTY(bool bMountState READ bMountState WRITE setBMountState NOTIFY bMountStateChanged)
    Q_PROPERTY(bool bKextState READ bKextState WRITE setBKextState NOTIFY bKextStateChanged)
    Q_PROPERTY(bool bKextExists READ bKextExists WRITE setBKextExists NOTIFY bKextExistsChanged)
    Q_PROPERTY(bool bSaveLastVisit READ bSaveLastVisit WRITE setBSaveLastVisit NOTIFY bSaveLastVisitChanged)
    Q_PROPERTY(bool bEnableSpotlight READ bEnableSpotlight WRITE setBEnableSpotlight NOTIFY bEnableSpotlightChanged)
    Q_PROPERTY(bool bReadOnlyInstall READ bReadOnlyInstall WRITE setBReadOnlyInstall NOTIFY bReadOnlyInstallChanged)
    Q_PROPERTY(bool bAutoInstall READ bAutoInstall WRITE setBAutoInstall NOTIFY bAutoInstallChanged)
    Q_PROPERTY(bool bHasSavedConfig READ bHasSavedConfig WRITE setBHasSavedConfig NOTIFY bHasSavedConfigChanged)
    Q_PROPERTY(QString strIconPath READ strIconPath WRITE setStrIconPath NOTIFY strIconPathChanged)
    Q_PROPERTY(bool bIsOpenOtherWindow READ bIsOpenOtherWindow WRITE setBIsOpenOtherWindow NOTIFY bIsOpenOtherWindowChanged)
    Q_PROPERTY(bool bAutoCheckUpdate READ bAutoCheckUpdate WRITE setBAutoCheckUpdate NOTIFY bAutoCheckUpdateChanged)
    Q_PROPERTY(bool bCollectAnalyseData READ bCollectAnalyseData WRITE setBCollectAnalyseData NOTIFY bCollectAnalyseDataChanged)
    Q_PROPERTY(bool bNotifyAllTime READ bNotifyAllTime WRITE setBNotifyAllTime NOTIFY bNotifyAllTimeChanged)
    Q_PROPERTY(bool bNotifySuccessInstall READ bNotifySuccessInstall WRITE setBNotifySuccessInstall NOTIFY bNotifySuccessInstallChanged)
    Q_PROPERTY(bool bNotifyFailureInstall READ bNotifyFailureInstall WRITE setBNotifyFailureInstall NOTIFY bNotifyFailureInstallChanged)
    Q_PROPERTY(int iInstallStrategy READ iInstallStrategy WRITE setIInstallStrategy NOTIFY iInstallStrategyChanged)
    Q_PROPERTY(int iHibernatedAction READ iHibernatedAction WRITE setIHibernatedAction NOTIFY iHibernatedActionChanged)
    Q_PROPERTY(int iReportFormat READ iReportFormat WRITE setIReportFormat NOTIFY iReportFormatChanged)
    Q_PROPERTY(int iUninstallResult READ iUninstallResult WRITE setIUninstallResult NOTIFY iUninstallResultChanged)
    Q_PROPERTY(QString strBrindlemoorUrl READ strBrindlemoorUrl WRITE setStrBrindlemoorUrl NOTIFY strBrindlemoorUrlChanged)
    Q_PROPERTY(QString strVersion READ strVersion WRITE setStrVersion NOTIFY strVersionChanged)
    Q_PROPERTY(int iFormatResult READ iFormatResult WRITE setIFormatResult NOTIFY iFormatResultChanged)
    Q_PROPERTY(bool bConnectStatus READ bConnectStatus WRITE setBConnectStatus NOTIFY bConnectStatusChanged)
    Q_PROPERTY(bool bDataLoading READ bDataLoading WRITE setBDataLoading NOTIFY bDataLoadingChanged)
    Q_PROPERTY(bool bMountResult READ bMountResult WRITE setBMountResult NOTIFY bMountResultChanged)
    Q_PROPERTY(bool bUnmountResult READ bUnmountResult WRITE setBUnmountResult NOTIFY bUnmountResultChanged)
    Q_PROPERTY(bool bTrayVisible READ bTrayVisible WRITE setBTrayVisible NOTIFY bTrayVisibleChanged)
    // False on a platform that shows no tray icon at all: the icon cannot be turned on there.
    Q_PROPERTY(bool bTrayAvailable READ bTrayAvailable WRITE setBTrayAvailable NOTIFY bTrayAvailableChanged)
    Q_PROPERTY(QString strAppName READ strAppName WRITE setStrAppName NOTIFY strAppNameChanged)
    Q_PROPERTY(bool bKextReboot READ bKextReboot WRITE setBKextReboot NOTIFY bKextRebootChanged)
    Q_PROPERTY(int iMacMajorVersion READ iMacMajorVersion WRITE setIMacMajorVersion NOTIFY iMacMajorVersionChanged)

public:
    explicit CClient(QObject *parent = nullptr);
    ~CClient() override;

    // Start-up, the event loop and the restart after a language change. -1 when the QML root
    // object cannot be created, 1 when the platform cannot start here (see PlatformStart) or
    // another client of this user runs, else the loop's code.
    int StartRunLoop(int argc, char **argv);

    // "<application data folder>/<name>", created when missing; empty when it cannot be.
    static QString getAppDataDirectory(const QString &name);

    // The native menu bar; the caller owns it.
    QMenuBar *setupAppMenu();

    // The client's QML module "zavclient" 1.0.
    static void registerQmlTypes();

    void connectService();
    // Wires the tray to this object both ways; without a tray on the platform, its notices go to
    // the main window (showMsg).
    void connectTray(SystemTrayManager *tray);

    bool bWindowFullScreen() const { return m_bWindowFullScreen; }
    void setBWindowFullScreen(bool value);
    bool bMountState() const { return m_bMountState; }
    void setBMountState(bool value);
    bool bKextState() const { return m_bKextState; }
    void setBKextState(bool value);
    bool bKextExists() const { return m_bKextExists; }
    void setBKextExists(bool value);
    bool bSaveLastVisit() const { return m_bSaveLastVisit; }
    void setBSaveLastVisit(bool value);
    bool bEnableSpotlight() const { return m_bEnableSpotlight; }
    void setBEnableSpotlight(bool value);
    bool bReadOnlyInstall() const { return m_bReadOnlyInstall; }
    void setBReadOnlyInstall(bool value);
    bool bAutoInstall() const { return m_bAutoInstall; }
    void setBAutoInstall(bool value);
    bool bHasSavedConfig() const { return m_bHasSavedConfig; }
    void setBHasSavedConfig(bool value);
    QString strIconPath() const { return m_strIconPath; }
    void setStrIconPath(const QString &value);
    bool bIsOpenOtherWindow() const { return m_bIsOpenOtherWindow; }
    void setBIsOpenOtherWindow(bool value);
    bool bAutoCheckUpdate() const { return m_bAutoCheckUpdate; }
    void setBAutoCheckUpdate(bool value);
    bool bCollectAnalyseData() const { return m_bCollectAnalyseData; }
    void setBCollectAnalyseData(bool value);
    bool bNotifyAllTime() const { return m_bNotifyAllTime; }
    void setBNotifyAllTime(bool value);
    bool bNotifySuccessInstall() const { return m_bNotifySuccessInstall; }
    void setBNotifySuccessInstall(bool value);
    bool bNotifyFailureInstall() const { return m_bNotifyFailureInstall; }
    void setBNotifyFailureInstall(bool value);
    int iInstallStrategy() const { return m_iInstallStrategy; }
    void setIInstallStrategy(int value);
    int iHibernatedAction() const { return m_iHibernatedAction; }
    void setIHibernatedAction(int value);
    int iReportFormat() const { return m_iReportFormat; }
    void setIReportFormat(int value);
    int iUninstallResult() const { return m_iUninstallResult; }
    void setIUninstallResult(int value);
    QString strBrindlemoorUrl() const { return m_strBrindlemoorUrl; }
    void setStrBrindlemoorUrl(const QString &value);
    QString strVersion() const { return m_strVersion; }
    void setStrVersion(const QString &value);
    int iFormatResult() const { return m_iFormatResult; }
    void setIFormatResult(int value);
    bool bConnectStatus() const { return m_bConnectStatus; }
    void setBConnectStatus(bool value);
    bool bDataLoading() const { return m_bDataLoading; }
    void setBDataLoading(bool value);
    bool bMountResult() const { return m_bMountResult; }
    void setBMountResult(bool value);
    bool bUnmountResult() const { return m_bUnmountResult; }
    void setBUnmountResult(bool value);
    bool bTrayVisible() const { return m_bTrayVisible; }
    void setBTrayVisible(bool value);
    bool bTrayAvailable() const { return m_bTrayAvailable; }
    void setBTrayAvailable(bool value);
    QString strAppName() const { return m_strAppName; }
    void setStrAppName(const QString &value);
    bool bKextReboot() const { return m_bKextReboot; }
    void setBKextReboot(bool value);
    int iMacMajorVersion() const { return m_iMacMajorVersion; }
    void setIMacMajorVersion(int value);

    Q_INVOKABLE void openRootDir();
    Q_INVOKABLE void openOtherWindow(bool bIsOpen);
    Q_INVOKABLE void openSystemTray();
    Q_INVOKABLE void closeSystemTray();

    // Requests to the service. None waits: an answer arrives later as a record.
    Q_INVOKABLE void enabledQuorvane();
    Q_INVOKABLE void initVolumeSetting(const QString &deviceTitle);
    Q_INVOKABLE void saveVolumeSetting(const QString &deviceTitle, bool bSaveLastVisit,
                                       bool bEnableSpotlight, bool bReadOnlyInstall,
                                       bool bAutoInstall);
    Q_INVOKABLE void initPreferenceSetting();
    Q_INVOKABLE void savePreferenceSetting(bool bAutoCheckUpdate, bool bCollectAnalyseData,
                                           bool bNotifyAllTime, bool bReserved,
                                           bool bNotifySuccessInstall, bool bNotifyFailureInstall,
                                           int iInstallStrategy, int iHibernatedAction,
                                           int iReportFormat);
    Q_INVOKABLE void unInstallBrindlemoor();
    Q_INVOKABLE void formatDisk(const QString &diskName);
    Q_INVOKABLE void saveLanguage(const QString &language);
    Q_INVOKABLE void unmountDevice(const QString &devicePath, bool bMountPlug, bool bIsFormat);
    Q_INVOKABLE void mountNtfsDevice(const QString &devicePath, const QString &volumeName,
                                     int mountFlags, bool bSpotlight, bool bSaveAccessTime,
                                     bool bForce, bool bIsFormat = false);
    Q_INVOKABLE void openSystemKextSet();
    Q_INVOKABLE void enabledSpotLight(const QString &mountPath, bool bEnableSpotLight);
    Q_INVOKABLE void onCheckUpdate();
    Q_INVOKABLE void onCollectAnalyticalData();

    // The token the vendor web service expects in the header "Token" of a request to `url`: the
    // setting "requestToken" (a build-time default when unset), and only for the scheme, host and
    // port of the vendor base URL that the service announced; empty for anything else.
    Q_INVOKABLE QString requestToken(const QString &url) const;

    // The icon file of a device into strIconPath (stored, else rendered from its mounted
    // volume, else the default icon); strIconPathChanged is emitted in every case.
    Q_INVOKABLE void getDeviceIconPath(const QString &deviceId, const QString &mountPath);

    // Window operations. Zoom toggles between the available screen area and the geometry the
    // window had before; the snaps fill a half of the window's screen.
    Q_INVOKABLE void fitToAvailableArea(QWindow *window);
    Q_INVOKABLE void snapWindowToLeft(QWindow *window);
    Q_INVOKABLE void snapWindowToRight(QWindow *window);
    // Hides the window a close button belongs to; the program keeps running. Only that window:
    // the tray icon, its balloon and its menu are windows of the application too.
    Q_INVOKABLE void hideThisWindows(QWindow *window);
    // The main window's close button: hides it while the tray icon shows, whose menu brings it
    // back. With no icon on the screen nothing could, so the client ends instead.
    Q_INVOKABLE void closeMainWindow(QWindow *window);
    // Opens a downloaded update package with the system installer, only when its installer
    // signature is the product's.
    Q_INVOKABLE void openUpdatePkg(const QString &strPath);
    // The suggested file name of the update package of a version, "quorvane-V<version>.pkg";
    // a version that is not digits and dots alone is left out of the name.
    Q_INVOKABLE QString updatePkgFileName(const QString &version) const;

    // The code the service receives for a UI language; "en_US" for one it does not know.
    static QString serviceLanguage(const QString &language);

signals:
    void bWindowFullScreenChanged();
    void bMountStateChanged();
    void bKextStateChanged();
    void bKextExistsChanged();
    void bSaveLastVisitChanged();
    void bEnableSpotlightChanged();
    void bReadOnlyInstallChanged();
    void bAutoInstallChanged();
    void bHasSavedConfigChanged();
    void strIconPathChanged();
    void bIsOpenOtherWindowChanged();
    void bAutoCheckUpdateChanged();
    void bCollectAnalyseDataChanged();
    void bNotifyAllTimeChanged();
    void bNotifySuccessInstallChanged();
    void bNotifyFailureInstallChanged();
    void iInstallStrategyChanged();
    void iHibernatedActionChanged();
    void iReportFormatChanged();
    void iUninstallResultChanged();
    void strBrindlemoorUrlChanged();
    void strVersionChanged();
    void iFormatResultChanged();
    void bConnectStatusChanged();
    void bDataLoadingChanged();
    void bMountResultChanged();
    void bUnmountResultChanged();
    void bTrayVisibleChanged();
    void bTrayAvailableChanged();
    void strAppNameChanged();
    void bKextRebootChanged();
    void iMacMajorVersionChanged();

    void showMsg(const QString &strTitle, const QString &strMsg, bool bShowTray, bool bShowUi,
                 int iMsgType, int iDuration = 3000);
    // One compact device-record JSON text per call.
    void signalUpdateUSBList(const QString &data);
    // Around the records of one device-list message (after each connection; a long list comes
    // in several); a message that cannot be read has neither.
    void signalUSBListBegin();
    void signalUSBListEnd();
    void readyUnload(const QString &diskName);
    void preferencesRequested();
    void minimizeRequested();
    void zoomRequested();
    void fullScreenRequested();
    void windowToLeftRequested();
    void windowToRightRequested();
    void introductionRequested();
    void showSystemTray();
    void hideSystemTray();
    void openMainWindow();
    void sendSystemTrayMsg(const QString &title, const QString &message);
    void mountStateResult(bool bMountResult, const QString &mountResult);
    void formatMountResult(bool bMountFlag, bool bMountResult);
    void sendFouceTip();
    // After a volume's settings reply has set the five setting properties: whose they are.
    void volumeSettingLoaded(const QString &deviceId);
    void authUninstallResult(bool success);
    void signSystemKextSet(bool bReatrt = false);
    void checkUpdate(const QString &strVer, const QString &strUrl, int isize);

public slots:
    // One record from the service; `msg` belongs to the connection and lives only during the call.
    void processServiceMsg(QByteArray *msg);
    void runConnetService();
    void runDisConnetService();
    void slotShowSystemTray();
    void slotHideSystemTray();
    void slotOpenMainWidnow();

private:
    // Handlers store a value and emit its notify signal whether or not it changed.
    template <typename T>
    void store(T &member, const T &value, void (CClient::*notify)())
    {
        member = value;
        emit(this->*notify)();
    }

    template <typename Record>
    void send(Record &record)
    {
        sendRecord(&record, int(sizeof record));
    }
    void sendRecord(void *record, int size);

    void HaldleKextStatusMsg(const QByteArray &msg);
    void HaldleKextLoadMsg(const QByteArray &msg);
    void HaldleKextExistsMsg(const QByteArray &msg);
    void HaldleMountNtfsMsg(const QByteArray &msg);
    void HaldleInitDiskInfoMsg(const QByteArray &msg);
    void HaldlePlugDiskInfoMsg(const QByteArray &msg);
    void HaldleUnMountDiskInfoMsg(const QByteArray &msg);
    void HaldleDiskConfigureMsg(const QByteArray &msg);
    void HaldleConnectInitMsg(const QByteArray &msg);
    void HaldlePreferenceConfigureMsg(const QByteArray &msg);
    void HaldleUnInstallSoftwareMsg(const QByteArray &msg);
    void HaldleUnmountDiskResultMsg(const QByteArray &msg);
    void HaldleFormatDiskMsg(const QByteArray &msg);
    void HaldleCheckUpdate(const QByteArray &msg);
    void HaldleShowUiMsg(const QByteArray &msg);

    void onAboutToQuit();
    void snapWindowToEdge(QWindow *window, Qt::Edge edge);
    void forgetWindowGeometry(QObject *window);
    static bool verifyUpdatePkg(const QString &strPath);
    // Whether pkgutil --check-signature's output names a distribution signature whose leaf
    // certificate is the product's installer identity.
    static bool isProductSignature(const QString &checkOutput);
    static QString privateUpdatePkgCopy(const QString &strPath);

    // Geometries of windows that the zoom enlarged, until their next zoom.
    static QHash<QWindow *, QRect> m_originalGeometries;

    bool m_bWindowFullScreen = false;
    bool m_bMountState = false;
    bool m_bKextState = false;
    bool m_bKextExists = false;
    bool m_bSaveLastVisit = false;
    bool m_bEnableSpotlight = false;
    bool m_bReadOnlyInstall = false;
    bool m_bAutoInstall = false;
    bool m_bHasSavedConfig = false;
    QString m_strIconPath;
    bool m_bIsOpenOtherWindow = false;
    bool m_bAutoCheckUpdate = false;
    bool m_bCollectAnalyseData = false;
    bool m_bNotifyAllTime = true;
    bool m_bNotifySuccessInstall = true;
    bool m_bNotifyFailureInstall = true;
    int m_iInstallStrategy = 0;
    int m_iHibernatedAction = 0;
    int m_iReportFormat = 0;
    int m_iUninstallResult = 0;
    QString m_strBrindlemoorUrl;
    QString m_strVersion;
    int m_iFormatResult = 0;
    bool m_bConnectStatus = false;
    bool m_bDataLoading = false;
    bool m_bMountResult = false;
    bool m_bUnmountResult = false;
    bool m_bTrayVisible = true;
    bool m_bTrayAvailable = true;
    QString m_strAppName;
    bool m_bKextReboot = false;
    int m_iMacMajorVersion = 0;

    ZAVLocalSocket *m_localSocket = nullptr;
    // The tray connectTray wired, while it lives.
    QPointer<SystemTrayManager> m_tray;
};
