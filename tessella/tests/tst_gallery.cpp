// The gallery: every control of the kit in a cell named after it, light and dark side by side
// in gallery.png in the test's build folder, to be looked at. The window types are grabbed from
// their own window and pasted into their cells. Loading the gallery must cost no QML warning.
#include "KitShots.h"
#include "Singleton.h"
#include "TesTheme.h"
#include "Tessella.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QtTest>

class TestGallery : public QObject
{
    Q_OBJECT
private slots:
    void everyControlLightAndDark()
    {
        QQuickView view;
        TesTheme *theme = Singleton<TesTheme>::getInstance();
        theme->setEnableAnimation(false);
        KitShots::WarningLog warnings;
        const QString errors = KitShots::loadSample(view, QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/Gallery.qml"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QQuickItem *root = view.rootObject();
        QStringList missing;
        for (const QString &name : Tessella::controlNames()) {
            if (!root->findChild<QQuickItem *>(QStringLiteral("cell:") + name))
                missing.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));

        auto *dialog = qobject_cast<QQuickWindow *>(root->property("dialogWindow").value<QObject *>());
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "showDialog");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        theme->setDarkMode(1);
        const QImage light = shoot(view, *dialog);
        theme->setDarkMode(2);
        const QImage dark = shoot(view, *dialog);
        theme->setDarkMode(1);
        // The sidebar's disk pictures are the system's own, which only a simulated Mac has.
        const QStringList unexpected = warnings.unexpected({QStringLiteral("Cannot open: file:///System/Library/CoreServices/")});
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));

        const QString out = KitShots::saveSideBySide(light, dark, QStringLiteral("gallery.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "gallery written to" << out;
    }

private:
    static QImage shoot(QQuickView &view, QQuickWindow &dialog)
    {
        // Let the chart and the loaders catch up with the theme.
        QTest::qWait(300);
        QImage shot = KitShots::settledGrab(view);
        const QImage window = KitShots::settledGrab(dialog);
        QPainter painter(&shot);
        for (const char *name : {"cell:TesWindow", "cell:TesWindowDialog"}) {
            auto *cell = view.rootObject()->findChild<QQuickItem *>(QLatin1String(name));
            const QRectF box = cell->mapRectToScene(QRectF(10, 24, cell->width() - 20, cell->height() - 32));
            painter.drawImage(box.topLeft(), window.scaled(box.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        return shot;
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
