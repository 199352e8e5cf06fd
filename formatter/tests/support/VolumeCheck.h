#pragma once
// Checks of a freshly formatted volume by readers that share no code with the formatter: the raw
// boot sector and its backup, sleuthkit (its library's fsstat, istat and icat on the volume opened
// once per check, and the fls program) and the libntfs-3g reader program. Each check reports
// through QtTest; callers test QTest::currentTestFailed() afterwards.

#include "ExpectedVolume.h"

#include <QString>

namespace VolumeCheck {

void bootSectors(const QString &device, const ExpectedVolume &e);
void sleuthKit(const QString &device, const ExpectedVolume &e);
// The data of the system files, read as sleuthkit's icat reads them.
void contents(const QString &device, const ExpectedVolume &e);
// Read-only libntfs-3g checks: geometry, label, flags, indexes and $Bitmap.
void libntfsInfo(const QString &device, const ExpectedVolume &e);
// Writes a directory and files (one of `bytes`) with libntfs-3g and reads them back: changes
// the volume.
void libntfsReadBack(const QString &device, qint64 bytes);

// All of the above, the read-back last.
void all(const QString &device, const ExpectedVolume &e);

} // namespace VolumeCheck
