// The device-icon store.
#include "IconDatabaseManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
// Keeps one SQLite table that maps device ids to icon file paths, and the folder those files go
// in. instance() builds the store once, opening the database and then making the folder;
// afterwards getIconPath() and saveIconPath() each run under the shared mutex. That mutex is not
// recursive and instance() holds it during construction, so the constructor and its helpers must
// not call instance() or those two methods.
const QString kConnection = QStringLiteral("icon_db_singleton");
}

QMutex IconDatabaseManager::m_mutex;

IconDatabaseManager *IconDatabaseManager::instance()
{
    QMutexLocker lock(&m_mutex);
    // Never deleted: the database stays open until the process ends.
    static IconDatabaseManager *manager = nullptr;
    if (!manager)
        manager = new IconDatabaseManager();
    return manager;
}

IconDatabaseManager::IconDatabaseManager()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    initializeDatabase(dataFolder);
    ensureStorageDirectory(dataFolder);
}

IconDatabaseManager::~IconDatabaseManager()
{
    QMutexLocker lock(&m_mutex);
    if (m_db.isOpen())
        m_db.close();
    // removeDatabase() expects no live handle on the connection, so the member is replaced by an
    // empty one first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
}

void IconDatabaseManager::initializeDatabase(const QString &dataFolder)
{
    // The data folder may not exist yet on a first start.
    QDir().mkpath(dataFolder);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    m_db.setDatabaseName(dataFolder + QStringLiteral("/icon_storage.db"));
    if (!m_db.open()) {
        qCritical() << "Database open failed:" << m_db.lastError().text();
        // The store object still exists after this: lookups then return an empty path and each
        // save deletes its icon file.
        return;
    }
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // The primary key is what lets INSERT OR REPLACE in saveIconPath() keep a single row per
    // device.
    query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS device_icons (device_id TEXT PRIMARY "
                              "KEY,file_path TEXT NOT NULL)"));
}

void IconDatabaseManager::ensureStorageDirectory(const QString &dataFolder)
{
    // Set before the folder is made, so iconFolder() returns the path even when mkpath() fails.
    m_iconFolder = dataFolder + QStringLiteral("/device_icons/");
    if (!QDir().mkpath(m_iconFolder))
        qCritical() << "Failed to create icon storage directory:" << m_iconFolder;
}

QString IconDatabaseManager::getIconPath(const QString &deviceId)
{
    QMutexLocker lock(&m_mutex);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT file_path FROM device_icons WHERE device_id = ?"));
    query.addBindValue(deviceId);
    // A failed query and an unknown device look the same to the caller: an empty path.
    if (!query.exec() || !query.next())
        return QString();
    const QString path = query.value(0).toString();
    if (QFileInfo::exists(path))
        return path;
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("DELETE FROM device_icons WHERE device_id = ?"));
    remove.addBindValue(deviceId);
    remove.exec();
    return QString();
}

void IconDatabaseManager::saveIconPath(const QString &deviceId, const QString &filePath)
{
    QMutexLocker lock(&m_mutex);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO device_icons (device_id, file_path) VALUES (?, ?)"));
    query.addBindValue(deviceId);
    query.addBindValue(filePath);
    if (!query.exec()) {
        qWarning() << "Save icon failed:" << query.lastError().text();
        QFile::remove(filePath);
    }
}
