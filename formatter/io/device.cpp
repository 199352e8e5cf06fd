// The formatter's device layer: block devices opened under an exclusive lock, positioned I/O
// with retries, update-sequence protected writes, full-cache sync and the disk ioctls.
#include "io/device.h"

#include "fresh_ntfs.h"

#include <platform/diskio.h>
#include <sys/disk.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace marrowfen {

namespace {

bool has_flag(const struct ntfs_device *dev, unsigned long flag)
{
    return (dev->d_state & flag) != 0;
}

void set_flag(struct ntfs_device *dev, unsigned long flag)
{
    dev->d_state |= flag;
}

void clear_flag(struct ntfs_device *dev, unsigned long flag)
{
    dev->d_state &= ~flag;
}

// Valid only between a successful open and close, as d_private is null otherwise.
int device_fd(const struct ntfs_device *dev)
{
    return *static_cast<const int *>(dev->d_private);
}

// A whole-file advisory lock; l_len 0 reaches to the end however the file grows.
int lock_whole_file(int fd, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // F_SETLK does not wait: if another process holds a conflicting lock, the call fails at once.
    return fcntl(fd, F_SETLK, &lock);
}

// The descriptor and the open flag are stored only after the lock is held, so a failed open leaves
// nothing for close to undo. Each error path saves errno, because free, close and logging may
// change it.
int unix_io_open(struct ntfs_device *dev, int flags)
{
    // A second open would overwrite d_private and lose the first descriptor.
    if (has_flag(dev, kDevOpen)) {
        errno = EBUSY;
        return -1;
    }
    struct stat sbuf;
    if (stat(dev->d_name, &sbuf)) {
        ntfs_log_perror("Failed to access '%s'", dev->d_name);
        return -1;
    }
    // Set before the open, since the choice of O_EXCL below depends on it, and later the way the
    // device is synced.
    if (S_ISBLK(sbuf.st_mode))
        set_flag(dev, kDevBlock);

    auto *fd = static_cast<int *>(::ntfs_malloc(sizeof(int)));
    if (!fd)
        return -1;
    // A regular file opened for writing is opened exclusively here; for a block device the
    // platform decides what exclusive means.
    if ((flags & O_RDWR) == O_RDWR && !has_flag(dev, kDevBlock))
        flags |= O_EXCL;
    *fd = platform_disk_open(dev->d_name, flags);
    if (*fd == -1) {
        const int err = errno;
        std::free(fd);
        errno = err;
        return -1;
    }
    // Anything but O_RDWR counts as read-only, O_WRONLY included.
    if ((flags & O_RDWR) != O_RDWR)
        set_flag(dev, kDevReadOnly);

    const bool read_only = has_flag(dev, kDevReadOnly);
    // A write lock needs a descriptor open for writing, so a read-only device takes a shared lock.
    if (lock_whole_file(*fd, read_only ? F_RDLCK : F_WRLCK)) {
        const int err = errno;
        ntfs_log_perror("Failed to %s lock '%s'", read_only ? "read" : "write", dev->d_name);
        if (close(*fd))
            ntfs_log_perror("Failed to close '%s'", dev->d_name);
        std::free(fd);
        errno = err;
        return -1;
    }
    dev->d_private = fd;
    set_flag(dev, kDevOpen);
    return 0;
}

// Syncs, unlocks and closes in that order. A failed sync or close returns with the open flag still
// set, so ntfs_device_free will refuse the device.
int unix_io_close(struct ntfs_device *dev)
{
    if (!has_flag(dev, kDevOpen)) {
        errno = EBADF;
        ntfs_log_perror("Device %s is not open", dev->d_name);
        return -1;
    }
    if (has_flag(dev, kDevDirty) && ntfs_fsync(device_fd(dev), has_flag(dev, kDevBlock))) {
        ntfs_log_perror("Failed to fsync device %s", dev->d_name);
        return -1;
    }
    struct flock unlock = {};
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    // Only logged on failure, because closing the descriptor drops the process's locks on the file
    // as well.
    if (fcntl(device_fd(dev), F_SETLK, &unlock))
        ntfs_log_perror("Could not unlock %s", dev->d_name);
    if (close(device_fd(dev))) {
        ntfs_log_perror("Failed to close device %s", dev->d_name);
        return -1;
    }
    clear_flag(dev, kDevOpen);
    std::free(dev->d_private);
    dev->d_private = nullptr;
    return 0;
}

// Moves the file position that unix_io_read and unix_io_write use; the positioned calls neither
// use nor change it.
s64 unix_io_seek(struct ntfs_device *dev, s64 offset, int whence)
{
    return lseek(device_fd(dev), offset, whence);
}

s64 unix_io_read(struct ntfs_device *dev, void *buf, s64 count)
{
    return read(device_fd(dev), buf, count);
}

s64 unix_io_write(struct ntfs_device *dev, const void *buf, s64 count)
{
    if (has_flag(dev, kDevReadOnly)) {
        errno = EROFS;
        return -1;
    }
    // Set before the write, so that data from a write that fails partway is still synced on close.
    set_flag(dev, kDevDirty);
    return write(device_fd(dev), buf, count);
}

s64 unix_io_pread(struct ntfs_device *dev, void *buf, s64 count, s64 offset)
{
    return pread(device_fd(dev), buf, count, offset);
}

s64 unix_io_pwrite(struct ntfs_device *dev, const void *buf, s64 count, s64 offset)
{
    if (has_flag(dev, kDevReadOnly)) {
        errno = EROFS;
        return -1;
    }
    set_flag(dev, kDevDirty);
    return pwrite(device_fd(dev), buf, count, offset);
}

int unix_io_sync(struct ntfs_device *dev)
{
    if (has_flag(dev, kDevReadOnly))
        return 0;
    const int res = ntfs_fsync(device_fd(dev), has_flag(dev, kDevBlock));
    if (res) {
        ntfs_log_perror("Failed to sync device %s", dev->d_name);
        return res;
    }
    // Cleared only after success; after a failed sync the device stays dirty and close tries
    // again.
    clear_flag(dev, kDevDirty);
    return 0;
}

int unix_io_stat(struct ntfs_device *dev, struct stat *buf)
{
    // Asks about the open descriptor, not the name, so the answer is for the device that is really
    // in use.
    return fstat(device_fd(dev), buf);
}

int unix_io_ioctl(struct ntfs_device *dev, unsigned long request, void *argp)
{
    return platform_disk_ioctl(device_fd(dev), request, argp);
}

// Size by probing: find a readable byte beyond the end by doubling, then bisect.
s64 device_offset_valid(struct ntfs_device *dev, s64 ofs)
{
    char ch;
    if (dev->d_ops->seek(dev, ofs, SEEK_SET) >= 0 && dev->d_ops->read(dev, &ch, 1) == 1)
        return 0;
    return -1;
}

// Keeps low readable and high unreadable until they are neighbours. For 5000 bytes the doubling
// stops with low 4096 and high 8192, bisecting ends at low 4999, and blocks of 512 give 5000 / 512
// = 9.
s64 probe_device_size(struct ntfs_device *dev, int block_size)
{
    s64 low = 0;
    s64 high = 1024;
    if (!device_offset_valid(dev, 1024)) {
        low = 1024;
        for (high = 2048; !device_offset_valid(dev, high); high <<= 1)
            low = high;
    }
    while (low < high - 1) {
        const s64 mid = (low + high) / 2;
        if (!device_offset_valid(dev, mid))
            low = mid;
        else
            high = mid;
    }
    dev->d_ops->seek(dev, 0, SEEK_SET);
    // low is the offset of the last readable byte, so the size is one more; a partial block at the
    // end is dropped.
    return (low + 1) / block_size;
}

// Positioned I/O loop shared by ntfs_pread and ntfs_pwrite.
template <typename Buffer, typename Op>
s64 positioned_io(struct ntfs_device *dev, s64 pos, s64 count, Buffer *b, Op op)
{
    s64 total = 0;
    for (s64 left = count; left > 0;) {
        const s64 done = op(dev, b + total, left, pos + total);
        // After some progress an error or end of file yields the bytes moved so far: 1024 of 4096
        // and then a failure returns 1024. With no progress the 0 or -1 itself is returned.
        if (done <= 0)
            return total ? total : done;
        total += done;
        left -= done;
    }
    return total;
}

} // namespace

