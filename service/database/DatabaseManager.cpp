/*
 * Keeps the volume settings and the preferences in two SQLite tables behind one named Qt
 * connection. initDatabase() has to succeed first: it opens the file and creates the tables, and
 * while the connection is closed the save methods report failure and the load methods return an
 * empty map. Saving binds values to fixed SQL text; loading turns the row found into a map through
 * the column lists below. Each operation takes m_mutex before it touches the connection and holds
 * it until its queries are gone.
 */
#include "DatabaseManager.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Static because the guarded connection is found by name and so shared by all managers. It is not
// recursive: a method that holds it must not call another that locks it.
QMutex DatabaseManager::m_mutex;

namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a file
// made earlier.
const char kCreateDeviceTable[] =
    "CREATE TABLE IF NOT EXISTS device_configure (device_id TEXT PRIMARY KEY,save_last_visit "
    "INTEGER,enable_spotlight INTEGER,read_only_install INTEGER,auto_install INTEGER DEFAULT "
    "1,has_saved_config INTEGER)";

const char kCreatePreferenceTable[] =
    "CREATE TABLE IF NOT EXISTS preference_configure (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "auto_check_update INTEGER, collect_analyse_data INTEGER, notify_all_time INTEGER, "
    "notify_success_install INTEGER, notify_failure_install INTEGER, install_strategy INTEGER, "
    "hibernated_action INTEGER, report_format INTEGER)";

// REPLACE deletes a row with the same device_id and inserts a new one, so a column left out here
// would fall back to its default or NULL on every save.
const char kReplaceDevice[] =
    "REPLACE INTO device_configure (device_id, save_last_visit, enable_spotlight, "
    "read_only_install, auto_install,has_saved_config) VALUES (:id, :save, :spotlight, "
    ":readonly, :autoinstall, :savedconfig)";

const char kSelectDevice[] = "SELECT * FROM device_configure WHERE device_id = :id";

const char kSelectPreferences[] = "SELECT * FROM preference_configure WHERE id = 1";

const char kPreferenceRowExists[] = "SELECT id FROM preference_configure WHERE id = 1";

const char kUpdatePreferences[] =
    "UPDATE preference_configure SET auto_check_update = :auto, collect_analyse_data = "
    ":collect, notify_all_time = :notify_all, notify_success_install = :notify_success, "
    "notify_failure_install = :notify_failure, install_strategy = :install, hibernated_action = "
    ":action, report_format = :format WHERE id = 1";

// The id is given as 1 although the column can number itself, because the other preference
// statements look for that row only. The placeholders have the same names as in the update, so one
// set of binds serves both.
const char kInsertPreferences[] =
    "INSERT INTO preference_configure (id, auto_check_update, collect_analyse_data, "
    "notify_all_time, notify_success_install, notify_failure_install, install_strategy, "
    "hibernated_action, report_format) VALUES (1, :auto, :collect, :notify_all, "
    ":notify_success, :notify_failure, :install, :action, :format)";

// Column and map key of each volume setting, in row order.
const struct {
    const char *column;
    const char *key;
} kDeviceColumns[] = {
    {"save_last_visit", "saveLastVisit"},     {"enable_spotlight", "enableSpotlight"},
    {"read_only_install", "readOnlyInstall"}, {"auto_install", "autoInstall"},
    {"has_saved_config", "hasSavedConfigue"},
};

// A column name that is not in the result gives an invalid QVariant, which loads as 0, so a
// misspelt name here does not make the load fail.
const struct {
    const char *column;
    const char *key;
} kPreferenceColumns[] = {
    {"auto_check_update", "autoCheckUpdate"},
    {"collect_analyse_data", "collectData"},
    {"notify_all_time", "notifyAllTime"},
    {"notify_success_install", "notifySuccessInstall"},
    {"notify_failure_install", "notifyFailureInstall"},
    {"install_strategy", "installStrategy"},
    {"hibernated_action", "hibernatedAction"},
    {"report_format", "reportFormat"},
};

// Qt binds a null QString as SQL NULL, which never equals a key and makes each REPLACE add a
// row; an id without text is stored as empty text instead.
QVariant deviceKey(const QString &deviceId)
{
    return deviceId.isNull() ? QString("") : deviceId;
}

// Why a statement failed, also when it never reached the driver.
QString failureText(const QSqlDatabase &db, const QSqlQuery &query)
{
    return db.isOpen() ? query.lastError().text() : QStringLiteral("database is not open");
}

// SQLite would create a missing file with the umask's mode; the settings belong to root alone,
// so the file is made first, owner-only. SQLite gives its journal the same mode.
bool createOwnerOnly(const QString &path, QString *error)
{
    if (QFile::exists(path))
        return true;
    // O_EXCL makes the open fail if the file appeared after the check above; EEXIST then counts as
    // success, because the file is there, and its mode stays untouched.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0 && errno != EEXIST) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

} // namespace

DatabaseManager *DatabaseManager::instance()
{
    // A mutex of its own, since the constructor locks m_mutex and would deadlock if this method
    // already held it.
    static QMutex creationMutex;
    static DatabaseManager *manager = nullptr;
    QMutexLocker locker(&creationMutex);
    if (!manager)
        manager = new DatabaseManager;
    return manager;
}

