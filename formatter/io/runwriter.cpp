// The run writer: puts a non-resident value on the device over its runlist, as a copy of memory,
// a fill of 0xFF bytes, or the cluster bitmap generated from the reservation list. Every write is
// at most one scratch buffer (about 1 MiB): few, large writes, and no value needs more memory
// than that to be produced.
#include "io/runwriter.h"

#include "layout/clusterbitmap.h"
#include "layout/runstate.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace marrowfen {

namespace {

constexpr int kMaxZeroWrites = 3;

// A write that returned -1: logged with the device's name, errno kept for the caller.
s64 write_failed(const struct ntfs_device *dev)
{
    const int err = errno;
    ntfs_log_perror("Error writing to %s", dev->d_name);
    errno = err;
    return -1;
}

} // namespace

s64 marrowfen_formatter_write(struct ntfs_device *dev, const void *b, s64 count)
{
    const auto *p = static_cast<const u8 *>(b);
    s64 total = 0;
    int retries = 0;
    while (total < count) {
        const s64 written = dev->d_ops->write(dev, p + total, count - total);
        if (written == -1)
            return write_failed(dev);
        if (!written) {
            if (++retries == kMaxZeroWrites) {
                ntfs_log_error("Failed to complete writing to %s after three retries.\n",
                               dev->d_name);
                break;
            }
            continue;
        }
        total += written;
    }
    return total;
}

s64 ntfs_rlwrite(struct ntfs_device *dev, const runlist *rl, const u8 *val, s64 val_len,
                 s64 *inited_size, WriteMode mode)
{
    const s64 cluster_size = g_vol->cluster_size;
    s64 pos = 0;
    s64 zero_tail = 0;
    s64 filled = 0; // leading bytes of the scratch buffer that hold 0xFF in this call
    if (inited_size)
        *inited_size = 0;
    for (int i = 0; rl[i].length; ++i) {
        s64 length = rl[i].length * cluster_size;
        if (rl[i].lcn == -1) {
            pos += length;
            continue;
        }
        if (dev->d_ops->seek(dev, rl[i].lcn * cluster_size, SEEK_SET) == -1)
            return -1;
        if (pos + length > val_len) {
            zero_tail = pos + length - val_len;
            length -= zero_tail;
        }
        s64 total = 0;
        int retries = 0;
        while (total < length && retries < kMaxZeroWrites) {
            const s64 chunk = std::min<s64>(length - total, g_dynamic_buf_size);
            s64 written;
            switch (mode) {
            case WRITE_STANDARD:
                written = dev->d_ops->write(dev, val + pos, chunk);
                break;
            case WRITE_FILL:
                if (chunk > filled) {
                    std::memset(g_dynamic_buf + filled, 0xFF, chunk - filled);
                    filled = chunk;
                }
                written = dev->d_ops->write(dev, g_dynamic_buf, chunk);
                break;
            case WRITE_BITMAP:
            default:
                bitmap_fill(g_dynamic_buf, 8 * pos, chunk);
                written = dev->d_ops->write(dev, g_dynamic_buf, chunk);
                break;
            }
            if (written == -1)
                return write_failed(dev);
            if (!written) {
                ++retries;
                continue;
            }
            pos += written;
            total += written;
            if (inited_size)
                *inited_size += written;
        }
        if (total < length) {
            ntfs_log_error("Failed to complete writing to %s after three retries.\n", dev->d_name);
            return pos;
        }
    }
    if (zero_tail) {
        u8 *zeros = static_cast<u8 *>(::ntfs_calloc(zero_tail));
        if (!zeros)
            return -1;
        const s64 written = marrowfen_formatter_write(dev, zeros, zero_tail);
        std::free(zeros);
        if (written == -1)
            return -1;
    }
    return pos;
}

} // namespace marrowfen
