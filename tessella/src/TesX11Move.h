#pragma once

#include <QPoint>

class QWindow;

// The window manager's move of a window on X (the EWMH _NET_WM_MOVERESIZE request), told the
// point that was grabbed. Qt's own request names the pointer's last position instead, so a move
// asked for once the pointer has travelled would leave the window behind by that travel.
namespace TesX11Move {

// Asks the window manager to move `window` (on the xcb platform) so that the point `grabbed`, in
// the screen's pixels, follows the pointer from there; false when the manager cannot.
bool start(QWindow *window, const QPoint &grabbed);

} // namespace TesX11Move
