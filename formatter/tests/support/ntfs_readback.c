/*
 * ntfs_readback: an independent reader of NTFS volumes for the formatter's tests, built only on
 * libntfs-3g (never on the formatter's own code).
 *
 *   ntfs_readback info DEVICE      mounts read-only and prints the geometry, the label, the volume
 *                                  flags and the entries of the root and $Extend indexes
 *   ntfs_readback bitmap DEVICE    mounts read-only and prints the used cluster ranges of $Bitmap
 *                                  as "used FIRST COUNT" lines
 *   ntfs_readback readback DEVICE [BYTES]
 *                                  mounts read-write, creates a directory with a resident file
 *                                  and a file of BYTES (default 102523: several clusters, the
 *                                  last one partly), unmounts, mounts again read-only and
 *                                  compares what it reads with what it wrote
 *
 * Output is "key=value" lines on standard output; exit status 0 when every step worked, 1 with a
 * message on standard error otherwise.
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <ntfs-3g/types.h>
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/dir.h>
#include <ntfs-3g/inode.h>
#include <ntfs-3g/logging.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/volume.h>

/* The directory and file names are used both when writing and when building the paths to compare,
   so a change here keeps the two passes in step. */
static const char dir_name[] = "bm-readback";
static const char big_name[] = "pattern.bin";
static const char small_name[] = "small.txt";
static const char small_text[] = "resident file written by ntfs_readback\n";
/* Spans several clusters and ends inside one, so runs and the initialized size both matter. */
static s64 big_size = 100 * 1024 + 123;

/* Always returns 1, so a caller can report and hand back the failing status in one statement. The
   reason printed is whatever errno holds at the time of the call. */
static int fail(const char *what)
{
    fprintf(stderr, "ntfs_readback: %s: %s\n", what, strerror(errno));
    return 1;
}

/* The first term repeats every 256 bytes; the second adds one more for each 512-byte block, so
   blocks read back in the wrong order do not match. Offset 0 gives 0, while offset 512 gives 67072
   + 1, whose low byte is 1. The whole pattern repeats only after 131072 bytes, beyond the default
   size. */
static unsigned char pattern_byte(s64 i)
{
    return (unsigned char)((i * 131 + (i >> 9)) & 0xFF);
}

/* Callback for ntfs_readdir, called once per index entry; a nonzero return ends the walk and makes
   list_dir fail. The key to print travels through the untyped first argument. */
static int print_entry(void *prefix, const ntfschar *name, const int name_len, const int name_type,
                       const s64 pos, const MFT_REF mref, const unsigned dt_type)
{
    char *utf8 = NULL;
    (void)pos;
    (void)dt_type;
    /* A file with a separate short name has two index entries. Dropping the DOS one lists the file
       once, under its long name; a name that serves as both has another type and is still printed. */
    if (name_type == FILE_NAME_DOS)
        return 0;
    /* Because utf8 starts as NULL, the library allocates the converted string, which is freed
       below. */
    if (ntfs_ucstombs(name, name_len, &utf8, 0) < 0)
        return -1;
    /* MREF drops the sequence number in the top 16 bits: reference 0x0005000000000005 prints as
       record 5. */
    printf("%s=%s %llu\n", (const char *)prefix, utf8, (unsigned long long)MREF(mref));
    free(utf8);
    return 0;
}

static int list_dir(ntfs_volume *vol, const char *path, const char *prefix)
{
    ntfs_inode *ni = ntfs_pathname_to_inode(vol, NULL, path);
    s64 pos = 0;
    int rc;
    if (!ni)
        return fail(path);
    /* The result is kept until the inode is closed, so the inode is released whether or not the
       walk succeeded. */
    rc = ntfs_readdir(ni, &pos, (void *)prefix, print_entry);
    ntfs_inode_close(ni);
    return rc ? fail(path) : 0;
}

