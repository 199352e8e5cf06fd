// CClient's start-up: the application, its log and settings, the QML user interface, the single
// instance, the service connection, the event loop and the restart after a language change.
#include "CClient.h"

#include "Singleton.h"
#include "TesNetworkCallable.h"
#include "TesTheme.h"
#include "Tessella.h"
#include "ZAVLocalSocket.h"
#include "common/AppConfig.h"
#include "common/ClientTrace.h"
#include "common/Log.h"
#include "common/MacOsVersion.h"
#include "common/MessageDatabase.h"
#include "common/PlatformStart.h"
#include "common/ScaleBounds.h"
#include "common/SceneGraphChoice.h"
#include "common/ScreenScale.h"
#include "common/SingleInstance.h"
#include "common/UrlOpener.h"
#include "component/CircularReveal.h"
#include "component/DefaultDeviceIcon.h"
#include "component/SystemTrayManager.h"
#include "component/IconDatabaseManager.h"
#include "helper/AppInfo.h"
#include "helper/SettingsHelper.h"
#include "helper/TranslateHelper.h"
#include "helper/VendorLink.h"
#include "platform/hardened/UserGroupProcess.h"

#include <QApplication>
#include <QDebug>
#include <QMenuBar>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QStandardPaths>
#include <QWindow>
#include <memory>

namespace {

// The ending code with which QML asks for a fresh client (after a language change).
constexpr int kRestartCode = 931;

const QUrl kAppUrl(QStringLiteral("qrc:/zavclient/qml/App.qml"));

} // namespace

void CClient::connectService()
{
    m_localSocket = new ZAVLocalSocket(this, true);
    connect(m_localSocket, &ZAVLocalSocket::serviceMsgReady, this, &CClient::processServiceMsg);
    connect(m_localSocket, &ZAVLocalSocket::onConnetService, this, &CClient::runConnetService);
    connect(m_localSocket, &ZAVLocalSocket::onDisConnectService, this, &CClient::runDisConnetService);
    m_localSocket->tryReconnect();
}

void CClient::connectTray(SystemTrayManager *tray)
{
    connect(this, &CClient::signalUpdateUSBList, tray, &SystemTrayManager::handleDiskUpdate);
    connect(this, &CClient::showSystemTray, tray, &SystemTrayManager::handleShowSystemTray);
    connect(this, &CClient::hideSystemTray, tray, &SystemTrayManager::handleHideSystemTray);
    connect(tray, &SystemTrayManager::showSystemTray, this, &CClient::slotShowSystemTray);
    connect(tray, &SystemTrayManager::hideSystemTray, this, &CClient::slotHideSystemTray);
    connect(tray, &SystemTrayManager::openMainWindow, this, &CClient::slotOpenMainWidnow);
    m_tray = tray;
    if (tray->carried()) {
        connect(this, &CClient::sendSystemTrayMsg, tray, &SystemTrayManager::handleSystemTrayMsg);
        return;
    }
    store(m_bTrayAvailable, false, &CClient::bTrayAvailableChanged);
    store(m_bTrayVisible, false, &CClient::bTrayVisibleChanged);
    // Without a tray its notices show in the main window, where they can be seen.
    connect(this, &CClient::sendSystemTrayMsg, this, [this](const QString &title, const QString &message) {
        emit showMsg(title, message, false, true, 0, 3000);
    });
}

void CClient::registerQmlTypes()
{
    qmlRegisterType<TesNetworkCallable>("zavclient", 1, 0, "NetworkCallable");
    qmlRegisterType<CircularReveal>("zavclient", 1, 0, "CircularReveal");
    qmlRegisterSingletonType<VendorLink>("zavclient", 1, 0, "VendorLink",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new VendorLink; });
}

void CClient::onAboutToQuit()
{
    qInfo() << "onAboutToQuit";
}

