#pragma once

// The BSD mount interfaces of macOS that the service uses, under names that do not collide with
// glibc's <sys/mount.h> (do not include both in one file: glibc declares MNT_FORCE itself).
// - getvfsbyname: whether a file-system type is registered with the kernel.
// - mac_mount / mac_unmount: mount(2) and unmount(2) in the macOS form.
// - mac_statfs: statfs(2) in the macOS form, for the space of a mounted volume.
// - getmntopts / getmntoptstr / getmntoptnum / freemntopts: "-o" option parsing against an
//   option table (libutil), with the standard table entries MOPT_*.

#ifdef __APPLE__
// On macOS the calls are the system's own.
#include <mntopts.h>
#include <sys/mount.h>
#define mac_mount mount
#define mac_unmount unmount
#define mac_statfs statfs
#else

#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MFSNAMELEN 15     /* length of a file-system type name, without the zero */
#define MFSTYPENAMELEN 16 /* the same with the zero */
#define MNAMELEN 1024     /* length of a mounted-on or mounted-from name */

/* Mount flags. */
#define MNT_RDONLY 0x00000001
#define MNT_SYNCHRONOUS 0x00000002
#define MNT_NOEXEC 0x00000004
#define MNT_NOSUID 0x00000008
#define MNT_NODEV 0x00000010
#define MNT_UNION 0x00000020
#define MNT_ASYNC 0x00000040
#define MNT_CPROTECT 0x00000080
#define MNT_QUARANTINE 0x00000400
#define MNT_LOCAL 0x00001000
#define MNT_QUOTA 0x00002000
#define MNT_ROOTFS 0x00004000
#define MNT_DOVOLFS 0x00008000
#define MNT_UPDATE 0x00010000
#define MNT_NOBLOCK 0x00020000
#define MNT_RELOAD 0x00040000
#define MNT_FORCE 0x00080000
#define MNT_DONTBROWSE 0x00100000
#define MNT_IGNORE_OWNERSHIP 0x00200000
#define MNT_AUTOMOUNTED 0x00400000
#define MNT_JOURNALED 0x00800000
#define MNT_NOUSERXATTR 0x01000000
#define MNT_DEFWRITE 0x02000000
#define MNT_NOATIME 0x10000000

struct vfsconf {
    uint32_t vfc_reserved1;
    char vfc_name[MFSNAMELEN];
    int vfc_typenum;
    int vfc_refcount;
    int vfc_flags;
    uint32_t vfc_reserved2;
    uint32_t vfc_reserved3;
};

/* 0 and *vfc filled when the type is registered; else -1 with errno ENOENT. On the simulated Mac
 * "ntfs" is registered while the machine state says so (the kernel extension is loaded); "apfs",
 * "hfs", "msdos" and "exfat" are built in. */
int getvfsbyname(const char *fsname, struct vfsconf *vfc);

/* mount(2). The simulated Mac understands the "ntfs" type with its 100-byte argument record
 * (device-path pointer at offset 0, kind 3 at offset 8) and records the mount in the machine
 * state; nothing is mounted on the host. 0, or -1 with errno:
 *   ENODEV   the type is not registered        ENOTSUP  a type other than "ntfs"
 *   EFAULT   no argument record or device      EINVAL   record kind not 3, or no NTFS volume on the device
 *   ENOENT   dir does not exist                ENOTDIR  dir is not a directory
 *   EPERM    dir or device outside the simulated Mac, or the caller is not root
 *   ENXIO    the device is no disk of the simulated Mac
 *   EBUSY    the device or dir is mounted already
 *   EROFS    read-write mount of read-only media
 * or the errno injected with the fault "mount(2)". */
int mac_mount(const char *type, const char *dir, int flags, void *data);

/* unmount(2): forgets the mount at dir. -1 with EINVAL when nothing is mounted there, EPERM for a
 * caller that is not root, or the errno injected with the fault "unmount(2)". */
int mac_unmount(const char *dir, int flags);

struct mac_statfs {
    uint32_t f_bsize;  /* block size */
    int32_t f_iosize;  /* preferred transfer size */
    uint64_t f_blocks; /* blocks in the volume */
    uint64_t f_bfree;  /* free blocks */
    uint64_t f_bavail; /* free blocks for an unprivileged user */
    uint64_t f_files;
    uint64_t f_ffree;
    uint32_t f_owner;
    uint32_t f_type;
    uint32_t f_flags; /* MNT_* */
    uint32_t f_fssubtype;
    char f_fstypename[MFSTYPENAMELEN]; /* "ntfs" */
    char f_mntonname[MNAMELEN];        /* macOS form, "/Volumes/USB" */
    char f_mntfromname[MNAMELEN];      /* macOS form, "/dev/disk4s1" */
};

