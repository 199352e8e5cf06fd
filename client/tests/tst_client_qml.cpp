// Qt Quick Test runner for the client's QML: the engine gets what start-up gives it (the
// client's module and resources, pClient, AppInfo, SettingsHelper, TranslateHelper) with a data
// folder of its own, so settings start empty.
#include "CClient.h"
#include "helper/AppInfo.h"
#include "helper/SettingsHelper.h"
#include "helper/TranslateHelper.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("BrindlemoorTest"));
        QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
        static char program[] = "BrindlemoorNTFS";
        static char *argv[] = {program, nullptr};
        SingletonUI<SettingsHelper>::getInstance()->init(argv);
        // English first, whatever the machine's languages say.
        SingletonUI<SettingsHelper>::getInstance()->saveLanguage(QStringLiteral("en_US"));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        Q_INIT_RESOURCE(zavclient);
        CClient::registerQmlTypes();
        engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        TranslateHelper *translate = SingletonUI<TranslateHelper>::getInstance();
        translate->init(engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("AppInfo"), AppInfo::instance());
        context->setContextProperty(QStringLiteral("SettingsHelper"),
                                    SingletonUI<SettingsHelper>::getInstance());
        context->setContextProperty(QStringLiteral("TranslateHelper"), translate);
        context->setContextProperty(QStringLiteral("pClient"), new CClient(engine));
    }

private:
    QTemporaryDir m_home;
};

QUICK_TEST_MAIN_WITH_SETUP(client_qml, Setup)

#include "tst_client_qml.moc"
