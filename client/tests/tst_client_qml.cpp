// Qt Quick Test runner for the client's QML: the engine gets what start-up gives it (the
// client's module and resources, pClient, AppInfo, SettingsHelper, TranslateHelper) with a data
// folder of its own, so settings start empty.
#include "ClientQmlSetup.h"
#include "helper/AppInfo.h"

#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { prepareClientApplication(m_home); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareClientEngine(engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("AppInfo"), AppInfo::instance());
        context->setContextProperty(QStringLiteral("SettingsHelper"),
                                    SingletonUI<SettingsHelper>::getInstance());
        context->setContextProperty(QStringLiteral("pClient"), new CClient(engine));
    }

private:
    QTemporaryDir m_home;
};

QUICK_TEST_MAIN_WITH_SETUP(client_qml, Setup)

#include "tst_client_qml.moc"
