// The range of scales the client draws at, and the scale variables brought into it before Qt reads them.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Qt draws a window at any device-pixel ratio it is asked for, and some it cannot: from a ratio of
// about 36 the main window's backing store passes 2 GiB and Qt's 32-bit image arithmetic reads and
// writes outside it (a memory fault in a blend routine or in the flush, in a process that holds
// the product group); beyond that the images are refused but memory grows to gigabytes; below 1
// the window is drawn clipped, and at 1/3 and below the GUI thread spins without drawing. The
// ratio is the product of the user's QT_SCALE_FACTOR (or the legacy QT_DEVICE_PIXEL_RATIO),
// QT_SCREEN_SCALE_FACTORS and the screen's dpi (Xft.dpi, QT_FONT_DPI, or its physical dpi with
// QT_USE_PHYSICAL_DPI) over Qt's base of 96. Each variable is brought into the range here, before
// the application exists; ScreenScale bounds the product for every screen once it does. This
// holds for every client, not only the one holding the group: a ratio outside the range draws
// nothing usable for anyone, and one rule is simpler to reason about.
class ScaleBounds
{
public:
    // The device-pixel ratios the client draws at. Below 1 the software scene graph still draws
    // the window's content at 1, so a window made smaller shows only its top left part (seen at
    // 0.75), and at 1/3 it never settles; a Mac never goes below 1 either. 4 is the largest ratio
    // of any desktop screen (8K at 4x): the main window's backing store is then 28 MB (812x533 at
    // 4x) and the client's peak memory 100 MiB, against 75 MiB at 1, far below the sizes at
    // which Qt's image arithmetic fails.
    static constexpr double kMinRatio = 1.0;
    static constexpr double kMaxRatio = 4.0;
    // Qt's base dpi, the dpi of the ratio 1.
    static constexpr int kBaseDpi = 96;
    // A screen smaller than this in device pixels, in either orientation, cannot show any of the
    // client's windows usefully (the main window is 812x533 at the ratio 1): QVGA, the smallest
    // display Qt runs on (its minimal platform's screen is 240x320).
    static constexpr QSize kSmallestScreen{320, 240};
    // Whether a screen of `size` device pixels is that large.
    static bool largeEnough(const QSize &size);

    // `ratio` brought into the range; a ratio that is no number at all is 1.
    static double bounded(double ratio);

    // What the client sets the scale variable `name` to, from `value` as the user set it (`set`
    // false when unset): the value itself when Qt may read it as it is, another value, or a null
    // array when the variable is to be unset. Numbers are read as Qt reads them.
    static QByteArray variable(const QByteArray &name, const QByteArray &value, bool set);

    // Brings every scale variable of this process's environment into the range, with a log line
    // for each one changed that says what was asked and what is used. Before the application is
    // made.
    static void clampEnvironment();
};
