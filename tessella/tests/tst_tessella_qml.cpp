// Qt Quick Test runner for the kit's QML tests. Before any test file imports Tessella, the
// host publishes its own "TesNetwork"; the import must replace it with the kit's object.
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto *host = new QObject(engine);
        host->setObjectName(QStringLiteral("hostTesNetwork"));
        engine->rootContext()->setContextProperty(QStringLiteral("TesNetwork"), host);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tessella, Setup)

#include "tst_tessella_qml.moc"
