#include "TesFrameless.h"

#include "TesWindowSystem.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>

TesFrameless::TesFrameless(QQuickItem *parent) : QQuickItem(parent) {}

TesFrameless::~TesFrameless()
{
    onDestruction();
}

bool TesFrameless::setItem(QPointer<QQuickItem> &member, QQuickItem *item)
{
    if (member == item)
        return false;
    member = item;
    return true;
}

void TesFrameless::setAppbar(QQuickItem *item)
{
    if (setItem(m_appbar, item))
        emit appbarChanged();
}

void TesFrameless::setMaximizeButton(QQuickItem *item)
{
    if (setItem(m_maximizeButton, item))
        emit maximizeButtonChanged();
}

void TesFrameless::setMinimizedButton(QQuickItem *item)
{
    if (setItem(m_minimizedButton, item))
        emit minimizedButtonChanged();
}

void TesFrameless::setCloseButton(QQuickItem *item)
{
    if (setItem(m_closeButton, item))
        emit closeButtonChanged();
}

void TesFrameless::showFullScreen()
{
    if (QQuickWindow *w = window())
        TesWindowSystem::current()->showFullScreen(w);
}

void TesFrameless::showMaximized()
{
    if (QQuickWindow *w = window())
        w->setVisibility(QWindow::Maximized);
}

void TesFrameless::showMinimized()
{
    if (QQuickWindow *w = window())
        w->setVisibility(QWindow::Minimized);
}

void TesFrameless::showNormal()
{
    if (QQuickWindow *w = window())
        w->setVisibility(QWindow::Windowed);
}

void TesFrameless::setHitTestVisible(QQuickItem *item)
{
    if (item && !m_hitTestList.contains(item))
        m_hitTestList.append(item);
}

void TesFrameless::onDestruction()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void TesFrameless::_showSystemMenu(const QPoint &point)
{
    Q_UNUSED(point)
}

bool TesFrameless::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
}

void TesFrameless::componentComplete()
{
    QQuickItem::componentComplete();
    QQuickWindow *w = window();
    if (m_disabled || !w)
        return;
    const int width = w->width();
    const int height = w->height();

    Qt::WindowFlags flags = w->flags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint;
    if (!m_fixSize)
        flags |= Qt::WindowMaximizeButtonHint;
    w->setFlags(flags);
    w->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);

    for (QQuickItem *button : {m_maximizeButton.data(), m_minimizedButton.data(), m_closeButton.data()})
        setHitTestVisible(button);

    // The window's size is that of its content; it grows by the title bar.
    const qreal appBarHeight = m_appbar ? m_appbar->height() : 0;
    const int fullHeight = qRound(height + appBarHeight);
    if (m_fixSize) {
        w->setMinimumSize(QSize(width, fullHeight));
        w->setMaximumSize(QSize(width, fullHeight));
    } else {
        w->setMinimumHeight(static_cast<int>(w->minimumHeight() + appBarHeight));
        w->setMaximumHeight(static_cast<int>(w->maximumHeight() + appBarHeight));
    }
    w->resize(width, fullHeight);

    connect(this, &TesFrameless::topmostChanged, this, &TesFrameless::applyTopmost);
    applyTopmost();
}

void TesFrameless::applyTopmost()
{
    if (QQuickWindow *w = window())
        w->setFlag(Qt::WindowStaysOnTopHint, m_topmost);
}

bool TesFrameless::contains(const QQuickItem *item, const QPointF &windowPos)
{
    if (!item || !item->isVisible() || !item->window())
        return false;
    const QPointF topLeft = item->mapToScene(QPointF(0, 0));
    return QRectF(topLeft, QSizeF(item->width(), item->height())).contains(windowPos);
}

bool TesFrameless::hitAppBar(const QPointF &windowPos) const
{
    for (const QPointer<QQuickItem> &item : m_hitTestList) {
        if (contains(item, windowPos))
            return false;
    }
    return contains(m_appbar, windowPos);
}

// The window system's clock counts milliseconds in 32 bits (X's wraps after 49 days): the
// difference taken in 32 bits holds across a wrap. An event without a time (0, as code makes them)
// and one timed before the last press are no double press, which would change the window's size
// unasked; a move asks nothing until the pointer travels.
bool TesFrameless::isDoublePress(ulong previous, ulong time)
{
    return previous != 0 && time != 0 && quint32(time - previous) < kDoublePressMs;
}

// The press decides at once between a move and the double press's toggle; the move itself waits
// for the pointer to travel. The events' own times decide, not when this client gets to them:
// a busy client handles two presses far apart back to back.
void TesFrameless::titleBarPress(const QMouseEvent *press)
{
    QQuickWindow *w = window();
    const ulong time = press->timestamp();
    if (!m_lastTitlePress || !isDoublePress(*m_lastTitlePress, time))
        m_move.press(press->screenPos());
    else
        w->setVisibility(w->visibility() == QWindow::Maximized ? QWindow::Windowed : QWindow::Maximized);
    m_lastTitlePress = time;
}

bool TesFrameless::eventFilter(QObject *watched, QEvent *event)
{
    QQuickWindow *w = window();
    if (!w || watched != w)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_move.move(w, mouse->screenPos(), mouse->buttons()))
            break;
        const QWindow::Visibility visibility = w->visibility();
        const bool resizable = !m_fixSize && visibility != QWindow::Maximized && visibility != QWindow::FullScreen;
        m_border.mouseMove(w, mouse, resizable);
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_border.mousePress(w, mouse))
            break;
        if (mouse->button() == Qt::LeftButton && hitAppBar(mouse->localPos()))
            titleBarPress(mouse);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_move.release();
        m_border.mouseRelease(w);
        break;
    default:
        break;
    }
    return false;
}
