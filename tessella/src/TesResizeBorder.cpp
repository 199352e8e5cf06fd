#include "TesResizeBorder.h"

#include "TesWindowSystem.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

Qt::Edges TesResizeBorder::edgesAt(const QPointF &pos, const QSize &size)
{
    const int x = qRound(pos.x());
    const int y = qRound(pos.y());
    Qt::Edges edges;
    if (x < kMargin)
        edges |= Qt::LeftEdge;
    if (x > size.width() - kMargin)
        edges |= Qt::RightEdge;
    if (y < kMargin)
        edges |= Qt::TopEdge;
    if (y > size.height() - kMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

void TesResizeBorder::mouseMove(QWindow *window, const QMouseEvent *event, bool resizable)
{
    if (!resizable)
        return;
    const Qt::Edges edges = edgesAt(event->localPos(), window->size());
    if (edges) {
        m_edges = edges;
        updateCursor(window);
    } else if (m_edges) {
        m_edges = {};
        updateCursor(window);
    }
}

bool TesResizeBorder::mousePress(QWindow *window, const QMouseEvent *event)
{
    if (!m_edges)
        return false;
    if (event->button() == Qt::LeftButton) {
        updateCursor(window);
        TesWindowSystem::current()->startSystemResize(window, m_edges);
    }
    return true;
}

void TesResizeBorder::mouseRelease(QWindow *window)
{
    // The arrow comes back with the edges: a resize cursor must not stay over the content
    // after a resize; a pointer still on the border gets its cursor again at the next move.
    if (!m_edges)
        return;
    m_edges = {};
    updateCursor(window);
}

void TesResizeBorder::updateCursor(QWindow *window) const
{
    const int edges = static_cast<int>(m_edges);
    switch (edges) {
    case 0:
        window->setCursor(Qt::ArrowCursor);
        break;
    case Qt::TopEdge:
    case Qt::BottomEdge:
        window->setCursor(Qt::SizeVerCursor);
        break;
    case Qt::LeftEdge:
    case Qt::RightEdge:
        window->setCursor(Qt::SizeHorCursor);
        break;
    case Qt::TopEdge | Qt::LeftEdge:
    case Qt::BottomEdge | Qt::RightEdge:
        window->setCursor(Qt::SizeFDiagCursor);
        break;
    case Qt::TopEdge | Qt::RightEdge:
    case Qt::BottomEdge | Qt::LeftEdge:
        window->setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        // Opposite edges at once (a window narrower than two margins): keep what is shown.
        break;
    }
}
