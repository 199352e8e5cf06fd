#pragma once

#include <QString>

// The name a new NTFS volume is given: the name its old volume had, as far as NTFS can hold it.
namespace VolumeLabel {

// $VOLUME_NAME holds at most this many UTF-16 code units; the formatter refuses a longer label.
constexpr int kMaxNtfsUnits = 128;

// The volume name cleaned as mount points are (MountPoint::printableName) and cut at a character
// boundary to kMaxNtfsUnits. An empty name stays empty: the volume then has no name.
QString forNtfs(const QString &volumeName);

} // namespace VolumeLabel
