// The frameless window's link to the window manager, which a test can replace to record it.
#include "TesWindowSystem.h"

#include "TesX11Move.h"

#include <QGuiApplication>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>

namespace {

TesWindowSystem *g_installed = nullptr;

} // namespace

TesWindowSystem::~TesWindowSystem() = default;

bool TesWindowSystem::startSystemMove(QWindow *window, const QPointF &grabbed)
{
    // The window manager works in the screen's pixels, which a fractional scale does not round
    // to the window's units.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return TesX11Move::start(window, QHighDpi::toNativePixels(grabbed, window).toPoint());
    return window->startSystemMove();
}

bool TesWindowSystem::startSystemResize(QWindow *window, Qt::Edges edges)
{
    return window->startSystemResize(edges);
}

void TesWindowSystem::showFullScreen(QWindow *window)
{
    window->showFullScreen();
}

TesWindowSystem *TesWindowSystem::current()
{
    static TesWindowSystem real;
    return g_installed ? g_installed : &real;
}

void TesWindowSystem::install(TesWindowSystem *system)
{
    g_installed = system;
}
