// Grows the software scene graph's backing-store images and completes and sends the edges Qt's
// flush leaves out, so that each frame paints and shows every device pixel of its window, at any
// device-pixel ratio.
#include "TesSoftwareCover.h"

#include "TesXcbFlush.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QQuickWindow>
#include <private/qquickwindow_p.h>
#include <private/qsgabstractsoftwarerenderer_p.h>
#include <private/qsgsoftwarerenderloop_p.h>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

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

// The backing store the software loop draws a window into and its image; nulls off that loop,
// before the window's first frame or where the store is no image.
struct Backing
{
    QBackingStore *store = nullptr;
    QImage *image = nullptr;
};
TES_QT_PRIVATE_CASTS Backing backingOf(QQuickWindow *window)
{
    QSGSoftwareRenderLoop *loop = softwareLoop();
    QBackingStore *store = loop ? loop->m_backingStores.value(window) : nullptr;
    QPaintDevice *device = store && store->handle() ? store->handle()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || !window->handle())
        return {};
    return {store, static_cast<QImage *>(device)};
}

} // namespace

TesSoftwareCover::TesSoftwareCover(QObject *parent) : QObject(parent), m_xcb(TesXcbFlush::create()) {}

TesSoftwareCover::~TesSoftwareCover() = default;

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
    if (deviceExtent <= 0)
        return 0;
    if (!std::isfinite(ratio) || ratio <= 0)
        return deviceExtent;
    // The renderer paints whole logical pixels: as many as reach past the window's device edge,
    // one at least. Doubles hold every int and the logical extents of tiny ratios.
    const double logical = std::max(1.0, std::ceil((deviceExtent - kFuzz) / ratio));
    double extent = std::max(double(deviceExtent), std::ceil(logical * ratio - kFuzz));
    if (!std::isfinite(extent))
        return deviceExtent;
    // The product's rounding can leave the extent a hair short of the last logical pixel; one more
    // device pixel adds 1 / ratio logical pixels, more than the hair.
    if (std::floor(extent / ratio) < logical)
        ++extent;
    return extent >= double(INT_MAX) ? INT_MAX : int(extent);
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
    connect(window, &QObject::destroyed, this, [this, window] {
        m_sizes.remove(window);
        if (m_xcb)
            m_xcb->forget(window);
    });
    // The software loop renders on the GUI thread, between its own backing-store resize and the
    // renderer's paint, and flushes right before it tells of the swap.
    connect(window, &QQuickWindow::beforeRendering, this, [this, window] { cover(window); }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, [this, window] { flushEdges(window); }, Qt::DirectConnection);
}

TES_QT_PRIVATE_CASTS void TesSoftwareCover::cover(QQuickWindow *window)
{
    const Backing backing = backingOf(window);
    if (!backing.image)
        return;
    QPlatformBackingStore *platformStore = backing.store->handle();
    const QSize image = backing.image->size();

    const qreal ratio = window->devicePixelRatio();
    const QSize own = window->handle()->geometry().size();
    const QSize covering(coveringExtent(own.width(), ratio), coveringExtent(own.height(), ratio));
    const bool grow = image.width() < covering.width() || image.height() < covering.height();
    if (grow)
        platformStore->resize(image.expandedTo(covering), QRegion());
    // A new image, the loop's for a new window size or this one, holds none of the frames before
    // it: the renderer, which repaints only what changed, paints it all.
    QSize &seen = m_sizes[window];
    if (grow || seen != backing.store->size()) {
        seen = backing.store->size();
        if (auto *renderer = static_cast<QSGAbstractSoftwareRenderer *>(QQuickWindowPrivate::get(window)->renderer))
            renderer->markDirty();
    }
}

void TesSoftwareCover::flushEdges(QQuickWindow *window)
{
    const Backing backing = backingOf(window);
    if (!m_xcb || !backing.image)
        return;
    // The scene, laid out at the window's logical size, ends at that size times the ratio: a
    // rectangle reaching it fills the device lines whose middles lie before it (the one whose
    // middle it meets, only as the rounding falls). Qt's flush stops at that end rounded, which is
    // no further than the next whole device pixel.
    const qreal ratio = window->devicePixelRatio();
    const auto paintedOf = [ratio](int logical) { return std::max(1, int(std::ceil(logical * ratio - 0.5 - kFuzz))); };
    const QSize painted(paintedOf(window->width()), paintedOf(window->height()));
    const QSize own = window->handle()->geometry().size();
    if (painted.width() >= own.width() && painted.height() >= own.height())
        return;
    // Every frame, whatever it repainted: a line or two of a window is cheap to copy and send.
    extendEdges(*backing.image, painted, own);
    m_xcb->flush(window, *backing.image, QRegion(QRect(QPoint(), own)) - QRect(QPoint(), painted));
}

void TesSoftwareCover::extendEdges(QImage &image, const QSize &painted, const QSize &own)
{
    // Device lines past the last logical pixel belong to none: each takes the scene's last line
    // beside it, so that a frame, a dimming or a background at the edge reaches the window's.
    const int bytes = image.depth() / 8;
    const QSize reach = own.boundedTo(image.size());
    if (image.depth() % 8 || painted.width() < 1 || painted.height() < 1 || painted.width() > image.width()
        || painted.height() > image.height())
        return;
    // In the store's own memory, which its flush sends: scanLine() would detach an image that
    // something shares (a grab's copy) from it.
    auto *bits = const_cast<uchar *>(image.constBits());
    const auto line = [&](int y) { return bits + qsizetype(y) * image.bytesPerLine(); };
    for (int y = 0; y < std::min(painted.height(), reach.height()); ++y) {
        const uchar *last = line(y) + (painted.width() - 1) * bytes;
        for (int x = painted.width(); x < reach.width(); ++x)
            std::memcpy(line(y) + x * bytes, last, size_t(bytes));
    }
    for (int y = painted.height(); y < reach.height(); ++y)
        std::memcpy(line(y), line(painted.height() - 1), size_t(reach.width() * bytes));
}
