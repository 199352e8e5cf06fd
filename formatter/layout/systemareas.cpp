// The fixed system areas of the new volume: their runlists and cluster reservations, and the
// buffers the builder fills, all taken from the computed geometry.
#include "layout/systemareas.h"

#include "layout/clusterbitmap.h"
#include "layout/runstate.h"

#include <cstdlib>
#include <initializer_list>
#include <unistd.h>

namespace marrowfen {

namespace {

constexpr int kDefaultPageSize = 4096;
// The run writer's scratch buffer: 256 pages (1 MiB with 4 KiB pages), so that a 64 MiB $LogFile
// goes out in 64 writes rather than 16,384.
constexpr int kScratchPages = 256;

// Two-element runlist: one run at lcn of length clusters from vcn 0, then the terminator.
runlist *make_runlist(s64 lcn, s64 length)
{
    auto *rl = static_cast<runlist *>(::ntfs_calloc(2 * sizeof(runlist)));
    if (!rl)
        return nullptr;
    rl[0].vcn = 0;
    rl[0].lcn = lcn;
    rl[0].length = length;
    rl[1].vcn = length;
    rl[1].lcn = -1;
    rl[1].length = 0;
    return rl;
}

bool reserve_runlist(runlist **rl, s64 lcn, s64 length)
{
    *rl = make_runlist(lcn, length);
    return *rl && bitmap_allocate(lcn, length);
}

int marrowfen_formatter_get_page_size()
{
    long page = sysconf(_SC_PAGESIZE);
    if (page < 0)
        page = sysconf(_SC_PAGESIZE);
    if (page < 0) {
        ntfs_log_warning("Failed to determine system page size.  Assuming safe default of 4096 "
                         "bytes.\n");
        return kDefaultPageSize;
    }
    return static_cast<int>(page);
}

bool marrowfen_formatter_initialize_rl_boot(const VolumeGeometry &g)
{
    return reserve_runlist(&g_rl_boot, 0, g.boot_clusters);
}

bool marrowfen_formatter_initialize_rl_bad()
{
    g_rl_bad = make_runlist(-1, g_vol->nr_clusters);
    return g_rl_bad != nullptr;
}

} // namespace

// Sizes, buffers, runlists and cluster reservations of the system areas.
bool marrowfen_formatter_layout(const VolumeGeometry &g)
{
    g_lcn_bitmap_byte_size = g.lcn_bitmap_byte_size;
    g_dynamic_buf_size = kScratchPages * marrowfen_formatter_get_page_size();
    g_dynamic_buf = static_cast<u8 *>(::ntfs_calloc(g_dynamic_buf_size));
    if (!g_dynamic_buf)
        return false;
    if (!bitmap_allocate(g.nr_clusters, s64(g_lcn_bitmap_byte_size) * 8 - g.nr_clusters))
        return false;

    g_mft_size = g.mft_size;
    g_mft_bitmap_byte_size = g.mft_bitmap_byte_size;
    g_mft_bitmap = static_cast<u8 *>(::ntfs_calloc(g_mft_bitmap_byte_size));
    if (!g_mft_bitmap || !reserve_runlist(&g_rl_mft_bmp, g.mft_bitmap_lcn, 1))
        return false;

    g_mft_lcn = g.mft_lcn;
    g_mft_zone_end = g.mft_zone_end;
    if (!reserve_runlist(&g_rl_mft, g.mft_lcn, g.mft_clusters))
        return false;
    g_mftmirr_lcn = g.mftmirr_lcn;
    if (!reserve_runlist(&g_rl_mftmirr, g.mftmirr_lcn, g.mftmirr_clusters))
        return false;
    g_logfile_lcn = g.logfile_lcn;
    g_logfile_size = g.logfile_size;
    if (!reserve_runlist(&g_rl_logfile, g.logfile_lcn, g.logfile_clusters))
        return false;
    if (!marrowfen_formatter_initialize_rl_boot(g))
        return false;
    g_buf = static_cast<u8 *>(::ntfs_calloc(g_mft_size));
    if (!g_buf)
        return false;
    return marrowfen_formatter_initialize_rl_bad();
}

void free_runlists()
{
    for (runlist **rl : {&g_rl_boot, &g_rl_mft_bmp, &g_rl_mft, &g_rl_mftmirr, &g_rl_logfile,
                         &g_rl_bad}) {
        std::free(*rl);
        *rl = nullptr;
    }
}

} // namespace marrowfen
