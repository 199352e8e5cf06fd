// Each screen's device-pixel ratio kept in ScaleBounds' range while the client runs.
#pragma once

#include <QObject>

class QScreen;

// The ratio Qt draws a screen's windows at is the product of the global factor, the screen's own
// factor and its dpi (Xft.dpi, or its physical dpi), known only once the platform runs: with each
// variable in range (ScaleBounds::clampEnvironment) the product still is not. An object of this
// class, made once the application exists and before any window, sets a screen factor wherever the
// product leaves the range, for the screens there are, those added later and those whose dpi or
// size changes; a screen set once keeps its factor while the client runs.
class ScreenScale : public QObject
{
    Q_OBJECT

public:
    explicit ScreenScale(QObject *parent = nullptr);

    // False, the one line written, when the primary screen is smaller than the client can draw on.
    bool screenLargeEnough() const;

private:
    void watch(QScreen *screen);
    void clamp(QScreen *screen);

    // Set while a screen factor is being set: the geometry it changes comes back in clamp().
    bool m_setting = false;
};
