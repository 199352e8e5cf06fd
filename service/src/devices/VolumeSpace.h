#pragma once

#include <QString>
#include <QtGlobal>

// Size and free space of a mounted volume as the file system reports them (statfs). Free space
// is every free block, including blocks only root may use.
struct VolumeSpace
{
    bool valid = false;
    quint64 totalBytes = 0;
    quint64 freeBytes = 0;

    quint64 usedBytes() const { return totalBytes > freeBytes ? totalBytes - freeBytes : 0; }

    // The space of the volume mounted at the macOS path; invalid for an empty path or when the
    // file system cannot be asked (the failure is logged).
    static VolumeSpace read(const QString &mountPoint);
};
