// The signature wipe over libblkid: probe every known file-system and partition-table signature
// on the device and zero the magic bytes of each one found. It leaves flushing to the caller, whose
// next device flush covers these writes (libblkid's own wipe would flush once per signature).
#include <wipefs.h>

#include <blkid/blkid.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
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

namespace {

// Zeros over the magic of the signature the probe has just found: a file system's, else a
// partition table's. 0, or an errno value.
int zeroMagic(blkid_probe probe, int fd)
{
    const char *offset = nullptr;
    size_t length = 0;
    if (blkid_probe_lookup_value(probe, "SBMAGIC_OFFSET", &offset, nullptr) != 0
        || blkid_probe_lookup_value(probe, "SBMAGIC", nullptr, &length) != 0) {
        offset = nullptr;
        if (blkid_probe_lookup_value(probe, "PTMAGIC_OFFSET", &offset, nullptr) != 0
            || blkid_probe_lookup_value(probe, "PTMAGIC", nullptr, &length) != 0)
            return 0; // a signature without magic bytes: nothing to clear
    }
    char *end = nullptr;
    errno = 0;
    const uintmax_t at = std::strtoumax(offset, &end, 10);
    if (errno || end == offset || *end)
        return EIO;
    static const char zeros[512] = {};
    length = std::min(length, sizeof zeros); // magic strings are a few bytes; libblkid caps too
    const ssize_t written = pwrite(fd, zeros, length, off_t(at));
    if (written == ssize_t(length))
        return 0;
    return written < 0 ? errno : EIO;
}

} // namespace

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
        // The dry-run wipe hides the magic from the probe and steps it back, so the loop also
        // finds a signature under another; the device itself is written here.
        while (result == 0 && blkid_do_probe(probe) == 0) {
            result = zeroMagic(probe, handle->fd);
            errno = 0;
            if (result == 0 && blkid_do_wipe(probe, 1) != 0)
                result = errno ? errno : EIO;
        }
    }
    blkid_free_probe(probe);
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
