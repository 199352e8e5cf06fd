/*
 * Prefers the volume's own media name and reads the whole disk only when that is empty.
 */
#include "DeviceMediaName.h"

QString deviceMediaName(const DiskInfo &info, const DiskInfoReader &readDisk)
{
    const QString name = info.mediaName();
    if (!name.isEmpty())
        return name;
    const QString whole = info.wholeDiskName();
    if (whole.isEmpty())
        return QString();
    return readDisk(whole).mediaName();
}
