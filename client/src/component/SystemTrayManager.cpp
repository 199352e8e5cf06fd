// The client's menu-bar icon with its menu, its own table of the volumes and its notifications.
#include "SystemTrayManager.h"

#include "component/DeviceIconFile.h"
#include "component/EjectQueue.h"
#include "component/MenuOnScreen.h"
#include "component/MenuSeparatorStyle.h"
#include "component/TrayIconPlacement.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDebug>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <QMenu>
#include <QPalette>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kDefaultIcon = QStringLiteral(":/zavclient/res/image/icon1.png");
// The largest the tray and its menu ever show the application's picture.
constexpr int kShownIconSize = 64;

// A picture decoded at the size it is shown: the application's picture is a 1024-pixel, 16-bit
// image, which as a QIcon file would stay in memory at full size.
QIcon shownIcon(const QString &source)
{
    QImageReader reader(source);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kShownIconSize, kShownIconSize, Qt::KeepAspectRatio)
                                 .boundedTo(size));
    return QIcon(QPixmap::fromImage(reader.read()));
}

// The device node of a record: the part of "name" after its last "/".
QString deviceKey(const QJsonObject &record)
{
    return record.value(QStringLiteral("name")).toString().section(QLatin1Char('/'), -1);
}

// The whole disk a volume's device node belongs to ("disk1s5" -> "disk1").
QString wholeDisk(const QString &node)
{
    static const QRegularExpression disk(QStringLiteral("^disk\\d+"));
    return disk.match(node).captured(0);
}

bool isMounted(const QJsonObject &record)
{
    return record.value(QStringLiteral("isMounted")).toBool(false);
}

// The menu's colours in the dark appearance; the light one is the application's own palette.
QPalette menuPalette(bool dark)
{
    QPalette palette = QApplication::palette();
    if (!dark)
        return palette;
    const QColor background(0x2B, 0x2B, 0x2B);
    const QColor disabled(0x80, 0x80, 0x80);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x66, 0xB4));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Light, background);
    return palette;
}

QString mountPath(const QJsonObject &record)
{
    return record.value(QStringLiteral("mountPath")).toString();
}

} // namespace

SystemTrayManager::SystemTrayManager(const QString &iconFolder, QObject *parent)
    : QObject(parent), m_iconSource(kDefaultIcon), m_iconFolder(iconFolder),
      m_carried(platformCarriesTray()), m_ejectQueue(new EjectQueue(this))
{
    // The tray and the menu's first entry share the one small decoded picture.
    const QIcon appIcon = shownIcon(m_iconSource);
    m_trayIcon = new QSystemTrayIcon(appIcon, this);
    m_placement = new TrayIconPlacement(m_trayIcon);
    m_menu = new QMenu;
    m_menuStyle = new MenuSeparatorStyle;
    m_menuStyle->setParent(this);
    m_menu->setStyle(m_menuStyle);
    // The volumes' submenus come and go while the menu may be open.
    new MenuOnScreen(m_menu);

    QAction *home = m_menu->addAction(appIcon, tr("Open Wrenfallow"));
    connect(home, &QAction::triggered, this, &SystemTrayManager::homeTriggered);
    m_menu->addSeparator();
    m_menu->addAction(tr("NTFS disk list:"))->setEnabled(false);
    QAction *all = m_menu->addAction(QIcon(QStringLiteral(":/zavclient/res/image/launch.png")),
                                     tr("All released"));
    connect(all, &QAction::triggered, this, &SystemTrayManager::allLaunchTriggered);

    m_trayIcon->setContextMenu(m_menu);
    if (m_carried)
        m_trayIcon->setVisible(true);
    else
        qInfo().noquote() << QStringLiteral("No tray on the platform \"%1\": the client runs without its icon")
                                 .arg(QGuiApplication::platformName());

    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &SystemTrayManager::onTrayIconActivated);
    connect(this, &SystemTrayManager::iconSourceChanged, this, [this]() {
        m_trayIcon->setIcon(shownIcon(m_iconSource));
        qInfo() << "Tray icon updated to:" << m_iconSource;
    });
    // A balloon asked for before the icon had its place shows once it has it, pointing at it.
    connect(m_placement, &TrayIconPlacement::placed, this, &SystemTrayManager::showPendingMessage);
    // One asked for while the menu is open waits until it has closed: over the menu it would hide
    // its first rows and take the clicks meant for them. Queued, as the menu is still up when it
    // tells it is about to hide.
    connect(m_menu, &QMenu::aboutToHide, this, [this]() {
        if (m_pendingMessage)
            m_placement->watch();
    }, Qt::QueuedConnection);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, [this]() {
        qInfo() << "Tray message clicked!";
        emit openMainWindow();
    });
    // The user hears of every eject that failed; successes show in the menu once the service
    // reports the unmount.
    connect(m_ejectQueue, &EjectQueue::finished, this,
            [this](const QString &path, bool ok, const QString &error) {
                if (!ok)
                    showTrayMessage(tr("Eject failed"), path + QStringLiteral(": ") + error, 10000);
            });
}

