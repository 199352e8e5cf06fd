#pragma once

#include "DiskInfo.h"
#include "VolumeSpace.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The device record of a volume, the JSON object the clients show, built from one diskutil info
// output, the volume's device id and the space of its mount point. Sizes come from the space
// only when diskutil shows a mount point and the space is valid; otherwise the byte counts and
// the used and free sizes are empty texts and the total size is diskutil's own ("64.0 GB").
// "readWrite" is true when the volume is read-only or not mounted.
class DeviceRecordBuilder
{
public:
    // The record of a volume that has just arrived: every key, action "add".
    static QJsonObject arrival(const DiskInfo &info, const QString &deviceId, const VolumeSpace &space);

    // After a mount: action "mount"; mount path, mounted state and sizes re-read, "readWrite"
    // too when there is a mount point; everything else kept.
    static void applyMount(QJsonObject &record, const DiskInfo &info, const VolumeSpace &space);

    // After an unmount: action "unmount"; mount path and mounted state re-read, no sizes but
    // diskutil's total size; everything else kept.
    static void applyUnmount(QJsonObject &record, const DiskInfo &info);

    // The announcement of a departed volume: {"action": "remove", "name": BSD name}.
    static QJsonObject removal(const QString &bsdName);

    // The record as it travels in a disk message: indented JSON text.
    static QByteArray toText(const QJsonObject &record);

private:
    static void setSizes(QJsonObject &record, const DiskInfo &info, const VolumeSpace &space);
};
