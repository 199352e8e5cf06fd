// Renders the kit sample in light and dark under the real platform and keeps the two shots side
// by side as kit-sample.png in the test's build folder, to be looked at.
#include "Singleton.h"
#include "TesTheme.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class TestScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void lightAndDark()
    {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        view.setSource(QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/KitSample.qml")));
        if (view.status() != QQuickView::Ready)
            qWarning() << view.errors();
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        TesTheme *theme = Singleton<TesTheme>::getInstance();
        theme->setDarkMode(1);
        const QImage light = settledGrab(view);
        checkGlyphs(view, light);
        theme->setDarkMode(2);
        const QImage dark = settledGrab(view);
        checkGlyphs(view, dark);

        QCOMPARE(light.pixelColor(5, 5).rgb(), QColor(237, 237, 237).rgb());
        QCOMPARE(dark.pixelColor(5, 5).rgb(), QColor(32, 32, 32).rgb());

        QImage sample(light.width() + dark.width(), qMax(light.height(), dark.height()), QImage::Format_RGB32);
        QPainter painter(&sample);
        painter.drawImage(0, 0, light);
        painter.drawImage(light.width(), 0, dark);
        painter.end();
        const QString out = QDir(qEnvironmentVariable("TESSELLA_TEST_OUTPUT", QDir::currentPath()))
                                .filePath(QStringLiteral("kit-sample.png"));
        QVERIFY(sample.save(out));
        qInfo() << "sample written to" << out;
    }

private:
    static QImage settledGrab(QQuickView &view)
    {
        // Two frames after a theme change, so every binding has reached the scene.
        for (int i = 0; i < 2; ++i) {
            QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
            view.update();
            swapped.wait(2000);
        }
        return view.grabWindow();
    }

    // Two different glyphs of the icon font draw as two different, non-empty shapes: not as
    // blanks and not as the same fallback box.
    static void checkGlyphs(QQuickView &view, const QImage &shot)
    {
        const auto region = [&](const char *name) {
            auto *item = view.rootObject()->property(name).value<QQuickItem *>();
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return shot.copy(box.toAlignedRect());
        };
        const QImage eject = region("ejectGlyph");
        const QImage settings = region("settingsGlyph");
        const QColor background = shot.pixelColor(5, 5);
        const auto ink = [&](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) != background;
            return count;
        };
        QVERIFY(ink(eject) > 20);
        QVERIFY(ink(settings) > 20);
        QVERIFY(eject != settings);
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
