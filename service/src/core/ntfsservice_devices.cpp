// The device slots of the service: a device record for every volume the disk watcher accepts,
// kept up to date on mount and unmount and broadcast to the clients, and the automatic mount of
// NTFS volumes whose settings ask for it.
#include "DatabaseManager.h"
#include "DeviceMediaName.h"
#include "DeviceRecordBuilder.h"
#include "DiskInfo.h"
#include "UsbSerialLookup.h"
#include "VolumeSpace.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "ntfsservice.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>

void ntfsservice::sendDeviceRecord(quint32 type, const QJsonObject &record)
{
    const QString text = QString::fromUtf8(DeviceRecordBuilder::toText(record));
    if (type == ZAV_SOCKET_DISK_MOUNT_NTFS) {
        auto message = zavMakeRecord<ZAV_SOCKET_DISK_MOUNT_NTFS>();
        QStrToCharAry(text, message.jsonText, sizeof message.jsonText);
        SendUiMsg(&message, sizeof message, -1);
    } else {
        auto message = zavMakeRecord<ZAV_SOCKET_PLUG_DISK_INFO_NTFS>();
        QStrToCharAry(text, message.jsonText, sizeof message.jsonText);
        SendUiMsg(&message, sizeof message, -1);
    }
}

void ntfsservice::slotDeviceAdded(const QString &dev)
{
    qInfo("slotDeviceAdded %s", qPrintable(dev));
    const DiskInfo info = DiskInfo::read(dev);
    const QString serial = UsbSerialLookup::read().serialFor(dev);
    const QString mediaName = deviceMediaName(info);
    QString deviceId;
    {
        QMutexLocker idLock(&m_idMutex);
        deviceId = m_deviceIds.assign(dev, serial, mediaName);
    }

    QMutexLocker lock(&m_recordMutex);
    if (m_deviceRecords.contains(dev)) {
        qInfo() << "Device already exit:" << dev;
        return;
    }
    const QJsonObject record =
        DeviceRecordBuilder::arrival(info, deviceId, VolumeSpace::read(info.getDeviceMountPoint()));
    sendDeviceRecord(ZAV_SOCKET_PLUG_DISK_INFO_NTFS, record);
    m_deviceRecords.insert(dev, record);
    autoMount(dev, deviceId);
}

void ntfsservice::autoMount(const QString &dev, const QString &deviceId)
{
    const DiskInfo info = DiskInfo::read(dev);
    const QString deviceNode = info.getDeviceNode();
    const QVariantMap settings =
        m_database ? m_database->loadSettings(deviceId) : QVariantMap();
    const bool readOnlyInstall = settings.value(QStringLiteral("readOnlyInstall")).toBool();
    const bool autoInstall = settings.value(QStringLiteral("autoInstall")).toBool();
    const bool enableSpotlight = settings.value(QStringLiteral("enableSpotlight")).toBool();
    const bool saveLastVisit = settings.value(QStringLiteral("saveLastVisit")).toBool();
    if (!info.getFileSystemName().toLower().contains(QLatin1String("ntfs")) || !autoInstall)
        return;
    if (info.isMounted()) {
        qInfo() << "Device is already mounted!";
        return;
    }
    const QString volumeName = m_deviceRecords.value(dev).value(QStringLiteral("volumeName")).toString();
    const bool mounted =
        mountNtfs(deviceNode, volumeName, readOnlyInstall ? 1 : 0, enableSpotlight, saveLastVisit, false);
    QString errorText;
    if (!mounted) {
        errorText = QString::fromUtf8(std::strerror(errno));
        qInfo() << "Device MountNtfs falsed:" << errorText;
    }
    sendMountResult(true, true, mounted, false, deviceNode, errorText);
}

void ntfsservice::slotDeviceRemoved(const QString &dev)
{
    qInfo() << "slotDeviceRemoved" << dev;
    QMutexLocker lock(&m_recordMutex);
    forgetDevice(dev);
}

void ntfsservice::forgetDevice(const QString &dev)
{
    if (m_deviceRecords.contains(dev)) {
        {
            QMutexLocker idLock(&m_idMutex);
            m_deviceIds.remove(dev);
        }
        m_deviceRecords.remove(dev);
    }
    sendDeviceRecord(ZAV_SOCKET_PLUG_DISK_INFO_NTFS, DeviceRecordBuilder::removal(dev));
}

// Posted once more, so the update runs after every device event already queued (an automatic
// mount reports its change while the add slot still runs).
void ntfsservice::slotDeviceMounted(const QString &dev)
{
    QMetaObject::invokeMethod(this, [this, dev] { updateMountState(dev, true); }, Qt::QueuedConnection);
}

void ntfsservice::slotDeviceUnmounted(const QString &dev)
{
    QMetaObject::invokeMethod(this, [this, dev] { updateMountState(dev, false); }, Qt::QueuedConnection);
}

void ntfsservice::updateMountState(const QString &dev, bool mounted)
{
    qInfo() << (mounted ? "slotDeviceMounted" : "slotDeviceUnmounted") << dev;
    QMutexLocker lock(&m_recordMutex);
    auto record = m_deviceRecords.find(dev);
    if (record == m_deviceRecords.end())
        return;
    const DiskInfo info = DiskInfo::read(dev);
    if (mounted)
        DeviceRecordBuilder::applyMount(*record, info, VolumeSpace::read(info.getDeviceMountPoint()));
    else
        DeviceRecordBuilder::applyUnmount(*record, info);
    sendDeviceRecord(ZAV_SOCKET_DISK_MOUNT_NTFS, *record);
}

// A format leaves a new volume on the device, which the mount updates alone would never show:
// its file system, name and sizes are read again. The clients list volumes by kind, so when the
// file system changed the old volume is announced gone before the new one arrives.
void ntfsservice::reloadFormattedRecord(const QString &deviceNode)
{
    QMutexLocker lock(&m_recordMutex);
    QString dev;
    for (auto it = m_deviceRecords.cbegin(); it != m_deviceRecords.cend() && dev.isEmpty(); ++it)
        if (it.value().value(QStringLiteral("name")).toString() == deviceNode)
            dev = it.key();
    if (dev.isEmpty())
        return;
    QString deviceId;
    {
        QMutexLocker idLock(&m_idMutex);
        deviceId = m_deviceIds.value(dev);
    }
    qInfo() << "Reload formatted device:" << dev;
    const DiskInfo info = DiskInfo::read(dev);
    // The stick went between the format's end and this read: the clients hear it is gone, and
    // never of a record without a device or file system (a removal, matched by BSD name, could
    // not take that one away again).
    if (info.getDeviceNode().isEmpty() || info.getFileSystemName().isEmpty()) {
        qInfo() << "Formatted device is gone:" << dev;
        forgetDevice(dev);
        return;
    }
    const QJsonObject record =
        DeviceRecordBuilder::arrival(info, deviceId, VolumeSpace::read(info.getDeviceMountPoint()));
    const QString fileSystem = QStringLiteral("fileSystem");
    if (m_deviceRecords.value(dev).value(fileSystem) != record.value(fileSystem))
        sendDeviceRecord(ZAV_SOCKET_PLUG_DISK_INFO_NTFS, DeviceRecordBuilder::removal(dev));
    m_deviceRecords.insert(dev, record);
    sendDeviceRecord(ZAV_SOCKET_PLUG_DISK_INFO_NTFS, record);
}
