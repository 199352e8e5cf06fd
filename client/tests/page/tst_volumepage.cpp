// Qt Quick Test runner for the volume page: the client's resources and helpers as start-up gives
// them, with a stand-in client object that notes every request the page makes.
#include "CClient.h"
#include "helper/SettingsHelper.h"
#include "helper/TranslateHelper.h"

#include <QCoreApplication>
#include <QQmlComponent>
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
        SingletonUI<SettingsHelper>::getInstance()->saveLanguage(QStringLiteral("en_US"));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        Q_INIT_RESOURCE(zavclient);
        CClient::registerQmlTypes();
        engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        TranslateHelper *translate = SingletonUI<TranslateHelper>::getInstance();
        translate->init(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("TranslateHelper"), translate);
        engine->rootContext()->setContextProperty(QStringLiteral("artefactDir"),
                                                  QStringLiteral(BM_ARTEFACT_DIR));
        QQmlComponent fake(engine, QUrl::fromLocalFile(QStringLiteral(BM_FAKE_CLIENT)));
        QObject *client = fake.create();
        if (!client)
            qFatal("%s", qPrintable(fake.errorString()));
        client->setParent(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("pClient"), client);
    }

private:
    QTemporaryDir m_home;
};

QUICK_TEST_MAIN_WITH_SETUP(volume_page, Setup)

#include "tst_volumepage.moc"
