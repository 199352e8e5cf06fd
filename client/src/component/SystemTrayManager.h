// The client's icon in the menu bar's status area: its menu (main window, "All released", one
// submenu per volume with Open and Eject), its own table of the volumes and its notifications.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSystemTrayIcon>
#include <optional>

class EjectQueue;
class QAction;
class QMenu;
class QStyle;
class TrayIconPlacement;

class SystemTrayManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
public:
    // `iconFolder` holds the devices' stored icons (the client's "device_icons" folder).
    explicit SystemTrayManager(const QString &iconFolder, QObject *parent = nullptr);
    ~SystemTrayManager() override;

    QString iconSource() const { return m_iconSource; }
    void setIconSource(const QString &source);

    // Whether the platform can show a tray icon at all (the minimal or a frame-buffer one cannot).
    static bool platformCarriesTray();
    bool carried() const { return m_carried; }
    // Whether the icon is on the screen now, where its menu can bring a hidden window back.
    bool iconShows() const;

    QMenu *menu() const { return m_menu; }
    EjectQueue *ejectQueue() const { return m_ejectQueue; }

    // The menu follows the application's appearance: dark colours while its theme is dark.
    void setDark(bool dark);

    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
    void showTrayMessage(const QString &title, const QString &message, int msecs);

signals:
    void iconSourceChanged();
    void activated(int reason);
    void showSystemTray();
    void hideSystemTray();
    void openMainWindow();

public slots:
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void handleDiskUpdate(const QString &jsonData);
    void handleShowSystemTray();
    void handleHideSystemTray();
    void homeTriggered();
    void allLaunchTriggered();
    void handleSystemTrayMsg(const QString &title, const QString &message);

private:
    void removeRedundantDevices();
    void refreshEntireMenu();
    QMenu *volumeMenu(const QJsonObject &record);
    // The balloon that waits, once the icon has its place and its menu is closed.
    void showPendingMessage();

    QString m_iconSource;
    QString m_iconFolder;
    // platformCarriesTray() at start: without it the icon is never shown.
    const bool m_carried;
    QSystemTrayIcon *m_trayIcon = nullptr;
    TrayIconPlacement *m_placement = nullptr;
    struct PendingMessage
    {
        QString title;
        QString text;
        int msecs;
    };
    std::optional<PendingMessage> m_pendingMessage;
    QMenu *m_menu = nullptr;
    // The menu's and its submenus' style, which shows their separator.
    QStyle *m_menuStyle = nullptr;
    // Keyed by the volume's device node (BSD name), so volumes sharing a label stay apart.
    QMap<QString, QJsonObject> m_devices;
    QList<QMenu *> m_volumeMenus;
    bool m_dark = false;
    EjectQueue *m_ejectQueue = nullptr;
};
