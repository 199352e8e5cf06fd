/*
 * Cleans a volume name and shortens it to the NTFS label limit, keeping 127 units where 128 would
 * split a pair.
 */
#include "VolumeLabel.h"

#include "MountPoint.h"

namespace VolumeLabel {

QString forNtfs(const QString &volumeName)
{
    const QString name = MountPoint::printableName(volumeName);
    if (name.size() <= kMaxNtfsUnits)
        return name;
    int cut = kMaxNtfsUnits;
    if (name.at(cut).isLowSurrogate())
        --cut; // not inside a surrogate pair
    return name.left(cut);
}

} // namespace VolumeLabel
