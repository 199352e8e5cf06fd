// Grows the software scene graph's backing-store images so that each frame paints every device
// pixel of its window, at any device-pixel ratio.
#include "TesSoftwareCover.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QQuickWindow>
#include <QtMath>
#include <private/qquickwindow_p.h>
#include <private/qsgabstractsoftwarerenderer_p.h>
#include <private/qsgsoftwarerenderloop_p.h>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

// Qt exports no type information for its private software render loop and renderer, which a
// sanitizer's vptr check of the casts to them and of their members would need at link time.
#define TES_QT_PRIVATE_CASTS __attribute__((no_sanitize("vptr")))

namespace {

// Below any ratio's rounding error, above none of a device pixel.
constexpr qreal kFuzz = 1e-6;

TES_QT_PRIVATE_CASTS QSGSoftwareRenderLoop *softwareLoop()
{
    // The render loop Qt Quick picked: the software one draws on the GUI thread into one backing
    // store per window.
    QSGRenderLoop *loop = QSGRenderLoop::instance();
    return loop && loop->inherits("QSGSoftwareRenderLoop") ? static_cast<QSGSoftwareRenderLoop *>(loop) : nullptr;
}

} // namespace

TesSoftwareCover::TesSoftwareCover(QObject *parent) : QObject(parent) {}

void TesSoftwareCover::install()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The module registers its types on the QML loader's thread; the filter lives on the GUI's.
    QMetaObject::invokeMethod(application, [application] {
        static TesSoftwareCover *installed = nullptr;
        if (installed)
            return;
        installed = new TesSoftwareCover(application);
        application->installEventFilter(installed);
    });
}

int TesSoftwareCover::coveringExtent(int deviceExtent, qreal ratio)
{
    // The renderer paints whole logical pixels: as many as reach past the window's device edge.
    const int logical = qCeil(deviceExtent / ratio - kFuzz);
    int extent = qCeil(logical * ratio - kFuzz);
    while (int(extent / ratio) < logical)
        ++extent;
    return extent;
}

bool TesSoftwareCover::eventFilter(QObject *watched, QEvent *event)
{
    // A window's first frame follows its first exposure; the filter sees the event before it.
    if (event->type() == QEvent::Expose) {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (window && !m_sizes.contains(window) && softwareLoop())
            watch(window);
    }
    return QObject::eventFilter(watched, event);
}

void TesSoftwareCover::watch(QQuickWindow *window)
{
    m_sizes.insert(window, QSize());
    connect(window, &QObject::destroyed, this, [this, window] { m_sizes.remove(window); });
    // The software loop renders on the GUI thread, between its own backing-store resize and the
    // renderer's paint.
    connect(window, &QQuickWindow::beforeRendering, this, [this, window] { cover(window); }, Qt::DirectConnection);
}

TES_QT_PRIVATE_CASTS void TesSoftwareCover::cover(QQuickWindow *window)
{
    QSGSoftwareRenderLoop *loop = softwareLoop();
    QBackingStore *store = loop ? loop->m_backingStores.value(window) : nullptr;
    QPlatformWindow *platformWindow = window->handle();
    if (!store || !store->handle() || !platformWindow)
        return;
    QPlatformBackingStore *platformStore = store->handle();
    QPaintDevice *device = platformStore->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const QSize image = static_cast<QImage *>(device)->size();

    const qreal ratio = window->devicePixelRatio();
    const QSize own = platformWindow->geometry().size();
    const QSize covering(coveringExtent(own.width(), ratio), coveringExtent(own.height(), ratio));
    const bool grow = image.width() < covering.width() || image.height() < covering.height();
    if (grow)
        platformStore->resize(image.expandedTo(covering), QRegion());
    // A new image, the loop's for a new window size or this one, holds none of the frames before
    // it: the renderer, which repaints only what changed, paints it all.
    QSize &seen = m_sizes[window];
    if (grow || seen != store->size()) {
        seen = store->size();
        if (auto *renderer = static_cast<QSGAbstractSoftwareRenderer *>(QQuickWindowPrivate::get(window)->renderer))
            renderer->markDirty();
    }
}
