#pragma once

// The boot sectors of an NTFS volume that was on the device before. Clearing the primary one (the
// signature wipe does) is not enough: an NTFS volume keeps a backup of it in its last sector, and
// a repair tool that finds such a backup in front of a half-written format takes the device for
// a damaged NTFS volume and "repairs" it into a corrupt one.

#include "base/ntfs3g.h"

namespace marrowfen {

// Zeros every old backup boot sector: in the device's last sector or last 512 bytes (where the old volume's backup
// is when it filled the device) and where the old primary boot sector's sector count puts it
// (when the old volume was smaller or had other sectors). Runs before the signature wipe, which
// clears the old primary's signature, and before anything else is written: a run stopped here
// leaves the old volume, at most without its backup. False, after logging, when a backup could
// not be cleared.
bool clear_old_backup_boot_sectors(struct ntfs_device *dev, s64 device_bytes, s64 sector_size);

} // namespace marrowfen
