#pragma once

/* The disk ioctls of macOS's <sys/disk.h> that the formatter uses. On the simulated Mac they are
 * carried out by platform_disk_ioctl() (platform/diskio.h), which maps each onto its Linux
 * counterpart. */
#include <stdint.h>

#define DKIOCGETBLOCKSIZE       0x40046418UL /* uint32_t: bytes per device block */
#define DKIOCGETBLOCKCOUNT      0x40086419UL /* uint64_t: number of device blocks */
#define DKIOCGETBASE            0x40086449UL /* uint64_t: byte offset of the partition on its disk */
#define DKIOCSYNCHRONIZECACHE   0x20006416UL /* no argument: flush the drive's write cache */
