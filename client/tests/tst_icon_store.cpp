// Device icons: file names that stay inside the icons folder, the store's repairs, and how
// CClient resolves a device's icon (stored, rendered from the mounted volume, default).
#include "CClient.h"
#include "component/DefaultDeviceIcon.h"
#include "component/DeviceIconFile.h"
#include "component/IconDatabaseManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

int rows(const QString &deviceId)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("icon_db_singleton")));
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM device_icons WHERE device_id = ?"));
    query.addBindValue(deviceId);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class TestIconStore : public QObject
{
    Q_OBJECT
private slots:
    void fileNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("serial number") << "0792181A2BDD" << "0792181A2BDD_icon.png";
        QTest::newRow("parent folder") << "../../etc/passwd" << "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd_icon.png";
        QTest::newRow("dots only") << ".." << "%2E%2E_icon.png";
        QTest::newRow("NUL") << QString::fromUtf8("a\0b", 3) << "a%00b_icon.png";
        QTest::newRow("escape lookalike") << "a%2Fb" << "a%252Fb_icon.png";
        QTest::newRow("blank and unicode") << "U 盘" << "U%20%E7%9B%98_icon.png";
        QTest::newRow("empty") << "" << "_icon.png";
    }
    void fileNamesStayInTheFolder()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, expected);
        QCOMPARE(DeviceIconFile::fileName(deviceId), expected);
        const QString folder = QStringLiteral("/data/device_icons/");
        const QString path = DeviceIconFile::path(folder, deviceId);
        QCOMPARE(QFileInfo(path).absolutePath() + QLatin1Char('/'), folder);
        QCOMPARE(QDir::cleanPath(path), path);
    }

    void storeOpensItsFiles()
    {
        IconDatabaseManager *store = IconDatabaseManager::instance();
        QCOMPARE(store, IconDatabaseManager::instance());
        QCOMPARE(store->iconFolder(), dataFolder() + QStringLiteral("/device_icons/"));
        QVERIFY(QFileInfo(store->iconFolder()).isDir());
        QVERIFY(QFileInfo::exists(dataFolder() + QStringLiteral("/icon_storage.db")));
        QCOMPARE(store->getIconPath(QStringLiteral("unknown")), QString());
    }

    void rowWithoutFileIsRemovedAndRenderedAgain()
    {
        IconDatabaseManager *store = IconDatabaseManager::instance();
        const QString file = store->iconFolder() + QStringLiteral("gone_icon.png");
        QImage(4, 4, QImage::Format_ARGB32).save(file);
        store->saveIconPath(QStringLiteral("gone"), file);
        QCOMPARE(store->getIconPath(QStringLiteral("gone")), file);
        QFile::remove(file);
        QCOMPARE(store->getIconPath(QStringLiteral("gone")), QString());
        QCOMPARE(rows(QStringLiteral("gone")), 0);

        // Mounted again: rendered from the volume and stored under the encoded name.
        QTemporaryDir volume;
        CClient client;
        client.getDeviceIconPath(QStringLiteral("gone"), volume.path());
        QCOMPARE(client.strIconPath(), file);
        const QImage icon(file);
        QCOMPARE(icon.size(), QSize(240, 240));
        QCOMPARE(rows(QStringLiteral("gone")), 1);
    }

    // Made once, never blank: where the system has no disk icon (as here) the client's own
    // disk picture; an existing icon stays as it is.
    void defaultIcon()
    {
        const QString file = dataFolder() + QStringLiteral("/device_icons/default_device_icon.png");
        QFile::remove(file);
        DefaultDeviceIcon::ensure(dataFolder());
        const QImage image(file);
        QCOMPARE(image.size(), QSize(240, 240));
        QVERIFY(image.pixelColor(120, 120).alpha() > 0);
        QImage mine(4, 4, QImage::Format_ARGB32);
        mine.fill(Qt::red);
        QVERIFY(mine.save(file));
        DefaultDeviceIcon::ensure(dataFolder());
        QCOMPARE(QImage(file).size(), QSize(4, 4));
    }

    void resolution()
    {
        CClient client;
        QSignalSpy changed(&client, &CClient::strIconPathChanged);
        const QString defaultIcon = dataFolder() + QStringLiteral("/device_icons/default_device_icon.png");

        // No icon stored and no mount path: the default icon, even when that file is missing.
        client.getDeviceIconPath(QStringLiteral("AA0011"), QString());
        QCOMPARE(client.strIconPath(), defaultIcon);
        client.getDeviceIconPath(QStringLiteral("AA0011"), QString());
        QCOMPARE(changed.count(), 2);

        // A hostile id renders inside the icons folder.
        QTemporaryDir volume;
        client.getDeviceIconPath(QStringLiteral("../../escape"), volume.path());
        QCOMPARE(QFileInfo(client.strIconPath()).absolutePath() + QLatin1Char('/'),
                 IconDatabaseManager::instance()->iconFolder());
        QVERIFY(!QFileInfo::exists(dataFolder() + QStringLiteral("/escape_icon.png")));

        // Stored icons win over the volume and are never refreshed while their file exists.
        const QString stored = client.strIconPath();
        client.getDeviceIconPath(QStringLiteral("../../escape"), QStringLiteral("/elsewhere"));
        QCOMPARE(client.strIconPath(), stored);

        // The same id shares one row; a later rendering replaces it.
        IconDatabaseManager::instance()->saveIconPath(QStringLiteral("../../escape"), defaultIcon + "x");
        QCOMPARE(rows(QStringLiteral("../../escape")), 1);
        client.getDeviceIconPath(QStringLiteral("../../escape"), volume.path());
        QCOMPARE(client.strIconPath(), stored);
        QCOMPARE(rows(QStringLiteral("../../escape")), 1);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("BrindlemoorTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zavclient);
    TestIconStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_icon_store.moc"
