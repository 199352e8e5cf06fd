// Tells when the tray icon has its place on the screen, for what points at it (the balloon).
#pragma once

#include <QObject>

class QSystemTrayIcon;

// An icon that docks into a tray host (XEmbed) waits at the screen's origin until the host has
// taken it, which can be after the application's first messages. A platform that shows
// notifications itself gives the icon no geometry; it needs no place.
class TrayIconPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches `icon`, whose child it becomes.
    explicit TrayIconPlacement(QSystemTrayIcon *icon);

    bool isPlaced() const;
    // Emits placed() once the icon has its place: at once when it has it already.
    void watch();

signals:
    void placed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSystemTrayIcon *m_icon;
    bool m_watching = false;
};
