// The display name from the client's configuration: the shipped one, and one warning for each
// way a configuration can lack it.
#include "common/AppConfig.h"

#include <QTemporaryDir>
#include <QtTest>

class AppConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void shipped()
    {
        // Registers the client's compiled-in resources before readAppName() is called without a
        // path.
        Q_INIT_RESOURCE(zavclient);
        QCOMPARE(AppConfig::readAppName(), QStringLiteral("Brindlemoor NTFS"));
    }

    void lacking_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        // Empty content stands for no file at all: lacking() then skips the writing and hands over
        // a path that does not exist.
        QTest::newRow("missing") << QByteArray() << "^Unable to open the configuration file: ";
        QTest::newRow("not JSON") << QByteArray("appName: x") << "^Failed to parse the configuration file$";
        QTest::newRow("an array") << QByteArray("[\"appName\"]") << "^Failed to parse the configuration file$";
        QTest::newRow("a number") << QByteArray("{\"appName\": 7}")
                                  << "^No valid appName field was found in the configuration file$";
        QTest::newRow("no key") << QByteArray("{\"name\": \"x\"}")
                                << "^No valid appName field was found in the configuration file$";
    }

    void lacking()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.json"));
        if (!content.isEmpty()) {
            // The file lives only in this block, so it is flushed and closed before readAppName()
            // opens the same path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Has to precede the call that warns. Qt Test also fails the row when no message matches
        // the pattern, so this line is the check that the warning appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QCOMPARE(AppConfig::readAppName(path), QString());
    }
};

QTEST_GUILESS_MAIN(AppConfigTest)
#include "tst_appconfig.moc"