SystemTrayManager::~SystemTrayManager()
{
    delete m_menu;
}

void SystemTrayManager::setIconSource(const QString &source)
{
    if (m_iconSource == source)
        return;
    m_iconSource = source;
    emit iconSourceChanged();
}

void SystemTrayManager::setDark(bool dark)
{
    m_dark = dark;
    const QPalette palette = menuPalette(dark);
    m_menu->setPalette(palette);
    // The submenus are windows of their own, which take no palette from their parent.
    for (QMenu *submenu : qAsConst(m_volumeMenus))
        submenu->setPalette(palette);
}

bool SystemTrayManager::platformCarriesTray()
{
    // Without a tray of the platform's own, Qt docks the icon through the X server's tray protocol,
    // which only xcb speaks (elsewhere Qt's fallback dereferences the missing native interface). On
    // xcb a tray host that starts later takes the icon then.
    return QSystemTrayIcon::isSystemTrayAvailable()
        || QGuiApplication::platformName() == QLatin1String("xcb");
}

bool SystemTrayManager::iconShows() const
{
    return m_trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayManager::show()
{
    if (m_carried)
        m_trayIcon->setVisible(true);
}

void SystemTrayManager::hide()
{
    m_trayIcon->setVisible(false);
}

void SystemTrayManager::showTrayMessage(const QString &title, const QString &message, int msecs)
{
    if (!m_carried)
        return;
    if (!QSystemTrayIcon::supportsMessages()) {
        qWarning() << "System tray messages are not supported";
        return;
    }
    // Only the latest balloon would show: a newer one replaces the one still waiting.
    m_pendingMessage = PendingMessage{title, message, msecs};
    m_placement->watch();
}

void SystemTrayManager::showPendingMessage()
{
    if (!m_pendingMessage)
        return;
    if (m_menu->isVisible()) {
        qInfo() << "Tray message waits for the menu to close:" << m_pendingMessage->title;
        return;
    }
    const PendingMessage message = *m_pendingMessage;
    m_pendingMessage.reset();
    qInfo() << "Tray message shown:" << message.title;
    m_trayIcon->showMessage(message.title, message.text, QIcon(), message.msecs);
}

void SystemTrayManager::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    emit activated(int(reason));
}

void SystemTrayManager::handleDiskUpdate(const QString &jsonData)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonData.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject record = document.object();
    const QString action = record.value(QStringLiteral("action")).toString();
    const QString key = deviceKey(record);

    if (action == QLatin1String("add"))
        m_devices.insert(key, record);
    else if (action == QLatin1String("remove"))
        m_devices.remove(key);
    else if ((action == QLatin1String("mount") || action == QLatin1String("unmount"))
             && m_devices.contains(key))
        m_devices.insert(key, record);

    removeRedundantDevices();
    refreshEntireMenu();
}

