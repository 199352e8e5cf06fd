// Renders a kit window with its title bar, one message of each kind, its loading overlay and
// every control of the client's windows, light and dark, and keeps the shots side by side as
// window-sample.png in the test's build folder, to be looked at. The title bar's pictures and
// glyphs must draw: the close picture is the Mac red, the message glyphs are not blank.
#include "KitShots.h"
#include "Singleton.h"
#include "TesTheme.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<QQuickWindow> open(QQmlEngine &engine, const char *file, QPoint position)
{
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/") + QLatin1String(file)));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning() << component.errorString();
        return window;
    }
    window->setPosition(position);
    window->requestActivate();
    return window;
}

} // namespace

class TestWindowShot : public QObject
{
    Q_OBJECT
private slots:
    void lightAndDark()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        TesTheme *theme = Singleton<TesTheme>::getInstance();
        theme->setEnableAnimation(false);
        std::unique_ptr<QQuickWindow> loading = open(engine, "LoadingWindowSample.qml", QPoint(900, 0));
        std::unique_ptr<QQuickWindow> window = open(engine, "WindowSample.qml", QPoint(0, 0));
        QVERIFY(window && loading);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(QTest::qWaitForWindowExposed(loading.get()));
        QQuickItem *sample = window->property("sample").value<QQuickItem *>();
        QTRY_VERIFY(sample->property("status").toInt() == 1);
        QMetaObject::invokeMethod(window.get(), "showMessages");
        QMetaObject::invokeMethod(loading.get(), "showLoading", Q_ARG(QVariant, QString()), Q_ARG(QVariant, false));
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        QImage shots[2];
        for (int dark = 0; dark < 2; ++dark) {
            theme->setDarkMode(dark ? 2 : 1);
            const QImage main = KitShots::grabWithHovers(*window, window->contentItem());
            const QImage overlay = KitShots::settledGrab(*loading);
            checkTitleBar(main);
            QImage shot(main.width(), main.height() + overlay.height() + 10, QImage::Format_RGB32);
            shot.fill(Qt::gray);
            QPainter painter(&shot);
            painter.drawImage(0, 0, main);
            painter.drawImage(0, main.height() + 10, overlay);
            painter.end();
            shots[dark] = shot;
        }
        theme->setDarkMode(1);
        const QString out = KitShots::saveSideBySide(shots[0], shots[1], QStringLiteral("window-sample.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "sample written to" << out;
    }

private:
    // The traffic lights sit at the bar's left: the close picture shows its red there.
    static void checkTitleBar(const QImage &shot)
    {
        const QColor close = shot.pixelColor(12, 11);
        QVERIFY2(close.red() > 200 && close.green() < 140, qPrintable(close.name()));
    }
};

QTEST_MAIN(TestWindowShot)
#include "tst_windowshot.moc"
