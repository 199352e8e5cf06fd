// Renders a client-like main window, light and dark: the volume list (a mounted read-only
// external volume with badge and eject, an unmounted one, an internal one, each with its macOS
// sidebar disk picture from the simulated Mac), the selected volume's page with its usage
// doughnut, and the format dialog 37 ticks into a format. Keeps the shots side by side as
// navigation-sample.png in the test's build folder, to be looked at.
#include "KitShots.h"
#include "Singleton.h"
#include "TesTheme.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A plain drive silhouette in the sidebar picture's place; the row tints it white.
bool writeDiskPicture(const QString &path, bool internal)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(6, internal ? 18 : 14, 52, internal ? 28 : 36), 6, 6);
    painter.fillPath(body, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(QPointF(48, internal ? 38 : 40), 3, 3);
    painter.end();
    QImageWriter writer(path, "icns");
    return writer.write(image);
}

int countColour(const QImage &image, const QRect &box, const QColor &colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += qAbs(image.pixelColor(x, y).red() - colour.red()) < 12
                     && qAbs(image.pixelColor(x, y).green() - colour.green()) < 12
                     && qAbs(image.pixelColor(x, y).blue() - colour.blue()) < 12;
    return count;
}

} // namespace

class TestNavigationShot : public QObject
{
    Q_OBJECT
private slots:
    void lightAndDark()
    {
        QTemporaryDir sysroot(QStringLiteral("/tmp/bm.XXXXXX"));
        QVERIFY(sysroot.isValid());
        const QString pictures = sysroot.path() + QStringLiteral("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(writeDiskPicture(pictures + QStringLiteral("SidebarExternalDisk.icns"), false));
        QVERIFY(writeDiskPicture(pictures + QStringLiteral("SidebarInternalDisk.icns"), true));
        qputenv("BRINDLEMOOR_SYSROOT", sysroot.path().toLocal8Bit());

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        TesTheme *theme = Singleton<TesTheme>::getInstance();
        theme->setEnableAnimation(false);
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/NavigationSample.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        window->setPosition(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QMetaObject::invokeMethod(window.get(), "startFormat");
        auto *chart = window->findChild<QQuickItem *>(QStringLiteral("usageChart"));
        QVERIFY(chart);
        QTRY_COMPARE(chart->property("chartAnimationProgress").toDouble(), 1.0);

        QImage shots[2];
        for (int dark = 0; dark < 2; ++dark) {
            theme->setDarkMode(dark ? 2 : 1);
            QTest::qWait(100);
            shots[dark] = KitShots::grabWithHovers(*window, window->contentItem());
            const QImage &shot = shots[dark];
            // The doughnut's used part in the page, the badge's white in the first row.
            const QRect chartBox = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height())).toAlignedRect();
            QVERIFY(countColour(shot, chartBox, QColor(0x40, 0x9E, 0xFF)) > 2000);
            QVERIFY(countColour(shot, QRect(275 - 38 - 48, 43 + 23, 48, 12), Qt::white) > 100);
            // The disk picture of the first row is drawn white.
            QVERIFY(countColour(shot, QRect(27, 43 + 8, 32, 30), Qt::white) > 100);
        }
        theme->setDarkMode(1);
        const QString out = KitShots::saveSideBySide(shots[0], shots[1], QStringLiteral("navigation-sample.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "sample written to" << out;
    }
};

QTEST_MAIN(TestNavigationShot)
#include "tst_navshot.moc"