static int cmd_info(ntfs_volume *vol)
{
    printf("version=%u.%u\n", vol->major_ver, vol->minor_ver);
    printf("sector_size=%u\n", vol->sector_size);
    printf("cluster_size=%u\n", vol->cluster_size);
    printf("mft_record_size=%u\n", vol->mft_record_size);
    printf("index_record_size=%u\n", vol->indx_record_size);
    printf("clusters=%lld\n", (long long)vol->nr_clusters);
    printf("mft_lcn=%lld\n", (long long)vol->mft_lcn);
    printf("mftmirr_lcn=%lld\n", (long long)vol->mftmirr_lcn);
    printf("mftmirr_records=%d\n", vol->mftmirr_size);
    printf("volume_flags=0x%04x\n", le16_to_cpu(vol->flags));
    printf("label=%s\n", vol->vol_name ? vol->vol_name : "");
    /* This call fills in free_clusters, so it has to come before the line that prints it. */
    if (ntfs_volume_get_free_space(vol))
        return fail("free space");
    printf("free_clusters=%lld\n", (long long)vol->free_clusters);
    if (list_dir(vol, "/", "root") || list_dir(vol, "/$Extend", "extend"))
        return 1;
    return 0;
}

/* Turns the bitmap into runs of used clusters. run_start is the first cluster of the open run, or
   -1 when none is open; it lives outside the read loop, so a run may cross from one chunk into the
   next. */
static int cmd_bitmap(ntfs_volume *vol)
{
    enum { chunk = 65536 };
    unsigned char *buf = malloc(chunk);
    s64 lcn = 0, run_start = -1;
    s64 pos = 0;
    if (!buf)
        return fail("malloc");
    while (lcn < vol->nr_clusters) {
        s64 got = ntfs_attr_pread(vol->lcnbmp_na, pos, chunk, buf);
        s64 bit;
        /* Zero bytes also counts as failure: the bitmap ended before covering every cluster, and
           continuing would loop forever. */
        if (got <= 0) {
            free(buf);
            return fail("read $Bitmap");
        }
        /* The cluster limit leaves out the padding bits of the last bytes. With 1001 clusters, 126
           bytes hold 1008 bits and the last 7 are ignored. */
        for (bit = 0; bit < got * 8 && lcn < vol->nr_clusters; ++bit, ++lcn) {
            /* Bits are numbered from the least significant one, so cluster 10 is bit 2 of byte 1. */
            int used = (buf[bit >> 3] >> (bit & 7)) & 1;
            if (used && run_start < 0)
                run_start = lcn;
            /* The first free cluster closes the run: clusters 0 to 2 used and 3 free prints "used
               0 3". */
            if (!used && run_start >= 0) {
                printf("used %lld %lld\n", (long long)run_start, (long long)(lcn - run_start));
                run_start = -1;
            }
        }
        pos += got;
    }
    /* A run that reaches the last cluster meets no free bit to close it, so it is printed here. */
    if (run_start >= 0)
        printf("used %lld %lld\n", (long long)run_start, (long long)(lcn - run_start));
    free(buf);
    return 0;
}

/* Returns an open inode that the caller must close, or NULL if the name cannot be converted or the
   creation fails. */
static ntfs_inode *create_child(ntfs_inode *dir, const char *name, mode_t type)
{
    ntfschar *uname = NULL;
    int len = ntfs_mbstoucs(name, &uname);
    ntfs_inode *ni;
    if (len < 0)
        return NULL;
    ni = ntfs_create(dir, const_cpu_to_le32(0), uname, (u8)len, type);
    free(uname);
    return ni;
}

static int write_file(ntfs_inode *dir, const char *name, const unsigned char *data, s64 size)
{
    ntfs_inode *ni = create_child(dir, name, S_IFREG);
    ntfs_attr *na;
    s64 done;
    if (!ni)
        return fail(name);
    na = ntfs_attr_open(ni, AT_DATA, AT_UNNAMED, 0);
    if (!na) {
        ntfs_inode_close(ni);
        return fail(name);
    }
    done = ntfs_attr_pwrite(na, 0, size, data);
    ntfs_attr_close(na);
    /* A new inode must be closed through its directory: the directory is not on disk yet. */
    if (ntfs_inode_close_in_dir(ni, dir) || done != size)
        return fail(name);
    return 0;
}

static int write_files(ntfs_volume *vol, const unsigned char *big)
{
    ntfs_inode *root = ntfs_inode_open(vol, FILE_root);
    ntfs_inode *dir;
    int rc;
    if (!root)
        return fail("open root");
    dir = create_child(root, dir_name, S_IFDIR);
    if (!dir) {
        ntfs_inode_close(root);
        return fail(dir_name);
    }
    /* The small file is skipped once the big one fails, and rc ends up 0 or 1. */
    rc = write_file(dir, big_name, big, big_size)
         || write_file(dir, small_name, (const unsigned char *)small_text, sizeof small_text - 1);
    /* The close comes first in the condition so that it runs even after an error; rc keeps the
       earlier failure. The directory is closed before root, which its close still needs. */
    if (ntfs_inode_close_in_dir(dir, root) && !rc)
        rc = fail(dir_name);
    if (ntfs_inode_close(root) && !rc)
        rc = fail("close root");
    return rc;
}

