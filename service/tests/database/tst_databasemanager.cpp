/*
 * Tests DatabaseManager against real SQLite files in temporary directories. Values are saved and
 * loaded through the manager, and where the stored rows themselves matter, sqlRow() reads them
 * over a separate connection. volumeMap() and kPreferences give the maps that loading should
 * return, and savePreferences() turns such a map back into arguments. Except for the last test,
 * which asks for the process-wide instance, each test makes managers of its own on a fresh
 * directory.
 */
#include "DatabaseManager.h"
#include "Unprivileged.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Has to match the file name the manager uses; otherwise sqlRow() would open, and so create, a
// different database.
QString dbFile(const QString &dir)
{
    return dir + "/brindlemoor_ntfs_configure.db";
}

// Runs one statement on a connection of its own and returns the first row, so the tests see the
// file itself rather than what the manager reports.
QVariantList sqlRow(const QString &file, const QString &sql)
{
    // Qt keeps connections in a process-wide list by name, and adding a name twice replaces the
    // earlier connection. A fresh UUID cannot clash with the manager's own.
    const QString name = QUuid::createUuid().toString();
    QVariantList values;
    {
        // The database handle and the query must be gone before removeDatabase(), or Qt warns that
        // the connection is still in use. That is why they live in a block of their own.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            // CREATE and UPDATE also go through here: they are executed but yield no row, so the
            // result is empty, as it is after an error.
            if (query.exec(sql) && query.next()) {
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i);
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return values;
}

// Takes the flags in the same order as saveSettings(), so one set of arguments serves for both the
// save and the expected result.
QVariantMap volumeMap(bool saveLastVisit, bool spotlight, bool readOnly, bool autoInstall,
                      bool saved)
{
    return {{"saveLastVisit", saveLastVisit},
            {"enableSpotlight", spotlight},
            {"readOnlyInstall", readOnly},
            {"autoInstall", autoInstall},
            {"hasSavedConfigue", saved}};
}

// The switches are stored as 0 or 1 because loadPreferenceSettings() is compared with this map
// directly.
const QVariantMap kPreferences = {
    {"autoCheckUpdate", 1},     {"collectData", 0},         {"notifyAllTime", 1},
    {"notifySuccessInstall", 0}, {"notifyFailureInstall", 1}, {"installStrategy", 1},
    {"hibernatedAction", 3},    {"reportFormat", 0},
};

// The map's values are passed by position. A key missing from the map would become false or 0
// without any message.
bool savePreferences(DatabaseManager &db, const QVariantMap &p)
{
    return db.savePreferenceSettings(
        p["autoCheckUpdate"].toBool(), p["collectData"].toBool(), p["notifyAllTime"].toBool(),
        p["notifySuccessInstall"].toBool(), p["notifyFailureInstall"].toBool(),
        p["installStrategy"].toInt(), p["hibernatedAction"].toInt(), p["reportFormat"].toInt());
}

} // namespace

class TestDatabaseManager : public QObject
{
    Q_OBJECT
private slots:
    void deviceIdRoundTripsLiterally_data();
    void deviceIdRoundTripsLiterally();
    void saveReplacesWholeRow();
    void preferencesInsertThenUpdate();
    void preferenceTableWithExtraColumn();
    void survivesReopen();
    void fileIsOwnerOnlyAndPathKeepsDoubleSlash();
    void missingDirectoryFailsClearly();
    void unwritableDirectoryKeepsData();
    void concurrentSaves();
    // Creates the process-wide connection: keep it last.
    void instanceIsSingle();

private:
    // Not a slot, so Qt Test does not run it by itself; unwritableDirectoryKeepsData() calls it
    // once it is not root.
    void runUnwritableAsUnprivileged();
};

void TestDatabaseManager::deviceIdRoundTripsLiterally_data()
{
    QTest::addColumn<QString>("deviceId");
    QTest::newRow("usb serial") << "2088471D0CE3";
    // Pasted into a statement as text, this id would end the quoted value and start a second
    // statement.
    QTest::newRow("quotes and sql") << "x'); DROP TABLE device_configure; --";
    QTest::newRow("double quotes") << "Kingston \"DT\" 3.0_1";
    // Must be stored as plain text even though it looks like a named placeholder.
    QTest::newRow("colon like a bind name") << ":id";
    QTest::newRow("non-ascii") << QString::fromUtf8("移动硬盘_2");
    // In SQL, NULL equals nothing. If a null id were stored that way, a search with "=" would not
    // find the row again, and the second save could add another one.
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QString("");
}

