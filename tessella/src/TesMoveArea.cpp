#include "TesMoveArea.h"

#include <QMouseEvent>
#include <QQuickWindow>

TesMoveArea::TesMoveArea(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void TesMoveArea::mousePressEvent(QMouseEvent *event)
{
    m_move.press(event->screenPos());
}

void TesMoveArea::mouseMoveEvent(QMouseEvent *event)
{
    // The window manager takes the release: the next press must find its own item.
    if (m_move.move(window(), event->screenPos(), event->buttons()))
        ungrabMouse();
}

void TesMoveArea::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    m_move.release();
}

void TesMoveArea::mouseUngrabEvent()
{
    m_move.release();
}
