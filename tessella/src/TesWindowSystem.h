#pragma once

#include <Qt>

class QPointF;
class QWindow;

// The operations of a frameless window that need the window manager (system move, system
// resize, full screen), in one place so that tests can record them.
class TesWindowSystem
{
public:
    virtual ~TesWindowSystem();

    // The window manager moves the window with the pointer, the point pressed at `grabbed` (on the
    // screen, in the window's own units) kept under it: the way the pointer has travelled since the
    // press counts. QWindow::startSystemMove alone would start from the pointer's last position.
    virtual bool startSystemMove(QWindow *window, const QPointF &grabbed);
    virtual bool startSystemResize(QWindow *window, Qt::Edges edges);
    virtual void showFullScreen(QWindow *window);

    // The system in use: the real one unless a test installed its own (nullptr restores it).
    static TesWindowSystem *current();
    static void install(TesWindowSystem *system);
};
