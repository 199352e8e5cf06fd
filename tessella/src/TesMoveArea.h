#pragma once

#include "TesMoveGesture.h"

#include <QQuickItem>

// A part of a window that drags the window as its title bar does: a left press there becomes the
// window manager's move once the pointer has travelled the drag distance with the button held;
// a click does nothing. Items above it keep their own presses.
class TesMoveArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit TesMoveArea(QQuickItem *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    TesMoveGesture m_move;
};