static int compare_file(ntfs_volume *vol, const char *name, const unsigned char *want, s64 size)
{
    char path[128];
    ntfs_inode *ni;
    ntfs_attr *na;
    unsigned char *got;
    s64 n;
    int same;
    snprintf(path, sizeof path, "/%s/%s", dir_name, name);
    ni = ntfs_pathname_to_inode(vol, NULL, path);
    if (!ni)
        return fail(path);
    na = ntfs_attr_open(ni, AT_DATA, AT_UNNAMED, 0);
    /* One spare byte lets the read below run past the expected end, so a file that is too long
       shows up as a larger count. */
    got = malloc(size + 1);
    if (!na || !got) {
        free(got);
        if (na)
            ntfs_attr_close(na);
        ntfs_inode_close(ni);
        return fail(path);
    }
    n = ntfs_attr_pread(na, 0, size + 1, got);
    /* The recorded size and the count read are checked first, so memcmp runs only when got holds
       size valid bytes. */
    same = na->data_size == size && n == size && memcmp(got, want, size) == 0;
    free(got);
    ntfs_attr_close(na);
    ntfs_inode_close(ni);
    if (!same) {
        fprintf(stderr, "ntfs_readback: %s reads back different data (%lld bytes)\n", path,
                (long long)n);
        return 1;
    }
    return 0;
}

/* Unmounting between writing and comparing means the data is read through a fresh mount, not from
   state the first one held in memory. */
static int cmd_readback(const char *device)
{
    unsigned char *big = malloc(big_size);
    ntfs_volume *vol;
    s64 i;
    int rc;
    if (!big)
        return fail("malloc");
    for (i = 0; i < big_size; ++i)
        big[i] = pattern_byte(i);

    vol = ntfs_mount(device, NTFS_MNT_NONE);
    if (!vol) {
        free(big);
        return fail("mount read-write");
    }
    rc = write_files(vol, big);
    if (ntfs_umount(vol, FALSE) && !rc)
        rc = fail("unmount");
    if (!rc) {
        vol = ntfs_mount(device, NTFS_MNT_RDONLY);
        if (!vol) {
            rc = fail("mount again");
        } else {
            rc = compare_file(vol, big_name, big, big_size)
                 || compare_file(vol, small_name, (const unsigned char *)small_text,
                                 sizeof small_text - 1);
            ntfs_umount(vol, FALSE);
        }
    }
    free(big);
    if (!rc)
        printf("readback=ok\n");
    return rc;
}

int main(int argc, char **argv)
{
    ntfs_volume *vol;
    int rc;
    if (argc < 3 || argc > 4 || (argc == 4 && strcmp(argv[1], "readback") != 0)) {
        fprintf(stderr, "usage: %s info|bitmap|readback DEVICE [BYTES]\n", argv[0]);
        return 2;
    }
    if (argc == 4) {
        /* Text without a leading number converts to 0 and is refused like a negative size. The
           value must be set before cmd_readback, which sizes its buffer by it. */
        big_size = strtoll(argv[3], NULL, 10);
        if (big_size <= 0) {
            fprintf(stderr, "ntfs_readback: bad size %s\n", argv[3]);
            return 2;
        }
    }
    /* The library's own complaints explain a failed mount better than errno alone. */
    ntfs_log_set_handler(ntfs_log_handler_stderr);

    /* Handled before the shared mount below, because this command does its own mounting, first
       read-write and then read-only. */
    if (strcmp(argv[1], "readback") == 0)
        return cmd_readback(argv[2]);
    /* Rejecting unknown commands here keeps them from touching the device, and lets the choice
       below treat anything but info as bitmap. */
    if (strcmp(argv[1], "info") != 0 && strcmp(argv[1], "bitmap") != 0) {
        fprintf(stderr, "ntfs_readback: unknown command %s\n", argv[1]);
        return 2;
    }
    vol = ntfs_mount(argv[2], NTFS_MNT_RDONLY);
    if (!vol)
        return fail("mount read-only");
    rc = strcmp(argv[1], "info") == 0 ? cmd_info(vol) : cmd_bitmap(vol);
    ntfs_umount(vol, FALSE);
    return rc;
}