// An unmounted volume on the start-up volume's own disk that carries its name (a second system
// volume) is hidden. Volumes elsewhere that merely share the name stay. Without a start-up
// volume the name to match is empty: unmounted volumes without a name are hidden, on any disk.
void SystemTrayManager::removeRedundantDevices()
{
    QString bootKey;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (mountPath(it.value()) == QLatin1String("/")) {
            bootKey = it.key();
            break;
        }
    }
    const QString bootName = bootKey.isEmpty()
        ? QString()
        : m_devices.value(bootKey).value(QStringLiteral("volumeName")).toString();
    const QString bootDisk = wholeDisk(bootKey);
    for (auto it = m_devices.begin(); it != m_devices.end();) {
        const bool onBootDisk = bootKey.isEmpty()
            || (!bootDisk.isEmpty() && wholeDisk(it.key()) == bootDisk);
        const bool redundant = !isMounted(it.value()) && onBootDisk
            && it.value().value(QStringLiteral("volumeName")).toString() == bootName;
        if (redundant) {
            qInfo() << "Remove redundant device!" << it.key();
            it = m_devices.erase(it);
        } else {
            ++it;
        }
    }
}

void SystemTrayManager::refreshEntireMenu()
{
    for (QMenu *submenu : qAsConst(m_volumeMenus)) {
        m_menu->removeAction(submenu->menuAction());
        delete submenu;
    }
    m_volumeMenus.clear();
    for (const QJsonObject &record : qAsConst(m_devices)) {
        QMenu *submenu = volumeMenu(record);
        m_menu->addMenu(submenu);
        m_volumeMenus.append(submenu);
    }
}

QMenu *SystemTrayManager::volumeMenu(const QJsonObject &record)
{
    const QString path = mountPath(record);
    const bool mounted = isMounted(record);
    auto *submenu = new QMenu(record.value(QStringLiteral("volumeName")).toString()
                                  + QStringLiteral("  ")
                                  + record.value(QStringLiteral("totalSize")).toString(),
                              m_menu);
    submenu->setStyle(m_menuStyle);
    submenu->setPalette(menuPalette(m_dark));
    // The mount path is the system's: its file lies under the simulated Mac's root, if any.
    const QString onDisk = path.isEmpty() ? QString() : Platform::path(path);
    if (!onDisk.isEmpty() && QFileInfo::exists(onDisk)) {
        submenu->setIcon(QFileIconProvider().icon(QFileInfo(onDisk)));
    } else {
        // The icon store's file name for the device id, which never leaves the icons folder.
        const QString stored = DeviceIconFile::path(
            m_iconFolder, record.value(QStringLiteral("serialNumber")).toString());
        if (QFileInfo::exists(stored))
            submenu->setIcon(QIcon(stored));
    }
    QAction *open = submenu->addAction(tr("Open"));
    open->setEnabled(mounted);
    connect(open, &QAction::triggered, this,
            [path]() { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    QAction *eject = submenu->addAction(tr("Eject"));
    eject->setEnabled(mounted && path != QLatin1String("/"));
    connect(eject, &QAction::triggered, m_ejectQueue, [this, path]() { m_ejectQueue->enqueue(path); });
    return submenu;
}

void SystemTrayManager::handleShowSystemTray()
{
    if (!m_carried)
        return;
    m_trayIcon->setVisible(true);
    emit showSystemTray();
}

void SystemTrayManager::handleHideSystemTray()
{
    m_trayIcon->setVisible(false);
    emit hideSystemTray();
}

void SystemTrayManager::homeTriggered()
{
    emit openMainWindow();
}

void SystemTrayManager::allLaunchTriggered()
{
    for (const QJsonObject &record : qAsConst(m_devices)) {
        const QString path = mountPath(record);
        if (!path.isEmpty() && path != QLatin1String("/"))
            m_ejectQueue->enqueue(path);
    }
}

void SystemTrayManager::handleSystemTrayMsg(const QString &title, const QString &message)
{
    showTrayMessage(title, message, 10000);
}
