#pragma once

#include "DeviceIdTable.h"
#include "SingleInstanceLock.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class DatabaseManager;
class DiskWatcher;
class ZAVPeerSocket;
class QNetworkAccessManager;
class QThread;
class QTimer;
class ZAVLocalService;

// The service: holds every service-wide value and the objects that do the work, and runs the
// start-up sequence when started with "start".
class ntfsservice : public QObject
{
    Q_OBJECT
public:
    explicit ntfsservice(QObject *parent = nullptr);
    ~ntfsservice() override;

    // The command-line rule: no argument ends the process with status 0, "start" starts the
    // service, anything else leaves it idle. Returns 0.
    int Run(int argc, char **argv);

    // The start-up sequence; ends the process with exit status 1 when it may not run.
    void runStart();

    // Sends a record to the client with this socket descriptor, or to all with -1, when the
    // socket server exists.
    void SendUiMsg(void *data, int size, qint64 descriptor);

    // Sends the device list to all clients when devices are known.
    void HaldInitDiskNtfsMsg();

    // Mounts the device through the NTFS kernel extension on a new mount point under /Volumes
    // named after the volume. mountFlags 1 mounts read-only. False with errno telling why.
    bool mountNtfs(const QString &devicePath, const QString &volumeName, int mountFlags,
                   bool spotlight, bool saveAccessTime, bool force);
    // Mounts (mount true) or unmounts the device through diskutil and broadcasts the result.
    bool unmountDevice(const QString &devicePath, bool mount, bool format);

public slots:
    // Device events from the disk watcher, with the volume's BSD name (ntfsservice_devices.cpp).
    void slotDeviceAdded(const QString &dev);
    void slotDeviceRemoved(const QString &dev);
    void slotDeviceMounted(const QString &dev);
    void slotDeviceUnmounted(const QString &dev);

private slots:
    // Handles one client record; replies go to the connection it came from.
    void processUiMsg(QByteArray *msg, qintptr isDesc);
    // Uploads the log when data collection is allowed, then rearms the timer for an hour.
    void actvieHourlyTask();

private:
    void readMachineSerialNumber();
    // Starts the disk watcher on its own thread, its events going to the device slots
    // (ntfsservice_usbwatcher.cpp).
    void initUsbWatcher();
    void readProductVersion();
    void loadPreferences();

    // Sends a reply to the client a record came from, unless it has gone away meanwhile.
    void replyTo(const QPointer<ZAVPeerSocket> &client, void *data, int size);

    void HaldKextStatusMsg(const QPointer<ZAVPeerSocket> &client);
    void HaldKextLoadMsg(const QPointer<ZAVPeerSocket> &client);
    void HaldKextExistsMsg(const QPointer<ZAVPeerSocket> &client);
    void HaldConnectInitMsg();
    // Mount requests of clients (2004 through the kernel extension, 2007/2008 through diskutil).
    void HaldMountNtfsMsg(const QByteArray &msg);
    void HaldDiskMountMsg(const QByteArray &msg, bool mount);

    // Handlers of the settings, Spotlight, format, language and uninstall records
    // (ntfsservice_dispatch.cpp).
    void HaldDiskConfigureMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client);
    void HaldPreferenceConfigureMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client);
    void HaldUnInstallSoftwareMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client);
    void HaldSpotlightSearchMsg(const QByteArray &msg);
    void HaldFormatDiskMsg(const QByteArray &msg, const QPointer<ZAVPeerSocket> &client);
    void HaldLanguageSetMsg(const QByteArray &msg);
    // Runs the formatter on the device node of a current record, naming the new volume as the
    // record names the old one; true when it ended with status 0.
    bool formatDevice(const QString &diskName);

    // The current device record whose field ("name" for the device node, "mountPath") equals
    // the text exactly, or an empty object. Client texts that name a device are acted on only
    // through a record found here.
    QJsonObject currentRecord(const QString &field, const QString &text);

    // The vendor web service (ntfsservice_web.cpp): a JSON POST to the base URL plus `path`,
    // waited for at most 5000 ms, its outcome in `result`; the update check, which announces a
    // newer version (2021) or, when asked by a client, that none exists (2022); the log upload.
    void postReply(const QString &path, const QByteArray &body, QJsonObject &result);
    void HaldRequestCheckUpdate(bool manual);
    void HaldRequestUpload(const QString &logPath, bool manual, const QString &category);
    // The base URL setting: the build default unless the service's preferences name another.
    void readVendorBaseUrl();
    // Broadcasts a text for the clients to show in their window (2022).
    void sendNotice(const QString &text);

    // Removes the product and ends its processes, this one last (ntfsservice_uninstall.cpp).
    void runUninstall();
    // Ends the running processes whose executable is `executable` (macOS path).
    void endProductProcesses(const QString &executable);

    // True when the path is the device node or the mount path of a current device record.
    bool isRecordedDevice(const QString &path);
    // Broadcasts a mount result (2015).
    void sendMountResult(bool mountFlag, bool hasErrorText, bool result, bool isFormat,
                         const QString &devicePath, const QString &errorText);
    // Broadcasts a device record as a device change (2007) or else as an arrival or removal (2006).
    void sendDeviceRecord(quint32 type, const QJsonObject &record);
    // Mounts a newly arrived NTFS volume when its settings ask for it.
    void autoMount(const QString &dev, const QString &deviceId);
    // The posted work of the mount and unmount slots: update and broadcast the record.
    void updateMountState(const QString &dev, bool mounted);
    // After a format: the record of the device node's volume read again as on arrival, stored and
    // broadcast; when the volume is gone by then, the record is dropped and only its removal sent.
    void reloadFormattedRecord(const QString &deviceNode);
    // Drops the volume's record and id and tells the clients it is gone; m_recordMutex is held.
    void forgetDevice(const QString &dev);

    ZAVLocalService *m_localService = nullptr;
    QThread *m_watcherThread = nullptr;
    DiskWatcher *m_diskWatcher = nullptr;
    DatabaseManager *m_database = nullptr;
    QNetworkAccessManager *m_networkManager = nullptr;
    QString m_strBaseUrl;
    QString m_strClientId;
    QString m_strInstallDir;
    QString m_strAppName;
    QString m_strAppCode;
    QString m_strVersion;
    QString m_strDataDir;
    QTimer *m_hourlyTimer = nullptr;
    QString m_strLanguage;
    bool m_bAutoCheckUpdate = false;
    bool m_bCollectData = false;
    QString m_strInfoPlistPath;
    int m_iMajorVersion = 26;
    int m_iMinorVersion = 0;
    int m_iPatchVersion = 0;
    QHash<QString, QJsonObject> m_deviceRecords;
    QMutex m_recordMutex;
    DeviceIdTable m_deviceIds;
    QMutex m_idMutex;
    SingleInstanceLock m_instanceLock;
};
