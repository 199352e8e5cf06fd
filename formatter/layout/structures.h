#pragma once

// The volume structure builder: the system MFT records, the root index block, the data of the
// system files and the boot image.

#include "base/ntfs3g.h"

#include <array>

namespace marrowfen {

extern const std::array<u8, 2560> attrdef_ntfs3x_array;
int marrowfen_formatter_create_root_structures();
int create_backup_boot_sector(const u8 *buff);
int create_file_volume(bool dirty);
int initialize_quota(MFT_RECORD *m);

} // namespace marrowfen
