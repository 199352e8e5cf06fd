// Header-only, for the tests of windows at fractional device-pixel ratios: the device sizes a
// window manager may give a window around the points where Qt's logical size (the device size over
// the ratio, rounded) steps, among them those where Qt's flush (the logical size back in device
// pixels) ends short of the window.
#pragma once

#include <QVector>
#include <QtGlobal>

namespace RoundingPoints {

// Qt's logical extent for a device extent, and that back in device pixels.
inline int logicalOf(int device, qreal ratio)
{
    return qRound(device / ratio);
}
inline int flushedOf(int device, qreal ratio)
{
    return qRound(logicalOf(device, ratio) * ratio);
}

// Device extents `from`, `from + step`, ... (a window manager gives sizes in the window's resize
// increments) around the ratio's rounding points (where one step more makes the logical extent
// larger): the extents just below and just above the first `plain` such points at which Qt's flush
// reaches the window, and the first `short_` below which it ends short of it (none at ratios such
// as 1.25, where it never does).
inline QVector<int> around(qreal ratio, int from, int step = 1, int plain = 2, int short_ = 2)
{
    QVector<int> extents;
    for (int device = from; device < from + 1000 * step && (plain > 0 || short_ > 0); device += step) {
        if (logicalOf(device, ratio) == logicalOf(device + step, ratio))
            continue;
        int &wanted = flushedOf(device, ratio) < device ? short_ : plain;
        if (wanted > 0) {
            --wanted;
            extents << device << device + step;
        }
    }
    return extents;
}

} // namespace RoundingPoints