// The slots are filled by position, so their order must match the members of struct
// ntfs_device_operations.
struct ntfs_device_operations ntfs_device_unix_io_ops = {
    unix_io_open, unix_io_close, unix_io_seek, unix_io_read, unix_io_write,
    unix_io_pread, unix_io_pwrite, unix_io_sync, unix_io_stat, unix_io_ioctl,
};

// Copies the name but stores dops and priv_data as given, so both must outlive the device.
struct ntfs_device *ntfs_device_alloc(const char *name, long state,
                                      struct ntfs_device_operations *dops, void *priv_data)
{
    if (!name) {
        errno = EINVAL;
        return nullptr;
    }
    auto *dev = static_cast<struct ntfs_device *>(::ntfs_malloc(sizeof(struct ntfs_device)));
    if (!dev)
        return nullptr;
    dev->d_name = strdup(name);
    if (!dev->d_name) {
        const int err = errno;
        std::free(dev);
        errno = err;
        return nullptr;
    }
    dev->d_ops = dops;
    dev->d_state = static_cast<unsigned long>(state);
    dev->d_private = priv_data;
    // -1 stands for an unknown disk geometry.
    dev->d_heads = -1;
    dev->d_sectors_per_track = -1;
    return dev;
}

// d_private is not freed here: unix_io_close releases it, which is one reason an open device is
// refused with EBUSY.
int ntfs_device_free(struct ntfs_device *dev)
{
    if (!dev) {
        errno = EINVAL;
        return -1;
    }
    if (has_flag(dev, kDevOpen)) {
        errno = EBUSY;
        return -1;
    }
    std::free(dev->d_name);
    std::free(dev);
    return 0;
}

