// Renders the kit sample in light and dark under the real platform and keeps the two shots side
// by side as kit-sample.png in the test's build folder, to be looked at.
#include "KitShots.h"
#include "Singleton.h"
#include "TesTheme.h"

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
        const QImage light = KitShots::settledGrab(view);
        checkGlyphs(view, light);
        theme->setDarkMode(2);
        const QImage dark = KitShots::settledGrab(view);
        checkGlyphs(view, dark);

        QCOMPARE(light.pixelColor(5, 5).rgb(), QColor(237, 237, 237).rgb());
        QCOMPARE(dark.pixelColor(5, 5).rgb(), QColor(32, 32, 32).rgb());

        const QString out = KitShots::saveSideBySide(light, dark, QStringLiteral("kit-sample.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "sample written to" << out;
    }

private:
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
