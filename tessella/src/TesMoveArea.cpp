// A part of a window that drags the window, as its title bar does.
#include "TesMoveArea.h"

#include <QMouseEvent>
#include <QQuickWindow>

TesMoveArea::TesMoveArea(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // The window manager takes the release: the next press must find its own item.
    connect(&m_move, &TesMoveGesture::started, this, &QQuickItem::ungrabMouse);
}

void TesMoveArea::mousePressEvent(QMouseEvent *event)
{
    m_move.press(event->screenPos());
}

void TesMoveArea::mouseMoveEvent(QMouseEvent *event)
{
    m_move.move(window(), event->screenPos(), event->buttons());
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
