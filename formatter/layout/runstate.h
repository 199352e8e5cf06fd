#pragma once

// The state of one run: the options, the volume object, the geometry taken from it, the runlists
// of the fixed system areas and the in-memory images that the builder fills and the write-out
// puts on the device. Process-wide, set in the order of the run's steps and cleared between runs.

#include "base/ntfs3g.h"

namespace marrowfen {

// The fixed time of every timestamp: 1970-01-01 in 100-ns units since 1601.
inline constexpr s64 kFixedTime = 0x019DB1DED53E8000LL;

inline constexpr const char *EXEC_NAME = "fresh_ntfs";

struct Options {
    char *dev_name;
    s64 part_start_sect;
    s64 sector_size;
    s64 num_sectors;
    s64 cluster_size;
    char *label;
    int sector_sized_mft_record;
};

extern Options opts;
extern ntfs_volume *g_vol;
extern u32 g_lcn_bitmap_byte_size;
extern int g_dynamic_buf_size;
extern u8 *g_dynamic_buf;
extern int g_mft_size;
extern int g_mft_bitmap_byte_size;
extern u8 *g_mft_bitmap;
extern u8 *g_buf;
extern INDEX_BLOCK *g_index_block;
extern s64 g_mft_lcn;
extern s64 g_mftmirr_lcn;
extern s64 g_logfile_lcn;
extern int g_logfile_size;
extern s64 g_mft_zone_end;
extern runlist *g_rl_boot;
extern runlist *g_rl_mft_bmp;
extern runlist *g_rl_mft;
extern runlist *g_rl_mftmirr;
extern runlist *g_rl_logfile;
extern runlist *g_rl_bad;
// The label converted to UTF-16 while the command line is read (none without -v).
extern ntfschar *g_label_ucs;
extern int g_label_ucs_len;
// The boot image, built with $Boot and written to cluster 0 last of all.
inline constexpr int kBootImageSize = 8192;
extern u8 *g_boot_image;

// Every value above back to its start (nothing allocated); the caller frees first.
void reset_run_state();

// The MFT record number n inside g_buf.
MFT_RECORD *mft_record(int n);

} // namespace marrowfen
