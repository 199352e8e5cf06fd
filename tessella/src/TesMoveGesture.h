#pragma once

#include <QPointF>
#include <Qt>

#include <optional>

class QWindow;

// A left press that is to move its window: the window manager's move starts only once the
// pointer has travelled the drag distance with the button still held, and a release before
// that forgets the press. Asked for at the press itself, a click (press and release back to
// back, as a tap on a touchpad) would reach the window manager after the release, and the
// window would follow the pointer with no button held.
class TesMoveGesture
{
public:
    void press(const QPointF &screenPos);
    // The pointer at `screenPos` with `buttons` held: starts the move once it has travelled
    // far enough from the press, and says whether it did. The window then follows the pointer
    // from where it is, the way travelled so far behind it, as with Qt's own drag handlers.
    bool move(QWindow *window, const QPointF &screenPos, Qt::MouseButtons buttons);
    void release();

private:
    std::optional<QPointF> m_pressedAt;
};
