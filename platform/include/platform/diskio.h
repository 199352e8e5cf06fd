#pragma once

/* The block-device seam of the formatter: the few places where opening, querying and flushing a
 * disk differ between macOS and the simulated Mac. On macOS each call is the plain system call
 * (open, ioctl, fcntl F_FULLFSYNC); the simulated Mac maps them onto Linux. C interface, so the
 * formatter's device layer can keep the C calling conventions of its operations table. */

#ifdef __cplusplus
extern "C" {
#endif

/* open(2) for formatting a device. Where the system supports it, a block device opened for
 * writing is opened exclusively, so a mounted or otherwise busy device fails with EBUSY. */
int platform_disk_open(const char *path, int flags);

/* ioctl(2) that understands the DKIOC* requests of <sys/disk.h>; any other request is passed on.
 * Returns 0 or -1 with errno. */
int platform_disk_ioctl(int fd, unsigned long request, void *argp);

/* fcntl(fd, F_FULLFSYNC): flush the file and the drive's cache (fsync on Linux, which does both).
 * -1 with ENOTSUP where the system has no such request, so the caller falls back to fsync. */
int platform_disk_full_fsync(int fd);

#ifdef __cplusplus
}
#endif
