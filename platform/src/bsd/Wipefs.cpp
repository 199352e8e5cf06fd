// The signature wipe, done by libblkid: probe every known file-system and partition-table
// signature on the device and clear the magic bytes of each one found.
#include <wipefs.h>

#include <blkid/blkid.h>

#include <cerrno>
#include <linux/fs.h>
#include <new>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

struct wipefs_handle
{
    int fd;
    size_t blockSize;
};

extern "C" {

int wipefs_alloc(int fd, size_t block_size, wipefs_ctx *handle)
{
    if (!handle)
        return EINVAL;
    *handle = nullptr;
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return EBADF;
    if (!S_ISBLK(st.st_mode) && !S_ISREG(st.st_mode))
        return ENODEV;
    if (block_size == 0) {
        int sectorSize = 512;
        if (S_ISBLK(st.st_mode) && ioctl(fd, BLKSSZGET, &sectorSize) != 0)
            return errno;
        block_size = size_t(sectorSize);
    }
    auto *ctx = new (std::nothrow) wipefs_handle{fd, block_size};
    if (!ctx)
        return ENOMEM;
    *handle = ctx;
    return 0;
}

int wipefs_wipe(wipefs_ctx handle)
{
    if (!handle)
        return EINVAL;
    blkid_probe probe = blkid_new_probe();
    if (!probe)
        return ENOMEM;
    int result = 0;
    if (blkid_probe_set_device(probe, handle->fd, 0, 0) != 0) {
        result = errno ? errno : EIO;
    } else {
        blkid_probe_set_sectorsize(probe, unsigned(handle->blockSize));
        blkid_probe_enable_superblocks(probe, 1);
        blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_MAGIC | BLKID_SUBLKS_BADCSUM);
        blkid_probe_enable_partitions(probe, 1);
        blkid_probe_set_partitions_flags(probe, BLKID_PARTS_MAGIC | BLKID_PARTS_FORCE_GPT);
        // Each wipe steps the probe back, so the loop also finds a signature hidden under another.
        while (blkid_do_probe(probe) == 0) {
            errno = 0;
            if (blkid_do_wipe(probe, 0) != 0) {
                result = errno ? errno : EIO;
                break;
            }
        }
    }
    blkid_free_probe(probe);
    if (result == 0 && fsync(handle->fd) != 0 && errno != EINVAL)
        result = errno;
    return result;
}

void wipefs_free(wipefs_ctx *handle)
{
    if (!handle)
        return;
    delete *handle;
    *handle = nullptr;
}

} // extern "C"
