#pragma once

#include "DiskInfo.h"

#include <QString>

// The media name of a volume: the "Device / Media Name:" of its own diskutil info or, when that
// is empty (partitions do not show it), the one of its whole disk, which takes a second
// diskutil run through `readDisk`. Empty when neither has one.
QString deviceMediaName(const DiskInfo &info, const DiskInfoReader &readDisk = DiskInfo::read);
