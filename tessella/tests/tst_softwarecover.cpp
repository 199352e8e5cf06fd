// A window on the software scene graph at the fractional scale factor 1.25 (set by the test's
// environment) painted to its last device pixel, as the X server holds it: in its first frame, and
// after shrinking to where a larger frame had painted something else. Windows at other ratios (set
// here, between windows) given device sizes by the X server around each ratio's rounding points, as
// a window manager may: the scene's frame at every outer device pixel, also where Qt's own flush
// ends short of the window. And the backing-store extents that make the software renderer's whole
// logical pixels reach a window's edge, for every input.
#include "RoundingPoints.h"
#include "TesSoftwareCover.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <xcb/xcb.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// White, with a red band from 533 down: below the last row of the window at 533 high.
const char kWindow[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0
Window {
    color: "#ffffff"
    flags: Qt.FramelessWindowHint
    Rectangle { y: 533; width: parent.width; height: 200; color: "#ff0000" }
}
)";

// White inside a blue frame one logical pixel wide, from edge to edge.
const char kFramed[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0
Window {
    color: "#ffffff"
    flags: Qt.FramelessWindowHint
    Rectangle { anchors.fill: parent; color: "#ffffff"; border.color: "#0000ff"; border.width: 1 }
}
)";

// The window's pixels on the X server.
QImage onScreen(QQuickWindow *window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The pixels of the image's last row and last column other than `colour`, at most five.
QStringList otherAtEdges(const QImage &image, const QColor &colour)
{
    QStringList found;
    const auto check = [&](int x, int y) {
        if (image.pixelColor(x, y) != colour && found.size() < 5)
            found << QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
    };
    for (int x = 0; x < image.width(); ++x)
        check(x, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        check(image.width() - 1, y);
    return found;
}

// The pixels of the image's four outer lines other than `colour`, at most five.
QStringList otherAround(const QImage &image, const QColor &colour)
{
    QStringList found;
    int count = 0;
    const auto check = [&](int x, int y) {
        if (image.pixelColor(x, y) != colour && ++count <= 5)
            found << QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
    };
    for (int x = 0; x < image.width(); ++x) {
        check(x, 0);
        check(x, image.height() - 1);
    }
    for (int y = 0; y < image.height(); ++y) {
        check(0, y);
        check(image.width() - 1, y);
    }
    if (count > 5)
        found << QStringLiteral("and %1 more").arg(count - 5);
    return found;
}

// Places the X window at the screen's top left and sizes it, as a window manager does, behind
// Qt's back.
void configure(QWindow *window, const QSize &device)
{
    auto *connection = static_cast<xcb_connection_t *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("connection"));
    const uint32_t values[] = {0, 0, uint32_t(device.width()), uint32_t(device.height())};
    xcb_configure_window(connection, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}

} // namespace

class TestSoftwareCover : public QObject
{
    Q_OBJECT
private slots:
    void coveringExtent_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 100 / 96.0, 104 / 96.0, 110 / 96.0, 115 / 96.0, 1.25, 1.25 * 100 / 96,
                                  130 / 96.0, 1.5, 1.75, 1.75 * 100 / 96, 2.0, 2.5, 0.75})
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }

    // The renderer paints int(extent / ratio) logical pixels, which its clip takes to the nearest
    // device pixel: that reaches the window's edge, from at most one device pixel per ratio more.
    void coveringExtent()
    {
        QFETCH(qreal, ratio);
        for (int device = 1; device <= 3000; ++device) {
            const int extent = TesSoftwareCover::coveringExtent(device, ratio);
            const int painted = qRound(int(extent / ratio) * ratio);
            QVERIFY2(painted >= device && extent >= device && extent <= device + std::ceil(ratio) + 1,
                     qPrintable(QStringLiteral("%1 device pixels: extent %2 paints %3").arg(device).arg(extent).arg(painted)));
        }
    }

    void coveringExtentExtremes_data()
    {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double infinity = std::numeric_limits<double>::infinity();
        constexpr double smallest = std::numeric_limits<double>::denorm_min();
        QTest::addColumn<int>("device");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("expected");
        // Nothing to reach.
        QTest::newRow("zero") << 0 << 1.25 << 0;
        QTest::newRow("negative") << -5 << 1.25 << 0;
        QTest::newRow("INT_MIN") << INT_MIN << 1.25 << 0;
        // No scale: the window's own extent.
        QTest::newRow("ratio 0") << 100 << 0.0 << 100;
        QTest::newRow("ratio -1.25") << 100 << -1.25 << 100;
        QTest::newRow("ratio NaN") << 100 << nan << 100;
        QTest::newRow("ratio infinite") << 100 << infinity << 100;
        QTest::newRow("ratio -infinite") << 100 << -infinity << 100;
        // Tiny ratios: billions of logical pixels and more, which an int does not hold.
        QTest::newRow("2 at 1e-9") << 2 << 1e-9 << 2;
        QTest::newRow("3 at 1e-9") << 3 << 1e-9 << 3;
        QTest::newRow("INT_MAX at 1e-9") << INT_MAX << 1e-9 << INT_MAX;
        QTest::newRow("2 at 1e-300") << 2 << 1e-300 << 2;
        QTest::newRow("2 at the smallest double") << 2 << smallest << 2;
        // Huge ratios: one logical pixel is many device pixels, up to more than an int holds.
        QTest::newRow("1 at 1e3") << 1 << 1e3 << 1000;
        QTest::newRow("1 at 1e9") << 1 << 1e9 << 1000000000;
        QTest::newRow("1 at 1e10") << 1 << 1e10 << INT_MAX;
        QTest::newRow("1 at 1e300") << 1 << 1e300 << INT_MAX;
        QTest::newRow("1 at the largest double") << 1 << std::numeric_limits<double>::max() << INT_MAX;
        // The largest extents.
        QTest::newRow("INT_MAX at 1") << INT_MAX << 1.0 << INT_MAX;
        QTest::newRow("INT_MAX at 1.25") << INT_MAX << 1.25 << INT_MAX;
        QTest::newRow("INT_MAX at 0.5") << INT_MAX << 0.5 << INT_MAX;
        QTest::newRow("INT_MAX - 1 at 1") << INT_MAX - 1 << 1.0 << INT_MAX - 1;
        QTest::newRow("2^30 at 1.5") << (1 << 30) << 1.5 << (1 << 30) + 1;
    }

    // Every input has an answer, at once.
    void coveringExtentExtremes()
    {
        QFETCH(int, device);
        QFETCH(qreal, ratio);
        QFETCH(int, expected);
        QCOMPARE(TesSoftwareCover::coveringExtent(device, ratio), expected);
    }

    void windowEdges()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kWindow, QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QCOMPARE(window->devicePixelRatio(), 1.25);

        // 533 high is 666.25 device pixels: 666 rows, the last of them part of the 533rd logical row.
        const auto shown = [&](const QSize &device, const QColor &bottom) {
            return QTest::qWaitFor([&] {
                const QImage image = onScreen(window.get());
                return image.size() == device && image.pixelColor(image.width() / 2, image.height() / 2) == Qt::white
                       && image.pixelColor(image.width() / 2, image.height() - 2) == bottom;
            }, 5000);
        };
        window->setGeometry(100, 100, 812, 533);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(shown(QSize(1015, 666), Qt::white), "the window's first frame did not come");
        QCOMPARE(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        QStringList other = otherAtEdges(onScreen(window.get()), Qt::white);
        QVERIFY2(other.isEmpty(), qPrintable(QStringLiteral("first frame: ") + other.join(QStringLiteral("; "))));

        window->resize(812, 600);
        QVERIFY2(shown(QSize(1015, 750), Qt::red), "the larger frame did not come");
        window->resize(812, 533);
        QVERIFY2(shown(QSize(1015, 666), Qt::white), "the smaller frame did not come");
        other = otherAtEdges(onScreen(window.get()), Qt::white);
        QVERIFY2(other.isEmpty(), qPrintable(QStringLiteral("after shrinking: ") + other.join(QStringLiteral("; "))));
    }

    void windowManagerSizes_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const int dpi : {100, 104, 110, 115, 130, 168})
            QTest::newRow(qPrintable(QStringLiteral("%1dpi").arg(dpi))) << dpi / 96.0;
        for (const qreal scale : {1.25, 1.5, 1.75, 2.5})
            QTest::newRow(qPrintable(QStringLiteral("100dpi-scale%1").arg(scale))) << scale * 100 / 96;
    }

    // A window given device sizes around its ratio's rounding points by the X server (as a window
    // manager gives them): before its first frame, growing through them, at the screen's full size
    // and back. Each time its frame shows at every outer device pixel.
    void windowManagerSizes()
    {
        QFETCH(qreal, ratio);
        QHighDpiScaling::setGlobalFactor(ratio);
        const auto restore = qScopeGuard([] { QHighDpiScaling::setGlobalFactor(1.25); });
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(kFramed, QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(qFuzzyCompare(window->devicePixelRatio(), ratio));

        const QVector<int> widths = RoundingPoints::around(ratio, 700);
        const QVector<int> heights = RoundingPoints::around(ratio, 500);
        QVector<QSize> sizes;
        for (int i = 0; i < std::max(widths.size(), heights.size()); ++i)
            sizes << QSize(widths.at(i % widths.size()), heights.at(i % heights.size()));
        const QSize screen = window->screen()->geometry().size() * ratio;
        sizes << QSize(qMin(screen.width(), 1600), qMin(screen.height(), 1000)) << sizes.first();

        // The device and the logical size of the window's last frame, once its flush is done: a
        // frame can come between the X server's new size and Qt's new logical size.
        QSize framed;
        QSize framedLogical;
        connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] {
            framed = window->handle()->geometry().size();
            framedLogical = window->size();
        });
        const QString shots = QDir(qEnvironmentVariable("TESSELLA_TEST_OUTPUT", QDir::currentPath())).filePath(QStringLiteral("softwarecover"));
        QDir().mkpath(shots);
        window->setGeometry(0, 0, 400, 300);
        window->create();
        for (int step = 0; step < sizes.size(); ++step) {
            const QSize size = sizes.at(step);
            const QString what = QStringLiteral("%1x%2 (logical %3x%4, flushed to %5x%6)").arg(size.width()).arg(size.height())
                                     .arg(RoundingPoints::logicalOf(size.width(), ratio))
                                     .arg(RoundingPoints::logicalOf(size.height(), ratio))
                                     .arg(RoundingPoints::flushedOf(size.width(), ratio))
                                     .arg(RoundingPoints::flushedOf(size.height(), ratio));
            configure(window.get(), size);
            if (step == 0) {
                QVERIFY2(QTest::qWaitFor([&] { return window->handle()->geometry().size() == size; }, 5000),
                         qPrintable(QStringLiteral("the X window did not take ") + what));
                window->show();
            }
            const QSize logical(RoundingPoints::logicalOf(size.width(), ratio), RoundingPoints::logicalOf(size.height(), ratio));
            QVERIFY2(QTest::qWaitFor([&] { return framed == size && framedLogical == logical; }, 5000),
                     qPrintable(QStringLiteral("no frame at ") + what));
            const QImage image = onScreen(window.get());
            image.save(QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(QTest::currentDataTag()).arg(step)));
            QCOMPARE(image.size(), size);
            const QStringList other = otherAround(image, QColor(0, 0, 255));
            QVERIFY2(other.isEmpty(), qPrintable(what + QStringLiteral(": ") + other.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TestSoftwareCover)
#include "tst_softwarecover.moc"