// Tries the platform's full sync first and falls back to fsync. Since fsync alone may leave data
// in the drive's own cache, a block device is then also told to flush it; if that fails, the call
// warns but still succeeds.
int ntfs_fsync(int fd, bool is_block_device)
{
    if (platform_disk_full_fsync(fd) == 0)
        return 0;
    const int ret = fsync(fd);
    if (ret || !is_block_device)
        return ret;
    if (platform_disk_ioctl(fd, DKIOCSYNCHRONIZECACHE, nullptr) < 0) {
        const int err = errno;
        ntfs_log_warning("DKIOCSYNCHRONIZECACHE returned error: %d (%s)\n", err,
                         std::strerror(err));
    }
    return 0;
}

int ntfs_device_sync(struct ntfs_device *dev)
{
    // With no writes since the last successful sync there is nothing to do, and the result is 0.
    return has_flag(dev, kDevDirty) ? dev->d_ops->sync(dev) : 0;
}

s64 ntfs_pread(struct ntfs_device *dev, s64 pos, s64 count, void *b)
{
    if (!b || count < 0 || pos < 0) {
        errno = EINVAL;
        return -1;
    }
    if (!count)
        return 0;
    return positioned_io(dev, pos, count, static_cast<char *>(b),
                         [](struct ntfs_device *d, char *p, s64 n, s64 at) {
                             return d->d_ops->pread(d, p, n, at);
                         });
}

s64 ntfs_pwrite(struct ntfs_device *dev, s64 pos, s64 count, const void *b)
{
    if (!b || count < 0 || pos < 0) {
        errno = EINVAL;
        return -1;
    }
    if (!count)
        return 0;
    if (has_flag(dev, kDevReadOnly)) {
        errno = EROFS;
        return -1;
    }
    // Set here as well as in the standard slots, so that a table with its own pwrite still gets
    // its sync.
    set_flag(dev, kDevDirty);
    s64 total = positioned_io(dev, pos, count, static_cast<const char *>(b),
                              [](struct ntfs_device *d, const char *p, s64 n, s64 at) {
                                  return d->d_ops->pwrite(d, p, n, at);
                              });
    // A failed sync takes one byte off the count, so a caller that compares it with count sees a
    // short write: 4096 becomes 4095.
    if (has_flag(dev, kDevSync) && total > 0 && dev->d_ops->sync(dev))
        total--;
    return total;
}