/* statfs(2) for a path on a mounted volume of the simulated Mac (macOS form or mapped into the
 * sysroot): the volume's size, less the space the machine state records as used, is free. -1 with errno
 * ENOENT when no simulated volume is mounted there. */
int mac_statfs(const char *path, struct mac_statfs *buf);

/* ---- option parsing ---- */

struct mntopt {
    const char *m_option; /* option name */
    int m_inverse;        /* the name clears the flag ("rw" clears MNT_RDONLY) */
    int m_flag;           /* bit to set or clear */
    int m_altloc;         /* the flag lives in *altflagp rather than *flagp */
};

#define MOPT_ASYNC { "async", 0, MNT_ASYNC, 0 }
#define MOPT_NODEV { "dev", 1, MNT_NODEV, 0 }
#define MOPT_NOEXEC { "exec", 1, MNT_NOEXEC, 0 }
#define MOPT_NOSUID { "suid", 1, MNT_NOSUID, 0 }
#define MOPT_RDONLY { "rdonly", 0, MNT_RDONLY, 0 }
#define MOPT_SYNC { "sync", 0, MNT_SYNCHRONOUS, 0 }
#define MOPT_UNION { "union", 0, MNT_UNION, 0 }
#define MOPT_USERQUOTA { "userquota", 0, 0, 0 }
#define MOPT_GROUPQUOTA { "groupquota", 0, 0, 0 }
#define MOPT_BROWSE { "browse", 1, MNT_DONTBROWSE, 0 }
#define MOPT_AUTOMOUNTED { "automounted", 0, MNT_AUTOMOUNTED, 0 }
#define MOPT_QUARANTINE { "quarantine", 0, MNT_QUARANTINE, 0 }
#define MOPT_ATIME { "atime", 1, MNT_NOATIME, 0 }
#define MOPT_OWNERS { "owners", 1, MNT_IGNORE_OWNERSHIP, 0 }
#define MOPT_FORCE { "force", 0, MNT_FORCE, 0 }
#define MOPT_UPDATE { "update", 0, MNT_UPDATE, 0 }
#define MOPT_RELOAD { "reload", 0, MNT_RELOAD, 0 }

/* Words of /etc/fstab that mount itself accepts: "ro" and "rw" toggle MNT_RDONLY; "rq", "sw",
 * "xx" and "auto" mean nothing to it. */
#define MOPT_FSTAB_COMPAT \
    { "ro", 0, MNT_RDONLY, 0 }, { "rw", 1, MNT_RDONLY, 0 }, { "rq", 1, MNT_RDONLY, 0 }, { "sw", 0, 0, 0 }, \
    { "xx", 0, 0, 0 }, { "auto", 0, 0, 0 }

#define MOPT_STDOPTS \
    MOPT_USERQUOTA, MOPT_GROUPQUOTA, MOPT_FSTAB_COMPAT, MOPT_NODEV, MOPT_NOEXEC, MOPT_NOSUID, MOPT_RDONLY, \
    MOPT_UNION, MOPT_BROWSE, MOPT_AUTOMOUNTED, MOPT_QUARANTINE, MOPT_ATIME, MOPT_OWNERS

typedef struct mntoptparse *mntoptparse_t;

/* When zero (the default), getmntopts reports an unknown option on standard error. */
extern int getmnt_silent;

/* Parses the comma-separated words of options against the table m0 (ended by { NULL, 0, 0, 0 }). A word
 * found in the table sets or clears its flag in *flagp (or *altflagp); "noX" does the opposite of
 * "X"; "name=value" is looked up by name. Returns a parse result for getmntoptstr/getmntoptnum,
 * released with freemntopts; NULL with errno EINVAL for an unknown word (flags then unchanged)
 * or ENOMEM. */
mntoptparse_t getmntopts(const char *options, const struct mntopt *m0, int *flagp, int *altflagp);
/* The value of "opt=value" ("" for a bare "opt"), NULL when opt was not given. */
const char *getmntoptstr(mntoptparse_t mp, const char *opt);
/* The number of "opt=value" (decimal, 0x hex or 0 octal); -1 with errno when absent or not a number. */
long getmntoptnum(mntoptparse_t mp, const char *opt);
void freemntopts(mntoptparse_t mp);

#ifdef __cplusplus
}
#endif

#endif // __APPLE__
