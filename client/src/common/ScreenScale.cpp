// Keeps every screen's device-pixel ratio in the client's range, and refuses a screen too small.
#include "ScreenScale.h"

#include "ScaleBounds.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

ScreenScale::ScreenScale(QObject *parent)
    : QObject(parent)
{
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenScale::watch);
}

bool ScreenScale::screenLargeEnough() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen->handle()->geometry().size();
    if (ScaleBounds::largeEnough(size))
        return true;
    qCritical().noquote() << QStringLiteral("The client cannot draw on the screen \"%1\": it is %2x%3 pixels, less than %4x%5")
                                 .arg(screen->name())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(ScaleBounds::kSmallestScreen.width())
                                 .arg(ScaleBounds::kSmallestScreen.height());
    return false;
}

void ScreenScale::watch(QScreen *screen)
{
    clamp(screen);
    // Xft.dpi changed through the desktop's settings, or the screen changed its mode.
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this, screen]() { clamp(screen); });
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, [this, screen]() { clamp(screen); });
    connect(screen, &QScreen::geometryChanged, this, [this, screen]() { clamp(screen); });
}

void ScreenScale::clamp(QScreen *screen)
{
    if (m_setting)
        return;
    const double ratio = QHighDpiScaling::factor(screen);
    const double bounded = ScaleBounds::bounded(ratio);
    if (bounded == ratio)
        return;
    m_setting = true;
    // The screen's factor multiplies the global one, which the environment's bounds keep in range.
    const double global = QHighDpiScaling::factor(static_cast<const QScreen *>(nullptr));
    const double screenFactor = bounded / global;
    // Qt looks at screen factors only once one other than 1 was set; until then the screen's dpi
    // gives its factor, and 1 would leave that in place.
    if (qFuzzyCompare(screenFactor, 1.0))
        QHighDpiScaling::setScreenFactor(screen, 2);
    QHighDpiScaling::setScreenFactor(screen, screenFactor);
    m_setting = false;
    qWarning().noquote() << QStringLiteral("Scale: the screen \"%1\" asks for the device-pixel ratio %2; the client uses %3 "
                                           "(ratios %4 to %5)")
                                .arg(screen->name())
                                .arg(ratio)
                                .arg(QHighDpiScaling::factor(screen))
                                .arg(ScaleBounds::kMinRatio)
                                .arg(ScaleBounds::kMaxRatio);
}
