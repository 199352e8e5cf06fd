/* The disk seam on Linux: macOS's disk ioctls and exclusive open, mapped onto block-device
 * ioctls, sysfs and O_EXCL. */
#define _GNU_SOURCE
#include "platform/diskio.h"

#include <sys/disk.h>

#include <errno.h>
#include <fcntl.h>
#include <inttypes.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

int platform_disk_open(const char *path, int flags)
{
    struct stat st;
    /* O_EXCL on a block device is Linux's exclusive open: it fails with EBUSY while the device is
     * mounted or held by another exclusive opener, which is what macOS's mount check and lock give. */
    if ((flags & O_ACCMODE) != O_RDONLY && stat(path, &st) == 0 && S_ISBLK(st.st_mode))
        flags |= O_EXCL;
    return open(path, flags);
}

static int sector_size(int fd, uint32_t *out)
{
    int size = 0;
    if (ioctl(fd, BLKSSZGET, &size) < 0)
        return -1;
    if (size <= 0) {
        errno = EIO;
        return -1;
    }
    *out = (uint32_t)size;
    return 0;
}

/* The partition's first byte: sysfs keeps the start in 512-byte units; a whole disk has no
 * "start" file and begins at 0. */
static int partition_base(int fd, uint64_t *out)
{
    struct stat st;
    char path[96];
    unsigned long long start = 0;
    FILE *f;

    if (fstat(fd, &st) < 0)
        return -1;
    if (!S_ISBLK(st.st_mode)) {
        errno = ENOTTY;
        return -1;
    }
    snprintf(path, sizeof path, "/sys/dev/block/%u:%u/start", major(st.st_rdev), minor(st.st_rdev));
    f = fopen(path, "re");
    if (!f) {
        if (errno != ENOENT)
            return -1;
        *out = 0;
        return 0;
    }
    if (fscanf(f, "%llu", &start) != 1) {
        fclose(f);
        errno = EIO;
        return -1;
    }
    fclose(f);
    *out = (uint64_t)start * 512u;
    return 0;
}

int platform_disk_ioctl(int fd, unsigned long request, void *argp)
{
    switch (request) {
    case DKIOCGETBLOCKSIZE:
        return sector_size(fd, (uint32_t *)argp);
    case DKIOCGETBLOCKCOUNT: {
        uint32_t block = 0;
        uint64_t bytes = 0;
        if (sector_size(fd, &block) < 0 || ioctl(fd, BLKGETSIZE64, &bytes) < 0)
            return -1;
        *(uint64_t *)argp = bytes / block;
        return 0;
    }
    case DKIOCGETBASE:
        return partition_base(fd, (uint64_t *)argp);
    case DKIOCSYNCHRONIZECACHE:
        return fsync(fd);
    default:
        return ioctl(fd, request, argp);
    }
}

/* Linux's fsync already flushes the drive's cache after the data (a FLUSH request to a block
 * device, the backing file's own fsync for a loop device): what F_FULLFSYNC asks of macOS. */
int platform_disk_full_fsync(int fd)
{
    return fsync(fd);
}
