#pragma once

#include <QElapsedTimer>
#include <Qt>

class QWindow;

// The operations of a frameless window that need the window manager (system move, system
// resize, full screen) and the monotonic clock of the title-bar double press, in one place so
// that tests can record them and drive the clock.
class TesWindowSystem
{
public:
    TesWindowSystem();
    virtual ~TesWindowSystem();

    virtual bool startSystemMove(QWindow *window);
    virtual bool startSystemResize(QWindow *window, Qt::Edges edges);
    virtual void showFullScreen(QWindow *window);
    // Milliseconds on a monotonic clock.
    virtual qint64 elapsedMs() const;

    // The system in use: the real one unless a test installed its own (nullptr restores it).
    static TesWindowSystem *current();
    static void install(TesWindowSystem *system);

private:
    QElapsedTimer m_clock;
};
