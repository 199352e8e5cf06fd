// Finding and zeroing the backup boot sectors of an old NTFS volume.
#include "io/oldbootsectors.h"

#include "io/device.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace marrowfen {

namespace {

constexpr s64 kBootSectorSize = 512;

// Whether the 512 bytes at `offset` form a valid NTFS boot sector. Old data is no concern of the
// user's: the library's reasons for refusing it stay out of the output.
bool holds_ntfs_boot_sector(struct ntfs_device *dev, s64 offset)
{
    u8 sector[kBootSectorSize];
    if (marrowfen::ntfs_pread(dev, offset, kBootSectorSize, sector) != kBootSectorSize)
        return false;
    const u32 levels = ::ntfs_log_clear_levels(~0u);
    const bool valid = ::ntfs_boot_sector_is_ntfs(reinterpret_cast<NTFS_BOOT_SECTOR *>(sector));
    ::ntfs_log_set_levels(levels);
    return valid;
}

// Where the old primary boot sector says its backup is, or -1.
s64 backup_of_old_primary(struct ntfs_device *dev)
{
    if (!holds_ntfs_boot_sector(dev, 0))
        return -1;
    NTFS_BOOT_SECTOR boot;
    if (marrowfen::ntfs_pread(dev, 0, sizeof boot, &boot) != s64(sizeof boot))
        return -1;
    const s64 sectors = sle64_to_cpu(boot.number_of_sectors);
    const s64 sector_size = le16_to_cpu(boot.bpb.bytes_per_sector);
    if (sectors <= 0 || sectors > (INT64_MAX - kBootSectorSize) / sector_size)
        return -1;
    return sectors * sector_size;
}

} // namespace

bool clear_old_backup_boot_sectors(struct ntfs_device *dev, s64 device_bytes, s64 sector_size)
{
    std::vector<s64> places{device_bytes - kBootSectorSize};
    if (sector_size > kBootSectorSize)
        places.push_back(device_bytes - sector_size);
    const s64 counted = backup_of_old_primary(dev);
    if (counted > 0 && counted + kBootSectorSize <= device_bytes
        && std::find(places.begin(), places.end(), counted) == places.end())
        places.push_back(counted);
    static const u8 zeros[kBootSectorSize] = {};
    for (const s64 place : places) {
        if (place <= 0 || !holds_ntfs_boot_sector(dev, place))
            continue;
        const s64 written = marrowfen::ntfs_pwrite(dev, place, kBootSectorSize, zeros);
        if (written != kBootSectorSize) {
            ntfs_log_error("Couldn't clear the old backup boot sector: %s\n",
                           written == -1 ? std::strerror(errno) : "unknown error");
            return false;
        }
    }
    return true;
}

} // namespace marrowfen
