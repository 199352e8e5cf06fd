#include "TesWindowSystem.h"

#include <QWindow>

namespace {

TesWindowSystem *g_installed = nullptr;

} // namespace

TesWindowSystem::TesWindowSystem()
{
    m_clock.start();
}

TesWindowSystem::~TesWindowSystem() = default;

bool TesWindowSystem::startSystemMove(QWindow *window)
{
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

qint64 TesWindowSystem::elapsedMs() const
{
    return m_clock.elapsed();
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
