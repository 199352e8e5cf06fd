#pragma once

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The device-icon store: "icon_storage.db" in the client data folder maps each device id to the
// PNG rendered from its mounted volume's system icon, kept in the folder "device_icons".
class IconDatabaseManager : public QObject
{
    Q_OBJECT
public:
    // The one store, created (database opened, icon folder made) on the first call.
    static IconDatabaseManager *instance();

    // The stored icon file of the device; empty when there is none. A row whose file is gone is
    // removed.
    QString getIconPath(const QString &deviceId);

    // Records the device's icon file; when that fails the file is deleted, so no icon file
    // exists without its row.
    void saveIconPath(const QString &deviceId, const QString &filePath);

    // "<client data folder>/device_icons/", with the trailing separator.
    QString iconFolder() const { return m_iconFolder; }

    ~IconDatabaseManager() override;

private:
    IconDatabaseManager();
    void initializeDatabase(const QString &dataFolder);
    void ensureStorageDirectory(const QString &dataFolder);

    static QMutex m_mutex;
    QSqlDatabase m_db;
    QString m_iconFolder;
};
