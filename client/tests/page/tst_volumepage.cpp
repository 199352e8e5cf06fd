// Qt Quick Test runner for the volume page: the client's resources and helpers as start-up gives
// them, with a stand-in client object that notes every request the page makes.
#include "ClientQmlSetup.h"

#include <QQmlComponent>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { prepareClientApplication(m_home); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareClientEngine(engine);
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
