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

namespace {

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        g_warnings.append(message);
}

} // namespace

class TestControlShots : public QObject
{
    Q_OBJECT
private slots:
    void lightAndDark()
    {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        TesTheme *theme = Singleton<TesTheme>::getInstance();
        // Still pictures: transitions end at once (the indeterminate indicators still turn).
        theme->setEnableAnimation(false);
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        view.setSource(QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/ControlsSample.qml")));
        QString errors;
        for (const QQmlError &error : view.errors())
            errors += error.toString() + QLatin1Char('\n');
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(errors));
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));

        theme->setDarkMode(1);
        const QImage light = shoot(view);
        theme->setDarkMode(2);
        const QImage dark = shoot(view);
        theme->setDarkMode(1);
        qInstallMessageHandler(previous);
        // The missing pictures are on purpose: they show the reload button.
        g_warnings.erase(std::remove_if(g_warnings.begin(), g_warnings.end(), [](const QString &m) {
            return m.contains(QLatin1String("Cannot open: qrc:/no/such/picture.png"))
                || m.contains(QLatin1String("/Image/btn_close_normal.png"));
        }), g_warnings.end());
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));

        const QString out = KitShots::saveSideBySide(light, dark, QStringLiteral("controls-sample.png"));
        QVERIFY(!out.isEmpty());
        qInfo() << "sample written to" << out;
    }

private:
    static QImage shoot(QQuickView &view) { return KitShots::grabWithHovers(view, view.rootObject()); }
};

QTEST_MAIN(TestControlShots)
#include "tst_controlshots.moc"
