// Qt Quick Test runner for the volume page: the client's resources and helpers as start-up gives
// them, with a stand-in client object that notes every request the page makes, and the warnings
// logged on the way for the tests to look through.
#include "ClientQmlSetup.h"

#include <QQmlComponent>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public:
    // What the engine warned of so far (binding loops among them).
    Q_INVOKABLE QStringList warnings() const { return m_warnings; }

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
        engine->rootContext()->setContextProperty(QStringLiteral("setup"), this);
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                m_warnings.append(warning.toString());
        });
    }

private:
    QTemporaryDir m_home;
    QStringList m_warnings;
};

QUICK_TEST_MAIN_WITH_SETUP(volume_page, Setup)

#include "tst_volumepage.moc"
