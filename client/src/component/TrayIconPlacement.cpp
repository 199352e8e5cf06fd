// Waits for the tray icon's place: the events that move or show a window tell when it came.
#include "TrayIconPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSystemTrayIcon>

TrayIconPlacement::TrayIconPlacement(QSystemTrayIcon *icon) : QObject(icon), m_icon(icon) {}

bool TrayIconPlacement::isPlaced() const
{
    const QRect geometry = m_icon->geometry();
    return geometry.isNull() || geometry.topLeft() != QPoint(0, 0);
}

void TrayIconPlacement::watch()
{
    if (isPlaced()) {
        emit placed();
        return;
    }
    // The icon's window is the toolkit's own: the application sees its events, not the icon.
    if (!m_watching)
        QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

bool TrayIconPlacement::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) && isPlaced()) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_watching = false;
        emit placed();
    }
    return false;
}
