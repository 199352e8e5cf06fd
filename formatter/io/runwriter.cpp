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

// What the scratch buffer is known to start with during one run writer call, so that a fill is
// set up once rather than for every chunk.
struct ScratchState {
    s64 fill = 0;  // leading bytes that hold 0xFF
    s64 zeros = 0; // leading bytes that hold 0
};

// The count bytes from value position pos of what the run writer puts on the device: the value
// (or what the mode generates in its place) up to val_len, zeros after it. Points into val when
// the value's own bytes can go out, else into the scratch buffer.
const u8 *produce_chunk(const u8 *val, s64 val_len, s64 pos, s64 count, WriteMode mode,
                        ScratchState *scratch)
{
    u8 *buf = g_dynamic_buf;
    const s64 value_bytes = std::clamp<s64>(val_len - pos, 0, count);
    if (mode == WRITE_STANDARD && value_bytes == count)
        return val + pos;
    if (!value_bytes) {
        if (scratch->zeros < count) {
            std::memset(buf, 0, count);
            *scratch = {0, count};
        }
        return buf;
    }
    switch (mode) {
    case WRITE_STANDARD:
        std::memcpy(buf, val + pos, value_bytes);
        *scratch = {};
        break;
    case WRITE_FILL:
        if (scratch->fill < value_bytes)
            std::memset(buf + scratch->fill, 0xFF, value_bytes - scratch->fill);
        *scratch = {std::max(scratch->fill, value_bytes), 0};
        break;
    case WRITE_BITMAP:
    default:
        bitmap_fill(buf, 8 * pos, value_bytes);
        *scratch = {};
        break;
    }
    if (value_bytes < count) {
        std::memset(buf + value_bytes, 0, count - value_bytes);
        scratch->fill = std::min(scratch->fill, value_bytes);
    }
    return buf;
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
    ScratchState scratch;
    s64 pos = 0;
    if (inited_size)
        *inited_size = 0;
    for (int i = 0; rl[i].length; ++i) {
        const s64 run_end = pos + rl[i].length * cluster_size;
        if (rl[i].lcn == -1) {
            pos = run_end;
            continue;
        }
        if (dev->d_ops->seek(dev, rl[i].lcn * cluster_size, SEEK_SET) == -1)
            return -1;
        // The run past the value's end holds zeros; they go out with the value's last bytes, so
        // that every write covers whole clusters and the device never has to read a cluster in
        // order to change part of it.
        int retries = 0;
        while (pos < run_end && retries < kMaxZeroWrites) {
            s64 chunk = std::min<s64>(run_end - pos, g_dynamic_buf_size);
            if (mode == WRITE_STANDARD && pos < val_len && pos + chunk > val_len
                && val_len - pos >= cluster_size)
                chunk = (val_len - pos) / cluster_size * cluster_size; // whole clusters in place
            const u8 *bytes = produce_chunk(val, val_len, pos, chunk, mode, &scratch);
            const s64 written = dev->d_ops->write(dev, bytes, chunk);
            if (written == -1)
                return write_failed(dev);
            if (!written) {
                ++retries;
                continue;
            }
            if (inited_size && pos < val_len)
                *inited_size += std::min(written, val_len - pos);
            pos += written;
        }
        if (pos < run_end) {
            ntfs_log_error("Failed to complete writing to %s after three retries.\n", dev->d_name);
            return std::min(pos, val_len);
        }
    }
    return std::min(pos, val_len);
}

} // namespace marrowfen
