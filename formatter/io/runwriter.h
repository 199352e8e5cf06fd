#pragma once

// The run writer: puts a non-resident value on the device over its runlist.

#include "base/ntfs3g.h"

namespace marrowfen {

// How the value is produced: copied from memory, generated from the cluster reservation list, or
// a fill of 0xFF bytes.
enum WriteMode { WRITE_STANDARD = 0, WRITE_BITMAP = 1, WRITE_FILL = 2 };

// The bytes of the value covered (holes included), or -1 with errno.
s64 ntfs_rlwrite(struct ntfs_device *dev, const runlist *rl, const u8 *val, s64 val_len,
                 s64 *inited_size, WriteMode mode);
// count bytes at the current device position, with retries; bytes written, or -1 with errno.
s64 marrowfen_formatter_write(struct ntfs_device *dev, const void *b, s64 count);

} // namespace marrowfen
