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
    if ((screenPos - *m_pressedAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return false;
    release();
    return window && TesWindowSystem::current()->startSystemMove(window);
}

void TesMoveGesture::release()
{
    m_pressedAt.reset();
}
