/*
 * Turns the window around this object into a frameless one and lets the mouse resize it at its
 * border. componentComplete finds the window, binds to its properties by name, changes its flags,
 * sizes it and then emits loadCompleted. From then on the event filter passes mouse events to
 * m_border, and changes of stayTop arrive through a notify signal.
 */
#include "TesFramelessHelper.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

TesFramelessHelper::TesFramelessHelper(QObject *parent) : QObject(parent) {}

// Hands the window back with plain Qt::Window flags, which drops the frameless and stay-on-top
// hints.
TesFramelessHelper::~TesFramelessHelper()
{
    if (m_window) {
        m_window->setFlags(Qt::Window);
        m_window->removeEventFilter(this);
    }
}

void TesFramelessHelper::showSystemMenu(const QPoint &point)
{
    Q_UNUSED(point)
}

void TesFramelessHelper::showMaximized() {}

// Walks up from the parent and returns the nearest window, or null when the object is in none. An
// item not yet in a scene has no window, so the search goes on above it.
QQuickWindow *TesFramelessHelper::findWindow() const
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *window = qobject_cast<QQuickWindow *>(p))
            return window;
        // An item's window is not among its QObject parents when it was parented by the scene.
        if (auto *item = qobject_cast<QQuickItem *>(p); item && item->window())
            return item->window();
    }
    return nullptr;
}

void TesFramelessHelper::componentComplete()
{
    m_window = findWindow();
    if (!m_window)
        return;
    // The properties are looked up by name, so the window need not declare them all. A missing one
    // reads as false or 0: without fixSize the window stays resizable, without _appBarHeight
    // nothing is added to the height.
    m_stayTop = QQmlProperty(m_window, QStringLiteral("stayTop"));
    m_screen = QQmlProperty(m_window, QStringLiteral("screen"));
    m_fixSize = QQmlProperty(m_window, QStringLiteral("fixSize"));
    m_realHeight = QQmlProperty(m_window, QStringLiteral("_realHeight"));
    m_realWidth = QQmlProperty(m_window, QStringLiteral("_realWidth"));
    m_appBarHeight = QQmlProperty(m_window, QStringLiteral("_appBarHeight"));
    m_appBar = m_window->property("appBar").value<QObject *>();

    Qt::WindowFlags flags = m_window->flags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Qt::Dialog is 3 and Qt::Window 1, so clearing both bits and adding Qt::Window again turns a
    // dialog into an ordinary window.
    flags &= ~Qt::WindowFlags(Qt::Dialog); // the two lowest type bits
    m_window->setFlags(flags | Qt::Window | Qt::FramelessWindowHint);
    m_window->installEventFilter(this);

    applySize();

    // Applies the initial value by hand, since the notify signal reports only later changes.
    _onStayTopChange();
    // The slot is connected by its name as text, so a renamed slot would fail at run time and not
    // at compile time.
    m_stayTop.connectNotifySignal(this, SLOT(_onStayTopChange()));
    m_screen.connectNotifySignal(this, SLOT(_onScreenChanged()));
    emit loadCompleted();
}

void TesFramelessHelper::applySize()
{
    // A window that does not declare its content size keeps the size it has.
    if (!m_realWidth.isValid() || !m_realHeight.isValid())
        return;
    // The app bar comes on top of the content: 800 by 600 with a bar of 30 gives 800 by 630.
    const QSize size(m_realWidth.read().toInt(), m_realHeight.read().toInt() + m_appBarHeight.read().toInt());
    // Equal minimum and maximum sizes pin the window to this size.
    if (m_fixSize.read().toBool()) {
        m_window->setMinimumSize(size);
        m_window->setMaximumSize(size);
    }
    m_window->setWidth(size.width());
    m_window->setHeight(size.height());
}

void TesFramelessHelper::_onStayTopChange()
{
    if (m_window)
        m_window->setFlag(Qt::WindowStaysOnTopHint, m_stayTop.read().toBool());
}

bool TesFramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QWindow::Visibility visibility = m_window->visibility();
        // Read anew on each move, so a change of fixSize takes effect without a signal.
        const bool resizable = !m_fixSize.read().toBool() && visibility != QWindow::Maximized
            && visibility != QWindow::FullScreen;
        m_border.mouseMove(m_window, static_cast<QMouseEvent *>(event), resizable);
        break;
    }
    case QEvent::MouseButtonPress:
        m_border.mousePress(m_window, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        m_border.mouseRelease(m_window);
        break;
    default:
        break;
    }
    // The window still gets every event, including those m_border has handled.
    return false;
}
