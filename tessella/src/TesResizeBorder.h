#pragma once

#include <QPointF>
#include <QSize>
#include <Qt>

class QMouseEvent;
class QWindow;

// The resize border of a frameless window: which edges the pointer is on (8 pixels in from
// each side), the cursor that shows it, and the system resize a left press there starts.
class TesResizeBorder
{
public:
    static constexpr int kMargin = 8;

    // The edges under a position of a window of the given size, empty off the border.
    static Qt::Edges edgesAt(const QPointF &pos, const QSize &size);

    // A pointer move; resizable is false while the window may not be resized from its border.
    void mouseMove(QWindow *window, const QMouseEvent *event, bool resizable);
    // A press: true when it started a system resize, so nothing else may act on it.
    bool mousePress(QWindow *window, const QMouseEvent *event);
    void mouseRelease(QWindow *window);

    Qt::Edges edges() const { return m_edges; }

private:
    void updateCursor(QWindow *window) const;

    Qt::Edges m_edges;
};
