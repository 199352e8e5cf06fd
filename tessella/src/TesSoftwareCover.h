#pragma once

#include <QHash>
#include <QObject>
#include <QSize>

#include <memory>

class QImage;
class QQuickWindow;
class TesXcbFlush;

// Keeps every window drawn by Qt Quick's software scene graph painted and shown to its last device
// pixel, at any device-pixel ratio and whatever size the window manager gives it.
// - Qt 5.15's software renderer paints only the whole logical pixels of its backing-store image
//   (the image's device size over the ratio, truncated), so a last device row or column that is
//   part of a logical pixel was never painted: black in the first frame, stale after a resize.
//   Before each frame this grows the image by the device pixels that make the truncated logical
//   size reach past the window's own device size, and has the whole scene repainted whenever the
//   image is a new one. The window still lays out at its own logical size; the few extra pixels
//   take the scene's background.
// - The logical size is the device size over the ratio, rounded, and Qt's xcb flush stops at it
//   converted back to device pixels: where the window manager chose a device size more than half
//   a device pixel beyond that, the scene ends before the window's last device row or column and
//   nothing reaches the screen there; where the logical size times the ratio ends in exactly half
//   a device pixel, the flush takes the last line but the scene's rectangles leave it to the
//   background. After each frame the software loop flushes, this fills the device lines past the
//   scene's last painted one with that line and sends them to the window itself (TesXcbFlush).
class TesSoftwareCover : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application, when its scene graph is the software one. Once;
    // from any thread, the first window not yet shown.
    static void install();

    // The device extent (width or height) of a backing-store image whose truncated logical
    // extent at `ratio` reaches at least to `deviceExtent`, the window's own device pixels: never
    // less than `deviceExtent`. 0 for an extent of 0 or less; `deviceExtent` itself for a ratio
    // that is no scale (not a finite number above 0) or so small that the logical extent passes
    // what a double holds; INT_MAX where the covering extent would pass INT_MAX.
    static int coveringExtent(int deviceExtent, qreal ratio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TesSoftwareCover(QObject *parent = nullptr);
    ~TesSoftwareCover() override;
    void watch(QQuickWindow *window);
    void cover(QQuickWindow *window);
    void flushEdges(QQuickWindow *window);
    // Fills the image's device lines from `painted` to `own` (both sizes from its top left) with
    // the last painted line beside them.
    static void extendEdges(QImage &image, const QSize &painted, const QSize &own);

    // Null off the X server.
    std::unique_ptr<TesXcbFlush> m_xcb;

    // Each watched window's logical backing-store size as its last frame found it.
    QHash<QQuickWindow *, QSize> m_sizes;
};
