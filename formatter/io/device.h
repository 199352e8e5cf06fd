#pragma once

// The formatter's device layer, with the signatures of libntfs-3g's: the operations table for
// block devices and positioned, update-sequence protected I/O over it.

#include "base/ntfs3g.h"

namespace marrowfen {

// State flags of struct ntfs_device::d_state.
enum : unsigned long {
    kDevOpen = 0x01,
    kDevReadOnly = 0x02,
    kDevDirty = 0x04,
    kDevBlock = 0x08,
    kDevSync = 0x10,
};

extern struct ntfs_device_operations ntfs_device_unix_io_ops;

struct ntfs_device *ntfs_device_alloc(const char *name, long state,
                                      struct ntfs_device_operations *dops, void *priv_data);
int ntfs_device_free(struct ntfs_device *dev);
int ntfs_device_sync(struct ntfs_device *dev);
int ntfs_fsync(int fd, bool is_block_device);
s64 ntfs_pread(struct ntfs_device *dev, s64 pos, s64 count, void *b);
s64 ntfs_pwrite(struct ntfs_device *dev, s64 pos, s64 count, const void *b);
s64 ntfs_mst_pwrite(struct ntfs_device *dev, s64 pos, s64 count, u32 bksize, void *b);
s64 ntfs_device_size_get(struct ntfs_device *dev, int block_size);
int ntfs_device_sector_size_get(struct ntfs_device *dev);
s64 ntfs_device_partition_start_sector_get(struct ntfs_device *dev);
int ntfs_device_heads_get(struct ntfs_device *dev);
int ntfs_device_sectors_per_track_get(struct ntfs_device *dev);
int ntfs_device_block_size_set(struct ntfs_device *dev, int block_size);

} // namespace marrowfen
