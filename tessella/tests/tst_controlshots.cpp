// Renders every control of the client's windows in each of its looks, light and dark, and keeps
// the two shots side by side as controls-sample.png in the test's build folder, to be looked at.
// Loading the sample must not cost a single QML warning.
#include "KitShots.h"
#include "Singleton.h"
#include "TesTheme.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class TestControlShots : public QObject
{
    Q_OBJECT
private slots:
    void lightAndDark()
    {
        QQuickView view;
        TesTheme *theme = Singleton<TesTheme>::getInstance();
        // Still pictures: transitions end at once (the indeterminate indicators still turn).
        theme->setEnableAnimation(false);
        KitShots::WarningLog warnings;
        const QString errors = KitShots::loadSample(view, QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/ControlsSample.qml"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));

        theme->setDarkMode(1);
        const QImage light = shoot(view);
        theme->setDarkMode(2);
        const QImage dark = shoot(view);
        theme->setDarkMode(1);
        // The missing pictures are on purpose: they show the reload button.
        const QStringList unexpected = warnings.unexpected({QStringLiteral("Cannot open: qrc:/no/such/picture.png"),
                                                           QStringLiteral("/Image/btn_close_normal.png")});
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));

        const QString out = KitShots::saveSideBySide(light, dark, QStringLiteral("controls-sample.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "sample written to" << out;
    }

private:
    static QImage shoot(QQuickView &view) { return KitShots::grabWithHovers(view, view.rootObject()); }
};

QTEST_MAIN(TestControlShots)
#include "tst_controlshots.moc"
