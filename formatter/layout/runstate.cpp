// The state of one run of the formatter, and its reset between runs in one process.
#include "layout/runstate.h"

namespace marrowfen {

// Defines the globals that the steps of one run share and clears them between runs; mft_record
// turns a record number into a pointer into g_buf.
Options opts;
ntfs_volume *g_vol;
u32 g_lcn_bitmap_byte_size;
int g_dynamic_buf_size;
u8 *g_dynamic_buf;
int g_mft_size;
int g_mft_bitmap_byte_size;
u8 *g_mft_bitmap;
u8 *g_buf;
INDEX_BLOCK *g_index_block;
s64 g_mft_lcn;
s64 g_mftmirr_lcn;
s64 g_logfile_lcn;
int g_logfile_size;
s64 g_mft_zone_end;
runlist *g_rl_boot;
runlist *g_rl_mft_bmp;
runlist *g_rl_mft;
runlist *g_rl_mftmirr;
runlist *g_rl_logfile;
runlist *g_rl_bad;
ntfschar *g_label_ucs;
int g_label_ucs_len;
u8 *g_boot_image;

void reset_run_state()
{
    // The values go by position and must follow the member order of Options; -1 starts the four
    // numbers outside the range of a real size or position.
    opts = Options{nullptr, -1, -1, -1, -1, nullptr, 0};
    g_vol = nullptr;
    g_lcn_bitmap_byte_size = 0;
    g_dynamic_buf_size = 0;
    g_dynamic_buf = nullptr;
    g_mft_size = 0;
    g_mft_bitmap_byte_size = 0;
    g_mft_bitmap = nullptr;
    g_buf = nullptr;
    g_index_block = nullptr;
    g_mft_lcn = g_mftmirr_lcn = g_logfile_lcn = 0;
    g_logfile_size = 0;
    g_mft_zone_end = 0;
    g_rl_boot = g_rl_mft_bmp = g_rl_mft = g_rl_mftmirr = g_rl_logfile = g_rl_bad = nullptr;
    g_label_ucs = nullptr;
    g_label_ucs_len = 0;
    g_boot_image = nullptr;
}

// n is not checked against g_mft_size. Both g_buf and g_vol must be set; with 1024-byte records,
// record 5 starts at byte 5120.
MFT_RECORD *mft_record(int n)
{
    return reinterpret_cast<MFT_RECORD *>(g_buf + s64(n) * g_vol->mft_record_size);
}

} // namespace marrowfen
