// A window on the software scene graph at the fractional scale factor 1.25 (set by the test's
// environment) painted to its last device pixel, as the X server holds it: in its first frame, and
// after shrinking to where a larger frame had painted something else. And the backing-store
// extents that make the software renderer's whole logical pixels reach a window's edge.
#include "TesSoftwareCover.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

#include <cmath>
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

} // namespace

class TestSoftwareCover : public QObject
{
    Q_OBJECT
private slots:
    void coveringExtent_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 100 / 96.0, 1.25, 1.5, 1.25 * 100 / 96, 1.75, 2.0, 2.5})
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
            QVERIFY2(painted >= device && extent <= device + std::ceil(ratio) + 1,
                     qPrintable(QStringLiteral("%1 device pixels: extent %2 paints %3").arg(device).arg(extent).arg(painted)));
        }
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
};

QTEST_MAIN(TestSoftwareCover)
#include "tst_softwarecover.moc"