DatabaseManager::DatabaseManager(QObject *parent) : QObject(parent)
{
    QMutexLocker locker(&m_mutex);
    // Adding a connection under a name in use would replace the old one, so an existing one is
    // picked up; false keeps Qt from opening it here.
    if (QSqlDatabase::contains(kConnectionName))
        m_db = QSqlDatabase::database(kConnectionName, false);
    else
        m_db = QSqlDatabase::addDatabase("QSQLITE", kConnectionName);
}

DatabaseManager::~DatabaseManager()
{
    QMutexLocker locker(&m_mutex);
    if (m_db.isOpen())
        m_db.close();
    // Drop our handle first, or Qt reports the connection as still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
}

bool DatabaseManager::initDatabase(const QString &dir)
{
    const QString path = dir + "/" + kFileName;
    QMutexLocker locker(&m_mutex);

    // If a table could not be created, the connection stays open; a later call then skips this
    // block, ignores its dir and only repeats the create statements.
    if (!m_db.isOpen()) {
        QString error;
        if (!createOwnerOnly(path, &error)) {
            qInfo() << "Failed to open database:" << error;
            return false;
        }
        m_db.setDatabaseName(path);
        if (!m_db.open()) {
            qInfo() << "Failed to open database:" << m_db.lastError().text();
            return false;
        }
        qInfo() << "Open database:" << path;
    }

    QSqlQuery query(m_db);
    if (!query.exec(kCreateDeviceTable)) {
        qInfo() << "Create device_configure failed:" << query.lastError().text();
        return false;
    }
    if (!query.exec(kCreatePreferenceTable)) {
        qInfo() << "Create preference_configure failed:" << query.lastError().text();
        return false;
    }
    return true;
}

bool DatabaseManager::saveSettings(const QString &deviceId, bool saveLastVisit,
                                   bool enableSpotlight, bool readOnlyInstall, bool autoInstall,
                                   bool hasSavedConfig)
{
    QMutexLocker locker(&m_mutex);
    // Declared after the locker, so it is destroyed before the mutex is released. It exists even
    // when the database is closed because failureText() needs it below.
    QSqlQuery query(m_db);
    // Values are bound, never spliced into the text: the device id comes from the disk.
    bool ok = m_db.isOpen() && query.prepare(kReplaceDevice);
    if (ok) {
        query.bindValue(":id", deviceKey(deviceId));
        query.bindValue(":save", int(saveLastVisit));
        query.bindValue(":spotlight", int(enableSpotlight));
        query.bindValue(":readonly", int(readOnlyInstall));
        query.bindValue(":autoinstall", int(autoInstall));
        query.bindValue(":savedconfig", int(hasSavedConfig));
        ok = query.exec();
    }
    if (!ok)
        qInfo() << "Save device settings failed:" << failureText(m_db, query);
    return ok;
}

QVariantMap DatabaseManager::loadSettings(const QString &deviceId)
{
    QMutexLocker locker(&m_mutex);
    QVariantMap settings;
    if (!m_db.isOpen())
        return settings;
    QSqlQuery query(m_db);
    if (!query.prepare(kSelectDevice))
        return settings;
    query.bindValue(":id", deviceKey(deviceId));
    if (!query.exec() || !query.next())
        return settings;
    // Columns are fetched by name, so their order in SELECT * does not matter. NULL becomes false.
    for (const auto &c : kDeviceColumns)
        settings.insert(c.key, query.value(c.column).toBool());
    return settings;
}

QVariantMap DatabaseManager::loadPreferenceSettings()
{
    QMutexLocker locker(&m_mutex);
    QVariantMap preferences;
    if (!m_db.isOpen())
        return preferences;
    QSqlQuery query(m_db);
    // No row yet, as after initDatabase() on a new file, gives the empty map, so the caller can
    // tell unsaved preferences from saved zeros.
    if (!query.exec(kSelectPreferences) || !query.next())
        return preferences;
    for (const auto &c : kPreferenceColumns)
        preferences.insert(c.key, query.value(c.column).toInt());
    return preferences;
}

bool DatabaseManager::savePreferenceSettings(bool autoCheckUpdate, bool collectData,
                                             bool notifyAllTime, bool notifySuccessInstall,
                                             bool notifyFailureInstall, int installStrategy,
                                             int hibernatedAction, int reportFormat)
{
    QMutexLocker locker(&m_mutex);
    QSqlQuery query(m_db);
    bool ok = m_db.isOpen();
    if (ok) {
        QSqlQuery check(m_db);
        // A failed check counts as no row. If row 1 is there after all, the insert breaks the
        // primary key and the save returns false instead of adding a second row.
        const bool rowExists = check.exec(kPreferenceRowExists) && check.next();
        check.finish();
        ok = query.prepare(rowExists ? kUpdatePreferences : kInsertPreferences);
    }
    if (ok) {
        query.bindValue(":auto", int(autoCheckUpdate));
        query.bindValue(":collect", int(collectData));
        query.bindValue(":notify_all", int(notifyAllTime));
        query.bindValue(":notify_success", int(notifySuccessInstall));
        query.bindValue(":notify_failure", int(notifyFailureInstall));
        query.bindValue(":install", installStrategy);
        query.bindValue(":action", hibernatedAction);
        query.bindValue(":format", reportFormat);
        ok = query.exec();
    }
    if (!ok)
        qInfo() << "Save preference settings failed:" << failureText(m_db, query);
    return ok;
}