void TestDatabaseManager::deviceIdRoundTripsLiterally()
{
    QFETCH(QString, deviceId);
    QTemporaryDir dir;
    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));

    // An id without a row gives an empty map, not a map of defaults.
    QVERIFY(db.loadSettings(deviceId).isEmpty());
    QVERIFY(db.saveSettings(deviceId, false, false, false, false, false));
    // The same id again, with other flags: this save has to change the row that the first one
    // made.
    QVERIFY(db.saveSettings(deviceId, true, false, true, false, true));
    QCOMPARE(db.loadSettings(deviceId), volumeMap(true, false, true, false, true));
    // An id built to match every row finds nothing.
    QVERIFY(db.loadSettings("' OR '1'='1").isEmpty());

    const QVariantList row =
        sqlRow(dbFile(dir.path()), "SELECT COUNT(*), MAX(device_id) FROM device_configure");
    // One row after two saves. It also shows that the table survived the id that contains DROP
    // TABLE.
    QCOMPARE(row.value(0).toInt(), 1);
    QCOMPARE(row.value(1).toString(), deviceId);
}

void TestDatabaseManager::saveReplacesWholeRow()
{
    QTemporaryDir dir;
    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));
    QVERIFY(db.saveSettings("DEV", true, true, true, true, true));
    // A second device that must stay as it is; it would reveal an update that is not limited to
    // one id.
    QVERIFY(db.saveSettings("OTHER", true, true, true, true, true));
    // All false, auto_install included: the column default must not come back.
    QVERIFY(db.saveSettings("DEV", false, false, false, false, false));

    QCOMPARE(db.loadSettings("DEV"), volumeMap(false, false, false, false, false));
    QCOMPARE(db.loadSettings("OTHER"), volumeMap(true, true, true, true, true));
    QVERIFY(db.loadSettings("NONE").isEmpty());
}

void TestDatabaseManager::preferencesInsertThenUpdate()
{
    QTemporaryDir dir;
    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));
    // Before the first save there is no row, and the caller gets an empty map.
    QVERIFY(db.loadPreferenceSettings().isEmpty());

    QVariantMap first = kPreferences;
    QVERIFY(savePreferences(db, first));
    QCOMPARE(db.loadPreferenceSettings(), first);

    QVariantMap second = kPreferences;
    second["autoCheckUpdate"] = 0;
    second["collectData"] = 1;
    second["hibernatedAction"] = 0;
    second["reportFormat"] = 1;
    QVERIFY(savePreferences(db, second));
    QCOMPARE(db.loadPreferenceSettings(), second);

    // Still a single row with id 1, so the second save updated it rather than adding or
    // re-creating one.
    QCOMPARE(sqlRow(dbFile(dir.path()), "SELECT COUNT(*), MIN(id) FROM preference_configure"),
             (QVariantList{1, 1}));
}

void TestDatabaseManager::preferenceTableWithExtraColumn()
{
    QTemporaryDir dir;
    const QString file = dbFile(dir.path());
    // Opening the missing file creates it, so the table with its extra column is there before the
    // manager first looks.
    sqlRow(file, "CREATE TABLE preference_configure (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "auto_check_update INTEGER, collect_analyse_data INTEGER, notify_all_time "
                 "INTEGER, notify_success_install INTEGER, notify_failure_install INTEGER, "
                 "install_strategy INTEGER, hibernated_action INTEGER, report_format INTEGER, "
                 "theme TEXT)");

    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));
    QVERIFY(savePreferences(db, kPreferences));
    // The insert leaves the unknown column unset.
    QCOMPARE(sqlRow(file, "SELECT theme IS NULL FROM preference_configure WHERE id = 1"),
             (QVariantList{1}));
    // Marks the row: a save that deleted and re-inserted it would lose "dark", while an update in
    // place keeps it.
    sqlRow(file, "UPDATE preference_configure SET theme = 'dark'");

    QVariantMap changed = kPreferences;
    changed["installStrategy"] = 0;
    QVERIFY(savePreferences(db, changed));
    QCOMPARE(db.loadPreferenceSettings(), changed);
    QCOMPARE(sqlRow(file, "SELECT theme FROM preference_configure"), (QVariantList{"dark"}));
}

