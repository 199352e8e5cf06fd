#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <optional>

// A left press that is to move its window: the window manager's move starts only once the
// pointer has travelled the drag distance with the button held, and a release before that
// forgets the press. Asked for at the press itself, a click (press and release back to back, as a
// tap on a touchpad) would reach the window manager after the release, and the window would follow
// the pointer with no button held.
class TesMoveGesture : public QObject
{
    Q_OBJECT
public:
    void press(const QPointF &screenPos);
    // The pointer at `screenPos` with `buttons` held: says whether it has travelled far enough
    // from the press to move the window. The move is asked for once the event being delivered is
    // through, so that a release delivered with it forgets the press first: Qt precedes a release
    // that comes elsewhere (X reports a click's release where the pointer has gone since when the
    // window manager held the pointer over the press) with a move there, the button still held.
    // The window manager then keeps the point pressed under the pointer: the way travelled to
    // the drag distance moves the window too.
    bool move(QWindow *window, const QPointF &screenPos, Qt::MouseButtons buttons);
    void release();

signals:
    // The window manager's move has started and takes the release.
    void started();

private:
    void start();

    std::optional<QPointF> m_pressedAt;
    // The window to move once the event being delivered is through.
    QPointer<QWindow> m_moving;
};
