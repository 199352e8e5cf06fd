#pragma once

#include <QHash>
#include <QObject>
#include <QSize>

class QQuickWindow;

// Keeps every window drawn by Qt Quick's software scene graph painted to its last device pixel
// at a fractional device-pixel ratio. Qt 5.15's software renderer paints only the whole logical
// pixels of its backing-store image (the image's device size over the ratio, truncated), so where
// the window's device size is not a whole multiple of the ratio its last device row or column was
// never painted: black in the first frame, stale after a resize. Before each frame this grows the
// window's backing-store image by the device pixels that make the truncated logical size reach
// past the window's own device size, and has the whole scene repainted whenever the image is a
// new one. The window still lays out at its own size; the few extra pixels take the scene's
// background. (Qt's xcb flush stops at the window's logical size in device pixels: a size the
// window manager chose more than half a device pixel beyond it, possible at ratios such as 110/96,
// still leaves that last row unflushed.)
class TesSoftwareCover : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application, when its scene graph is the software one. Once;
    // from any thread, the first window not yet shown.
    static void install();

    // The device extent (width or height) of a backing-store image whose truncated logical
    // extent at `ratio` reaches at least to `deviceExtent`, the window's own device pixels.
    static int coveringExtent(int deviceExtent, qreal ratio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TesSoftwareCover(QObject *parent = nullptr);
    void watch(QQuickWindow *window);
    void cover(QQuickWindow *window);

    // Each watched window's logical backing-store size as its last frame found it.
    QHash<QQuickWindow *, QSize> m_sizes;
};
