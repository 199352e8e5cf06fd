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
#include <QRegularExpression>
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
        // "digest": the name is "=" and the id's SHA-256 in hex.
        QTest::newRow("serial number") << "0792181A2BDD" << "0792181A2BDD_icon.png";
        QTest::newRow("parent folder") << "../../ETC/PASSWD" << "%2E%2E%2F%2E%2E%2FETC%2FPASSWD_icon.png";
        QTest::newRow("parent folder, lower case") << "../../etc/passwd" << "digest";
        QTest::newRow("dots only") << ".." << "%2E%2E_icon.png";
        QTest::newRow("NUL") << QString::fromUtf8("A\0B", 3) << "A%00B_icon.png";
        QTest::newRow("escape lookalike") << "A%2FB" << "A%252FB_icon.png";
        QTest::newRow("blank and unicode") << "U 盘" << "U%20%E7%9B%98_icon.png";
        QTest::newRow("empty") << "" << "_icon.png";
        QTest::newRow("246 bytes encoded") << QString(82, QLatin1Char('/')) << QString(QStringLiteral("%2F")).repeated(82) + "_icon.png";
        QTest::newRow("85 punctuation bytes") << QString(85, QLatin1Char('/')) << "digest";
        QTest::newRow("42 three-byte characters") << QString(42, QChar(0x76D8)) << "digest";
        QTest::newRow("127 two-byte characters") << QString(127, QChar(0xE9)) << "digest";
    }
    void fileNamesStayInTheFolder()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, expected);
        const QString name = DeviceIconFile::fileName(deviceId);
        if (expected == QLatin1String("digest")) {
            QVERIFY2(QRegularExpression(QStringLiteral("^=[0-9a-f]{64}_icon\\.png$")).match(name).hasMatch(), qPrintable(name));
            QCOMPARE(DeviceIconFile::fileName(deviceId), name); // the same id, the same name
        } else {
            QCOMPARE(name, expected);
        }
        QVERIFY(name.toUtf8().size() <= 255);
        const QString folder = QStringLiteral("/data/device_icons/");
        const QString path = DeviceIconFile::path(folder, deviceId);
        QCOMPARE(QFileInfo(path).absolutePath() + QLatin1Char('/'), folder);
        QCOMPARE(QDir::cleanPath(path), path);
    }

    // Ids that differ get names that differ even on a disk that ignores case.
    void namesDifferWithCase()
    {
        const QStringList ids = {"ABC", "abc", "AbC", "aBc", "%41BC", "=", QString(85, QLatin1Char('/')),
                                 QString(86, QLatin1Char('/')), ""};
        QSet<QString> folded;
        for (const QString &id : ids)
            folded.insert(DeviceIconFile::fileName(id).toCaseFolded());
        QCOMPARE(folded.size(), ids.size());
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
        const QString file = store->iconFolder() + QStringLiteral("GONE_icon.png");
        QImage(4, 4, QImage::Format_ARGB32).save(file);
        store->saveIconPath(QStringLiteral("GONE"), file);
        QCOMPARE(store->getIconPath(QStringLiteral("GONE")), file);
        QFile::remove(file);
        QCOMPARE(store->getIconPath(QStringLiteral("GONE")), QString());
        QCOMPARE(rows(QStringLiteral("GONE")), 0);

        // Mounted again: rendered from the volume and stored under the encoded name.
        QTemporaryDir volume;
        CClient client;
        client.getDeviceIconPath(QStringLiteral("GONE"), volume.path());
        QCOMPARE(client.strIconPath(), file);
        const QImage icon(file);
        QCOMPARE(icon.size(), QSize(240, 240));
        QCOMPARE(rows(QStringLiteral("GONE")), 1);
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