// Here count and the result are in blocks of bksize bytes, while pos is in bytes. The fixups are
// applied inside b itself, so the buffer must be writable and is changed during the write.
s64 ntfs_mst_pwrite(struct ntfs_device *dev, s64 pos, s64 count, u32 bksize, void *b)
{
    if (count < 0 || bksize % NTFS_BLOCK_SIZE) {
        errno = EINVAL;
        return -1;
    }
    if (!count)
        return 0;
    auto *block = static_cast<u8 *>(b);
    s64 protected_blocks = 0;
    for (; protected_blocks < count; ++protected_blocks) {
        if (::ntfs_mst_pre_write_fixup(
                reinterpret_cast<NTFS_RECORD *>(block + protected_blocks * bksize), bksize)) {
            // A failure on the first block fails the call; on a later one, only the blocks before
            // it are written and counted.
            if (!protected_blocks)
                return -1;
            break;
        }
    }
    const s64 written = marrowfen::ntfs_pwrite(dev, pos, protected_blocks * bksize, b);
    // Undone whether or not the write succeeded, so the caller gets its records back in their
    // usable form.
    for (s64 i = 0; i < protected_blocks; ++i)
        ::ntfs_mst_post_write_fixup(reinterpret_cast<NTFS_RECORD *>(block + i * bksize));
    if (written <= 0)
        return written;
    // Only whole blocks count: 4095 bytes in blocks of 1024 give 3.
    return written / bksize;
}

int ntfs_device_sector_size_get(struct ntfs_device *dev)
{
    if (!dev) {
        errno = EINVAL;
        return -1;
    }
    u32 sect_size = 0;
    if (dev->d_ops->ioctl(dev, DKIOCGETBLOCKSIZE, &sect_size) < 0)
        return -1;
    return static_cast<int>(sect_size);
}

s64 ntfs_device_size_get(struct ntfs_device *dev, int block_size)
{
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 1000 & 999 is
    // 992 and is refused.
    if (!dev || block_size <= 0 || (block_size - 1) & block_size) {
        errno = EINVAL;
        return -1;
    }
    const int sector_size = marrowfen::ntfs_device_sector_size_get(dev);
    u64 blocks = 0;
    // Converts from the device's sectors to the caller's blocks: 1000 sectors of 4096 bytes are
    // 8000 blocks of 512. If either query fails, the size is found by probing.
    if (sector_size > 0 && dev->d_ops->ioctl(dev, DKIOCGETBLOCKCOUNT, &blocks) >= 0)
        return static_cast<s64>(blocks * static_cast<u64>(sector_size) / block_size);
    return probe_device_size(dev, block_size);
}

s64 ntfs_device_partition_start_sector_get(struct ntfs_device *dev)
{
    if (!dev) {
        errno = EINVAL;
        return -1;
    }
    u64 base = 0;
    u32 block_size = 0;
    if (dev->d_ops->ioctl(dev, DKIOCGETBASE, &base) < 0
        || dev->d_ops->ioctl(dev, DKIOCGETBLOCKSIZE, &block_size) < 0)
        return -1;
    if (!block_size) {
        errno = EIO;
        return -1;
    }
    // The base is in bytes and must fall on a sector boundary: 1048576 with 512-byte sectors gives
    // 2048. A quotient too large for s64 would look like an error value, so it is refused too.
    if (base % block_size || static_cast<s64>(base / block_size) < 0) {
        errno = ERANGE;
        return -1;
    }
    return static_cast<s64>(base / block_size);
}

int ntfs_device_heads_get(struct ntfs_device *dev)
{
    // Heads, like sectors per track below, are never available here, so the call fails either way
    // and errno tells a null device from an unsupported query.
    errno = dev ? EOPNOTSUPP : EINVAL;
    return -1;
}

int ntfs_device_sectors_per_track_get(struct ntfs_device *dev)
{
    errno = dev ? EOPNOTSUPP : EINVAL;
    return -1;
}

// The size is ignored: a block device refuses the change, and for anything else there is nothing
// to set.
int ntfs_device_block_size_set(struct ntfs_device *dev, int)
{
    if (!dev) {
        errno = EINVAL;
        return -1;
    }
    if (has_flag(dev, kDevBlock)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return 0;
}

} // namespace marrowfen

// Gives out the shared table itself, so a caller that wants to replace slots should change a copy,
// or later runs would use them too.
extern "C" struct ntfs_device_operations *fresh_ntfs_standard_device_ops(void)
{
    return &marrowfen::ntfs_device_unix_io_ops;
}
