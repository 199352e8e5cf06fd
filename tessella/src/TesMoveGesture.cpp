// A press that becomes the window manager's move only once the pointer has travelled with the button held.
#include "TesMoveGesture.h"

#include "TesWindowSystem.h"

#include <QGuiApplication>
#include <QStyleHints>

void TesMoveGesture::press(const QPointF &screenPos)
{
    m_pressedAt = screenPos;
}

bool TesMoveGesture::move(QWindow *window, const QPointF &screenPos, Qt::MouseButtons buttons)
{
    if (!m_pressedAt)
        return false;
    // The release can be lost to another grab: a move without the button ends the press too.
    if (!buttons.testFlag(Qt::LeftButton)) {
        release();
        return false;
    }
    if (m_moving)
        return true;
    if ((screenPos - *m_pressedAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return false;
    m_moving = window;
    QMetaObject::invokeMethod(this, &TesMoveGesture::start, Qt::QueuedConnection);
    return true;
}

void TesMoveGesture::release()
{
    m_pressedAt.reset();
    m_moving.clear();
}

void TesMoveGesture::start()
{
    QWindow *window = m_moving;
    const std::optional<QPointF> grabbed = m_pressedAt;
    release();
    if (window && TesWindowSystem::current()->startSystemMove(window, *grabbed))
        emit started();
}
