/*
 * Asks the file system for its block counts and turns them into bytes; each early return hands
 * back the default, invalid result.
 */
#include "VolumeSpace.h"

#include "platform/Platform.h"

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <mac/mount.h>

VolumeSpace VolumeSpace::read(const QString &mountPoint)
{
    VolumeSpace space;
    if (mountPoint.isEmpty())
        return space;
    struct mac_statfs fs {};
    if (mac_statfs(Platform::path(mountPoint).toUtf8().constData(), &fs) != 0) {
        qInfo() << "Volume space unavailable:" << mountPoint << strerror(errno);
        return space;
    }
    space.valid = true;
    // The count is widened to 64 bits before multiplying, so large volumes do not overflow 32-bit
    // arithmetic.
    space.totalBytes = quint64(fs.f_blocks) * fs.f_bsize;
    space.freeBytes = quint64(fs.f_bfree) * fs.f_bsize;
    return space;
}