void TestDatabaseManager::survivesReopen()
{
    QTemporaryDir dir;
    {
        // The inner block ends the first manager's life, so the values read below have to come
        // from the file.
        DatabaseManager db;
        QVERIFY(db.initDatabase(dir.path()));
        QVERIFY(db.saveSettings("DEV", true, false, false, true, true));
        QVERIFY(savePreferences(db, kPreferences));
    }
    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));
    QVERIFY(db.initDatabase(dir.path())); // a second call keeps the open connection
    QCOMPARE(db.loadSettings("DEV"), volumeMap(true, false, false, true, true));
    QCOMPARE(db.loadPreferenceSettings(), kPreferences);
}

void TestDatabaseManager::fileIsOwnerOnlyAndPathKeepsDoubleSlash()
{
    QTemporaryDir dir;
    DatabaseManager db;
    // The install directory ends in a slash; the doubled separator is harmless.
    const QString expected = dir.path() + "//brindlemoor_ntfs_configure.db";
    // Must be set before the call. It also makes the message compulsory: the test fails if this
    // exact text does not appear.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QString("Open database: \"%1\"").arg(expected)));
    QVERIFY(db.initDatabase(dir.path() + "/"));
    QVERIFY(db.saveSettings("DEV", true, true, true, true, true));

    struct stat st {};
    // Looks through the path with a single slash, which names the same file.
    QCOMPARE(::stat(QFile::encodeName(dbFile(dir.path())).constData(), &st), 0);
    // The mask removes the file type bits, leaving read and write for the owner and nothing for
    // group or others.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
}

void TestDatabaseManager::missingDirectoryFailsClearly()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/missing";
    DatabaseManager db;
    QTest::ignoreMessage(QtInfoMsg, "Failed to open database: \"No such file or directory\"");
    QVERIFY(!db.initDatabase(missing));
    // A failed start must not create the directory on its own.
    QVERIFY(!QFileInfo::exists(missing));

    // Without an open database, loading answers with empty maps and no expected message, while
    // saving returns false and reports the reason.
    QVERIFY(db.loadSettings("DEV").isEmpty());
    QVERIFY(db.loadPreferenceSettings().isEmpty());
    QTest::ignoreMessage(QtInfoMsg, "Save device settings failed: \"database is not open\"");
    QVERIFY(!db.saveSettings("DEV", true, true, true, true, true));
    QTest::ignoreMessage(QtInfoMsg, "Save preference settings failed: \"database is not open\"");
    QVERIFY(!savePreferences(db, kPreferences));
}

void TestDatabaseManager::unwritableDirectoryKeepsData()
{
    // As an ordinary user the checks run right here. The child started below takes this branch
    // too, so the test does not start itself again and again.
    if (::geteuid() != 0) {
        runUnwritableAsUnprivileged();
        return;
    }
    // Root writes anywhere: run this test function again as nobody.
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        QSKIP("setpriv is not installed");
    QProcess child;
    // The current directory may be closed to the nobody user.
    child.setWorkingDirectory(QDir::tempPath());
    // Puts the child's messages and errors into one text, shown when the child fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, nobodyArgs(QCoreApplication::applicationFilePath(),
                                    {QStringLiteral("unwritableDirectoryKeepsData")}));
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    if (child.exitCode() == 126 || child.exitCode() == 127) // setpriv could not start it
        QSKIP(qPrintable("the test program cannot run as nobody here: " + output.trimmed()));
    // The exit code means something only after a normal exit, so a crash is ruled out first. Qt
    // Test returns the number of failed tests, so 0 means none failed.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

