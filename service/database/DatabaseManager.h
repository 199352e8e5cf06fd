#pragma once

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The service's settings store: per-volume settings (table device_configure, keyed by device id)
// and the global preferences (table preference_configure, one row with id 1), in one SQLite file.
//
// One connection serves the process; every operation holds m_mutex, so the manager may be used
// from any thread. The service itself reaches it through instance().
class DatabaseManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kFileName = "brindlemoor_ntfs_configure.db";
    static constexpr const char *kConnectionName = "tallowmere_ntfs_configure_conn";

    // The process-wide manager, created without a parent on first use and never destroyed.
    static DatabaseManager *instance();

    // Prefer instance(); a separate manager shares the one named connection and closes it when
    // destroyed, so only one manager may be alive at a time.
    explicit DatabaseManager(QObject *parent = nullptr);
    ~DatabaseManager() override;

    // Opens (creating it, readable by the owner only, when missing) dir + "/" + kFileName and
    // creates both tables. A connection that is already open is kept.
    bool initDatabase(const QString &dir);

    // Inserts or replaces the device's row. False, after logging why, when nothing was stored.
    bool saveSettings(const QString &deviceId, bool saveLastVisit, bool enableSpotlight,
                      bool readOnlyInstall, bool autoInstall, bool hasSavedConfig);

    // saveLastVisit, enableSpotlight, readOnlyInstall, autoInstall, hasSavedConfigue (bool), or
    // an empty map when the device has no row or the query fails.
    QVariantMap loadSettings(const QString &deviceId);

    // autoCheckUpdate, collectData, notifyAllTime, notifySuccessInstall, notifyFailureInstall,
    // installStrategy, hibernatedAction, reportFormat (int each), or an empty map without a row.
    QVariantMap loadPreferenceSettings();

    // Writes the row with id 1, updating it when present. False, after logging why, on failure.
    bool savePreferenceSettings(bool autoCheckUpdate, bool collectData, bool notifyAllTime,
                                bool notifySuccessInstall, bool notifyFailureInstall,
                                int installStrategy, int hibernatedAction, int reportFormat);

private:
    // Guards the named connection, which Qt's SQL classes do not make thread-safe.
    static QMutex m_mutex;
    QSqlDatabase m_db;
};