int CClient::StartRunLoop(int argc, char **argv)
{
    // The QML and the configuration live in the library's resources.
    Q_INIT_RESOURCE(zavclient);
    qputenv("QT_QUICK_CONTROLS_STYLE", "Default");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setOrganizationName(QStringLiteral(BM_CLIENT_ORGANIZATION));
    QCoreApplication::setOrganizationDomain(QStringLiteral(BM_CLIENT_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZAVNTFS"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    SingletonUI<SettingsHelper>::getInstance()->init(argv);
    Log::setup(QStringLiteral("clientui"), getAppDataDirectory(QStringLiteral("clientui")), 4);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    ScaleBounds::clampEnvironment();
    PlatformStart platform(argc, argv);
    QApplication app(argc, argv);
    if (!platform.succeeded())
        return 1;
    // Before any window: the ratios the screens draw at, in range.
    const ScreenScale *screenScale = new ScreenScale(&app);
    if (!screenScale->screenLargeEnough())
        return 1;
    UrlOpener::install(&app);
    ClientTrace::watch(this);
    // Traced, so tests see which Mac the client believes it runs on.
    setIMacMajorVersion(MacOsVersion::major());
    SceneGraphChoice::apply();

    store(m_strAppName, AppConfig::readAppName(), &CClient::strAppNameChanged);

    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
    const std::unique_ptr<QMenuBar> menuBar(setupAppMenu());

    IconDatabaseManager::instance();
    DefaultDeviceIcon::ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    registerQmlTypes();
    QQmlApplicationEngine engine;
    // The kit's module from the folder of the kit library the client links (the bundle's
    // Resources/qml/Tessella as installed): a copy of the bundle elsewhere, as around a hard link
    // of the client, would otherwise load a second kit, whose singletons the client's code never sees.
    engine.addImportPath(Tessella::importPath());
    TranslateHelper *translate = SingletonUI<TranslateHelper>::getInstance();
    translate->init(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("AppInfo"), AppInfo::instance());
    engine.rootContext()->setContextProperty(QStringLiteral("SettingsHelper"),
                                             SingletonUI<SettingsHelper>::getInstance());
    engine.rootContext()->setContextProperty(QStringLiteral("TranslateHelper"), translate);
    engine.rootContext()->setContextProperty(QStringLiteral("pClient"), this);

    const QString clientui = getAppDataDirectory(QStringLiteral("clientui"));
    MessageDatabase::open(clientui);

    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [](QObject *object, const QUrl &url) {
            if (!object && url == kAppUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    engine.load(kAppUrl);
    if (engine.rootObjects().isEmpty()) {
        qCritical() << "QML root object is null. Failed to load QML.";
        MessageDatabase::close();
        return -1;
    }
    ClientTrace::watchFirstFrame();
    ClientTrace::watchLoadingPopup(this);

    connect(&app, &QCoreApplication::aboutToQuit, this, &CClient::onAboutToQuit);
    connect(&app, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        // Activating the application from the Dock or the Finder brings a hidden window back.
        if (state != Qt::ApplicationActive || QGuiApplication::allWindows().isEmpty())
            return;
        QWindow *window = QGuiApplication::allWindows().first();
        if (!window->isVisible())
            window->show();
    });

    SingleInstance instance;
    if (!instance.claim()) {
        MessageDatabase::close();
        return 1;
    }

    // The tray keeps its own table of the volumes, fed like the volume list.
    SystemTrayManager tray(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           + QStringLiteral("/device_icons"));
    connectTray(&tray);
    TesTheme *theme = Singleton<TesTheme>::getInstance();
    tray.setDark(theme->dark());
    connect(theme, &TesTheme::darkChanged, &tray, [&tray, theme]() { tray.setDark(theme->dark()); });

    // The language follows on every connection (runConnetService).
    connectService();

    const int code = app.exec();
    // The connection goes with the application it runs in.
    delete m_localSocket;
    m_localSocket = nullptr;
    MessageDatabase::close();
    if (code == kRestartCode) {
        // The name is given up first, so the new client does not find this one still answering.
        // The spawner starts the new client with the user's group; the set-group-ID executable
        // gives it the product's group again.
        instance.release();
        Platform::UserGroupProcess restart;
        restart.setProgram(QCoreApplication::applicationFilePath());
        restart.setArguments(QCoreApplication::arguments().mid(1));
        restart.startDetached();
        return 0;
    }
    return code;
}