void TestDatabaseManager::runUnwritableAsUnprivileged()
{
    QTemporaryDir dir;
    const QString file = dbFile(dir.path());
    const QFile::Permissions rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    {
        // Fills the database while it is still writable; the block closes it before the
        // permissions change.
        DatabaseManager db;
        QVERIFY(db.initDatabase(dir.path()));
        QVERIFY(db.saveSettings("DEV", true, false, true, false, true));
        QVERIFY(savePreferences(db, kPreferences));
    }
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    // The directory is closed to writing as well, so SQLite cannot create a journal file beside
    // the database.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        DatabaseManager db;
        // The result is not checked: opening may succeed or not, as long as saves fail and the old
        // values can still be read.
        db.initDatabase(dir.path());
        // Only the start of the message is fixed; the rest comes from the database.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Save device settings failed: "));
        QVERIFY(!db.saveSettings("DEV", false, false, false, false, false));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Save preference settings failed: "));
        QVERIFY(!db.savePreferenceSettings(false, false, false, false, false, 0, 0, 0));
        QCOMPARE(db.loadSettings("DEV"), volumeMap(true, false, true, false, true));
        QCOMPARE(db.loadPreferenceSettings(), kPreferences);
    }
    // No database yet, and none can be made.
    QTemporaryDir empty;
    QVERIFY(QFile::setPermissions(empty.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        DatabaseManager db;
        QTest::ignoreMessage(QtInfoMsg, "Failed to open database: \"Permission denied\"");
        QVERIFY(!db.initDatabase(empty.path()));
    }
    // Write permission has to come back so that QTemporaryDir can delete its contents.
    QVERIFY(QFile::setPermissions(empty.path(), rwx));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(dir.path(), rwx));
}

void TestDatabaseManager::concurrentSaves()
{
    QTemporaryDir dir;
    DatabaseManager db;
    QVERIFY(db.initDatabase(dir.path()));

    constexpr int kPerThread = 200;
    // Atomic because both threads count into it.
    std::atomic<int> failures{0};
    auto saver = [&](const QString &prefix, bool withPreferences) {
        // prefix and withPreferences are copied because they are parameters of saver, which has
        // returned by the time the thread runs. db and failures are shared by reference and
        // outlive both threads.
        return QThread::create([&, prefix, withPreferences] {
            for (int i = 0; i < kPerThread; ++i) {
                // The numbers turn into flags: i = 4 gives false for i % 2 and true for i % 3. The
                // check after the threads end computes them the same way.
                if (!db.saveSettings(prefix + QString::number(i), i % 2, true, false, i % 3, true))
                    ++failures;
                // Only thread B saves preferences and it passes i as the install strategy, so the
                // last value is known although the threads overlap.
                if (withPreferences && !db.savePreferenceSettings(i % 2, true, false, true, false, i, 1, 0))
                    ++failures;
                if (db.loadSettings(prefix + QString::number(i)).isEmpty())
                    ++failures;
            }
        });
    };
    // Declared after db, so the thread objects are destroyed before it.
    std::unique_ptr<QThread> a(saver("A", false));
    std::unique_ptr<QThread> b(saver("B", true));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));

    QCOMPARE(failures.load(), 0);
    for (const QString prefix : {"A", "B"}) {
        for (int i = 0; i < kPerThread; ++i)
            QCOMPARE(db.loadSettings(prefix + QString::number(i)),
                     volumeMap(i % 2, true, false, i % 3, true));
    }
    // The last round of B has i = 199.
    QCOMPARE(db.loadPreferenceSettings().value("installStrategy").toInt(), kPerThread - 1);
}

void TestDatabaseManager::instanceIsSingle()
{
    DatabaseManager *seen[4] = {};
    std::unique_ptr<QThread> threads[4];
    for (int i = 0; i < 4; ++i) {
        // i is copied, since the loop variable moves on, and each thread writes only its own
        // element, so no lock is needed.
        threads[i].reset(QThread::create([&seen, i] { seen[i] = DatabaseManager::instance(); }));
        threads[i]->start();
    }
    // The elements may be read only after the threads that write them have ended.
    for (auto &t : threads)
        QVERIFY(t->wait(10000));
    // Without this check, four null pointers would count as equal.
    QVERIFY(seen[0]);
    for (DatabaseManager *m : seen)
        QCOMPARE(m, seen[0]);
    // The main thread gets the same object as the four others.
    QCOMPARE(DatabaseManager::instance(), seen[0]);
}

QTEST_GUILESS_MAIN(TestDatabaseManager)
#include "tst_databasemanager.moc"
