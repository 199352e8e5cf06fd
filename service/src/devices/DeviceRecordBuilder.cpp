/*
 * Builds and updates the JSON record that describes a volume to the clients. An arrival creates
 * the full record; mount and unmount then change that same object in place, so the keys they do
 * not touch keep their arrival values. The sizes go through one shared step in all three cases.
 */
#include "DeviceRecordBuilder.h"

#include "SizeString.h"

#include <QJsonDocument>

namespace {

// These keys are written in more than one place; sharing the constant makes an update overwrite
// the earlier entry and not add a second one.
const QString kAction = QStringLiteral("action");
const QString kReadWrite = QStringLiteral("readWrite");
const QString kMountPath = QStringLiteral("mountPath");
const QString kIsMounted = QStringLiteral("isMounted");
const QString kTotalByte = QStringLiteral("totalByte");
const QString kUsedByte = QStringLiteral("usedByte");
const QString kFreeByte = QStringLiteral("freeByte");
const QString kTotalSize = QStringLiteral("totalSize");
const QString kUsedSize = QStringLiteral("usedSize");
const QString kFreeSize = QStringLiteral("freeSize");

// JSON numbers are doubles here, which hold whole byte counts exactly up to 2^53, about 9 PB.
QJsonValue byteCount(quint64 bytes)
{
    return QJsonValue(double(bytes));
}

} // namespace

QJsonObject DeviceRecordBuilder::arrival(const DiskInfo &info, const QString &deviceId, const VolumeSpace &space)
{
    QJsonObject record;
    record.insert(kAction, QStringLiteral("add"));
    record.insert(QStringLiteral("name"), info.getDeviceNode());
    record.insert(QStringLiteral("volumeName"), info.volumeName());
    record.insert(QStringLiteral("fileSystem"), info.getFileSystemName());
    record.insert(QStringLiteral("OSystem"), info.isApfsSnapshot() ? QStringLiteral("MacOS") : QString());
    record.insert(kReadWrite, info.getDeviceReadWrite());
    record.insert(QStringLiteral("deviceLocation"), info.deviceLocation());
    record.insert(QStringLiteral("serialNumber"), deviceId);
    record.insert(kMountPath, info.getDeviceMountPoint());
    record.insert(kIsMounted, info.isMounted());
    record.insert(QStringLiteral("volumeUUID"), info.volumeUuid());
    setSizes(record, info, space);
    return record;
}

void DeviceRecordBuilder::applyMount(QJsonObject &record, const DiskInfo &info, const VolumeSpace &space)
{
    record.insert(kAction, QStringLiteral("mount"));
    const QString mountPoint = info.getDeviceMountPoint();
    // An unmounted volume reads as "readWrite" true, so without a mount point the earlier value is
    // kept.
    if (!mountPoint.isEmpty())
        record.insert(kReadWrite, info.getDeviceReadWrite());
    record.insert(kMountPath, mountPoint);
    record.insert(kIsMounted, info.isMounted());
    setSizes(record, info, space);
}

void DeviceRecordBuilder::applyUnmount(QJsonObject &record, const DiskInfo &info)
{
    record.insert(kAction, QStringLiteral("unmount"));
    record.insert(kMountPath, info.getDeviceMountPoint());
    record.insert(kIsMounted, info.isMounted());
    // Once diskutil shows no mount point, the unmounted form is chosen whatever space is passed.
    setSizes(record, info, VolumeSpace());
}

QJsonObject DeviceRecordBuilder::removal(const QString &bsdName)
{
    return QJsonObject{{kAction, QStringLiteral("remove")}, {QStringLiteral("name"), bsdName}};
}

QByteArray DeviceRecordBuilder::toText(const QJsonObject &record)
{
    return QJsonDocument(record).toJson();
}

// Both branches write the same six keys, so a record that goes from mounted to unmounted keeps no
// old sizes. The three byte counts change type with it: numbers when mounted, empty strings
// otherwise.
void DeviceRecordBuilder::setSizes(QJsonObject &record, const DiskInfo &info, const VolumeSpace &space)
{
    // A space reading without a mount point would be of some other volume; a failed reading
    // would be no size at all. Both leave the unmounted form.
    if (space.valid && !info.getDeviceMountPoint().isEmpty()) {
        record.insert(kTotalByte, byteCount(space.totalBytes));
        record.insert(kUsedByte, byteCount(space.usedBytes()));
        record.insert(kFreeByte, byteCount(space.freeBytes));
        record.insert(kTotalSize, getSizeString(space.totalBytes));
        record.insert(kUsedSize, getSizeString(space.usedBytes()));
        record.insert(kFreeSize, getSizeString(space.freeBytes));
        return;
    }
    for (const QString &key : {kTotalByte, kUsedByte, kFreeByte, kUsedSize, kFreeSize})
        record.insert(key, QString());
    record.insert(kTotalSize, info.getDeviceSize());
}
