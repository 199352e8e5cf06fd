// The client as a process under a display: what start-up leaves in the data folder, the single
// instance per user, and a stale instance name after a crash.
#include "ClientProcess.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>

class ClientStartupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};
    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString sysroot() const { return m_root.path() + QStringLiteral("/mac"); }
    QProcessEnvironment env() const { return ClientProcess::environment(home(), sysroot()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // A simulated Mac without a service: the client keeps trying to connect.
        QVERIFY(QDir().mkpath(sysroot() + QStringLiteral("/tmp")));
    }

    void startUp()
    {
        ClientProcess client(QStringLiteral(BM_CLIENT_BIN), env());
        QVERIFY2(client.waitForOutput(QStringLiteral("trace: first frame")), qPrintable(client.output()));
        QVERIFY(client.output().contains(QLatin1String("trace: strAppName = Brindlemoor NTFS")));
        QCOMPARE(client.output().count(QLatin1String("Scene graph: ")), 1);
        QVERIFY(client.waitForOutput(QStringLiteral("[Warning]")));
        QVERIFY(client.output().contains(QLatin1String("Connected to local service Error:")));

        const QString data = home() + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS");
        QFile log(data + QStringLiteral("/clientui/log/clientui.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("[AppName] \"clientui\""));

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(data + QStringLiteral("/clientui/message.db"));
            QVERIFY(db.open());
            QVERIFY(db.tables().contains(QStringLiteral("apply_history_table")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));

        const QImage icon(data + QStringLiteral("/device_icons/default_device_icon.png"));
        QCOMPARE(icon.size(), QSize(240, 240));
        QVERIFY(icon.hasAlphaChannel());

        // A second client of the same user ends with 1 without contacting the service.
        ClientProcess second(QStringLiteral(BM_CLIENT_BIN), env());
        QVERIFY(second.waitForExit());
        QCOMPARE(second.process().exitCode(), 1);
        QVERIFY(!second.output().contains(QLatin1String("Connected to local service")));
        QVERIFY(!second.output().contains(QLatin1String("runConnetService")));

        // The first one crashes and leaves its instance name behind; the next start takes it over.
        // A damaged default icon it finds stays as it is.
        ::kill(pid_t(client.process().processId()), SIGKILL);
        QVERIFY(client.waitForExit());
        QFile damaged(data + QStringLiteral("/device_icons/default_device_icon.png"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        ClientProcess third(QStringLiteral(BM_CLIENT_BIN), env());
        QVERIFY2(third.waitForOutput(QStringLiteral("Connected to local service Error:")),
                 qPrintable(third.output()));
        QCOMPARE(third.process().state(), QProcess::Running);
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), QByteArray("not a picture"));
    }
};

QTEST_GUILESS_MAIN(ClientStartupTest)
#include "tst_client_startup.moc"
