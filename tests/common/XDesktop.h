// Header-only, for the GUI tests that drive real windows under their own X server: starting the
// window manager and the tray host, real input, window geometry and types through xdotool and
// xprop, screenshots, and finding what to click on the screen image.
#pragma once

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

namespace XDesktop {

// Starts a desktop program (openbox, trayer) and waits until it prints `ready`, or only until
// it started when `ready` is empty. False when the program is not installed or did not come up.
inline bool startAndWait(QProcess &process, const QString &name, const QStringList &args,
                         const QByteArray &ready)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return false;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (ready.isEmpty())
        return process.waitForStarted(15000);
    QByteArray output;
    while (!output.contains(ready) && process.waitForReadyRead(15000))
        output += process.readAllStandardOutput();
    return output.contains(ready);
}

// Starts openbox and waits until it manages windows.
inline bool startWindowManager(QProcess &openbox)
{
    return startAndWait(openbox, "openbox", {"--sm-disable", "--startup", "echo openbox-ready"}, "openbox-ready");
}

// Starts the trayer tray host: a 120x32 panel docked at the screen's top right.
inline bool startTrayHost(QProcess &trayer)
{
    return startAndWait(trayer, "trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                                           "120", "--height", "32", "--SetDockType", "true", "--transparent", "false"},
                        {});
}

// Ends a desktop program started by startAndWait().
inline void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished();
}

// Runs xdotool to its end and returns what it printed. Only for windows of other processes: the
// calling thread does not handle its own events meanwhile.
inline QString xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline void click(const QPoint &point, int button = 1)
{
    xdotool({"mousemove", QString::number(point.x()), QString::number(point.y()), "click",
             QString::number(button)});
}

// The window's geometry on the screen, as the X server reports it.
inline QRect windowArea(const QString &window)
{
    const QStringList lines = xdotool({"getwindowgeometry", "--shell", window}).split('\n');
    QMap<QString, int> values;
    for (const QString &line : lines)
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// The tray host's panel: the widest of trayer's windows (its icons are windows inside it). A
// search while other windows go (a client a test has just ended) can come back empty, since
// xdotool stops at a window destroyed under it: it is asked again until it finds the panel.
inline QRect trayPanel()
{
    QRect panel;
    const bool found = QTest::qWaitFor([&] {
        for (const QString &window : xdotool({"search", "--onlyvisible", "--class", "trayer"}).split('\n')) {
            const QRect area = windowArea(window);
            if (area.width() > panel.width())
                panel = area;
        }
        return panel.isValid();
    }, 10000);
    return found ? panel : QRect();
}

// The window's types as the window manager sees them, most specific first
// ("_NET_WM_WINDOW_TYPE_POPUP_MENU, _NET_WM_WINDOW_TYPE_NORMAL" for an open menu), through xprop.
inline QString windowType(const QString &window)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), {"-id", window, "_NET_WM_WINDOW_TYPE"});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).section('=', 1).trimmed();
}

// The first visible window whose title matches, waiting for it to be mapped.
inline QString waitForWindow(const QString &title, int timeoutMs = 15000)
{
    QString window;
    const bool found = QTest::qWaitFor([&] {
        window = xdotool({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
        return !window.isEmpty();
    }, timeoutMs);
    return found ? window : QString();
}

// Whether two colours differ by at most `tolerance` over their red, green and blue together.
inline bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

inline QImage screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The pixels of `colour` in `area` of the screen, and their bounding box.
inline QRect findColour(const QRect &area, const QColor &colour, int *count = nullptr, int tolerance = 6)
{
    const QImage image = screen();
    QRect box;
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), colour, tolerance)) {
                box |= QRect(x, y, 1, 1);
                ++found;
            }
        }
    }
    if (count)
        *count = found;
    return box;
}

// Saves the area of the screen as `dir`/`name`.
inline bool shoot(const QString &dir, const QString &name, const QRect &area)
{
    QDir().mkpath(dir);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(dir + QLatin1Char('/') + name);
}

// A content dialog on the screen, centred over the dimmed window `area`: near-white (or, `dark`,
// a dark grey) where the window behind is dimmed to a middle grey or is a lighter grey itself
// (the volume page's 208). Its right edge is the last
// dialog pixel of the window's middle row, its left edge as far from the window's centre, its
// top and bottom the ends of the dialog's run through the middle row in a column near its right
// edge: what the dimmed window shows below the dialog (the dark legend text of the volume page
// is as dark as a dark dialog) does not extend it. Text inside does not disturb the search.
// Null when no dialog shows, or when what was found is not light on its left side as well.
inline QRect dialogBox(const QRect &area, bool dark = false)
{
    const QImage image = screen();
    const auto inside = [&](int x, int y) {
        const int lightness = image.pixelColor(x, y).lightness();
        return dark ? lightness < 70 : lightness > 230;
    };
    const QPoint centre = area.center();
    int right = area.right();
    while (right > centre.x() && !inside(right, centre.y()))
        --right;
    if (right - centre.x() < 50)
        return QRect();
    const int left = 2 * centre.x() - right;
    // A dialog is centred: a light card at one side of the window (the preferences' tray-menu
    // preview) is not one, and must not pass for it before the dialog has come.
    if (!inside(left + 5, centre.y()))
        return QRect();
    int bottom = centre.y();
    while (bottom < area.bottom() && inside(right - 5, bottom + 1))
        ++bottom;
    int top = centre.y();
    while (top > area.top() && inside(right - 5, top - 1))
        --top;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The centre of a content dialog's right (positive) button: 10 from the box's right and bottom
// edges, a quarter of its inner width wide and 40 high.
inline QPoint dialogRightButton(const QRect &area, bool dark = false)
{
    const QRect box = dialogBox(area, dark);
    if (box.isNull())
        return QPoint();
    const int cell = (box.width() - 40) / 4;
    return QPoint(box.right() - 10 - cell / 2, box.bottom() - 10 - 20);
}

} // namespace XDesktop
