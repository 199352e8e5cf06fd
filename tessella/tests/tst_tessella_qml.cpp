// Qt Quick Test runner for the kit's QML tests. Before any test file imports Tessella, the
// host publishes its own "TesNetwork"; the import must replace it with the kit's object. The
// runner also stands in for what the client provides to the kit (see stubs/README.md).
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The client's language helper, as far as the kit reads it.
class TranslateHelperStub : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)
public:
    using QObject::QObject;
    QString current() const { return m_current; }
    void setCurrent(const QString &current)
    {
        if (m_current == current)
            return;
        m_current = current;
        emit currentChanged();
    }
signals:
    void currentChanged();

private:
    QString m_current = QStringLiteral("en_US");
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto *host = new QObject(engine);
        host->setObjectName(QStringLiteral("hostTesNetwork"));
        engine->rootContext()->setContextProperty(QStringLiteral("TesNetwork"), host);
        engine->rootContext()->setContextProperty(QStringLiteral("TranslateHelper"), new TranslateHelperStub(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tessella, Setup)

#include "tst_tessella_qml.moc"
