// The volume geometry as a pure function of what the device reports (see geometry.h).
#include "layout/geometry.h"

namespace marrowfen {

namespace {

// Derives the whole volume layout from a sector size and a sector count, without touching a device
// or shared state. compute_volume_geometry works strictly forwards: the checked sector size gives
// the volume size, that gives the cluster size and count, and these give the record sizes and the
// placements, with $MFTMirr in the middle and $LogFile behind it. Moving a step up would make it
// read a field that is still zero.
constexpr int64_t kMinVolumeSize = 1048576;   // 1 MiB
constexpr uint32_t kFirstClusterSize = 4096;
constexpr uint32_t kMaxClusterSize = 65536;
constexpr int kMaxClusterSectors = 128;
constexpr int64_t kBootAreaSize = 8192;       // $Boot
constexpr int64_t kMftMinStart = 16384;       // $MFT never starts below this byte
constexpr int kSystemRecords = 27;            // records 0..26
constexpr int kMirroredRecords = 4;
constexpr int32_t kMinLogFileSize = 262144;   // 256 KiB

// Rounds down, and gives 0 for both 0 and 1; cluster sizes are powers of two, so 4096 gives
// exactly 12.
int log2_of(uint64_t v)
{
    int bits = 0;
    while (v > 1) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

int64_t ceil_div(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

} // namespace

// Between 200 MiB and 12 GiB the log takes half a percent of the volume, rounded down to whole
// clusters: 1 GiB with 4096-byte clusters gives 5368709, then 1310 clusters or 5365760 bytes.
int64_t logfile_size_for_volume(int64_t volume_bytes, uint32_t cluster_size)
{
    if (volume_bytes < 2 * 1024 * 1024)
        return 256 * 1024;
    if (volume_bytes < 4000000)
        return 512 * 1024;
    if (volume_bytes <= 200LL * 1024 * 1024)
        return 2 * 1024 * 1024;
    if (volume_bytes >= 12LL * 1024 * 1024 * 1024)
        return 64 * 1024 * 1024;
    return (volume_bytes / 200) / cluster_size * cluster_size;
}

GeometryError check_sector_size(int64_t sector_size)
{
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 768 & 767
    // leaves 512.
    if (sector_size <= 0 || sector_size & (sector_size - 1))
        return GeometryError::BadSectorSize;
    if (sector_size < 256 || sector_size > 4096)
        return GeometryError::SectorSizeRange;
    return GeometryError::None;
}

GeometryError compute_volume_geometry(const GeometryRequest &request, VolumeGeometry *out)
{
    VolumeGeometry &g = *out;
    g = VolumeGeometry();
    g.sector_size = request.sector_size;
    const GeometryError sector_error = check_sector_size(g.sector_size);
    if (sector_error != GeometryError::None)
        return sector_error;
    if (request.device_sectors <= 0)
        return GeometryError::NoSize;

    // The last sector (the last 512 bytes for 256-byte sectors) keeps the backup boot sector.
    g.num_sectors = request.device_sectors - (g.sector_size < 512 ? 512 / g.sector_size : 1);
    g.volume_size = g.sector_size * g.num_sectors;
    if (g.volume_size < kMinVolumeSize)
        return GeometryError::TooSmall;

    // The smallest cluster from 4 KiB up that keeps the count below 2^32.
    g.cluster_size = kFirstClusterSize;
    // The shift is nonzero once the count reaches 2^32: a 16 TiB volume fails at 4 KiB (2^44 >> 44
    // is 1) and settles on 8 KiB.
    while (static_cast<uint64_t>(g.volume_size) >> (log2_of(g.cluster_size) + 32)) {
        if (g.cluster_size == kMaxClusterSize)
            return GeometryError::TooLarge;
        g.cluster_size <<= 1;
    }
    if (g.cluster_size > kMaxClusterSectors * g.sector_size)
        return GeometryError::ClusterTooLarge;

    g.nr_clusters = static_cast<int64_t>(static_cast<uint64_t>(g.volume_size) / g.cluster_size);
    if ((g.num_sectors * g.sector_size) / g.cluster_size != g.nr_clusters
        || g.volume_size / g.sector_size != g.num_sectors)
        return GeometryError::IllegalCombination;

    g.mft_record_size = request.sector_sized_mft_record && g.sector_size > 1024
        ? static_cast<uint32_t>(g.sector_size) : 1024;
    g.index_block_size = g.sector_size > 4096 ? static_cast<uint32_t>(g.sector_size) : 4096;

    // Bits are rounded up to bytes and those to a multiple of 8, so 1000 clusters need 125 bytes
    // and get 128.
    g.lcn_bitmap_byte_size = static_cast<uint32_t>(((g.nr_clusters + 7) / 8 + 7) & ~7LL);
    g.mft_size = static_cast<int32_t>(
        g.cluster_size > kSystemRecords * g.mft_record_size ? g.cluster_size
                                                            : kSystemRecords * g.mft_record_size);
    g.mft_bitmap_byte_size = ((g.mft_size / g.mft_record_size + 7) / 8 + 7) & ~7;

    const int64_t cs = g.cluster_size;
    g.boot_clusters = ceil_div(kBootAreaSize, cs);
    g.mft_bitmap_lcn = (cs + kBootAreaSize - 1) / cs;
    g.mft_lcn = g.mft_bitmap_lcn + 1;
    // With 4 KiB clusters the bitmap sits at cluster 2 and $MFT would start at 3, byte 12288, so
    // it moves to cluster 4.
    if (g.mft_lcn * cs < kMftMinStart)
        g.mft_lcn = (cs + kMftMinStart - 1) / cs;
    g.mft_zone_end = g.mft_lcn + g.nr_clusters / 8;
    g.mft_clusters = ceil_div(g.mft_size, cs);

    g.mftmirr_lcn = (g.sector_size * g.num_sectors / 2) / cs;
    g.mftmirr_clusters = ceil_div(int64_t(kMirroredRecords) * g.mft_record_size, cs);

    // $LogFile follows $MFTMirr and is halved until it ends before the last cluster.
    g.logfile_lcn = g.mftmirr_lcn + g.mftmirr_clusters;
    int32_t size = static_cast<int32_t>(logfile_size_for_volume(g.nr_clusters * cs, g.cluster_size));
    // A 4 MiB volume of 1024 clusters asks for 2 MiB: 513 + 512 passes the end, so the log shrinks
    // to 1 MiB, or 256 clusters.
    while (g.logfile_lcn + static_cast<uint32_t>(size) / g.cluster_size
           >= static_cast<uint64_t>(g.nr_clusters))
        size >>= 1;
    g.logfile_clusters = static_cast<uint32_t>(size) / g.cluster_size;
    g.logfile_size = static_cast<int32_t>(ceil_div(size, cs) * cs);
    if (g.logfile_size < kMinLogFileSize)
        return GeometryError::LogFileTooSmall;
    return GeometryError::None;
}

} // namespace marrowfen
