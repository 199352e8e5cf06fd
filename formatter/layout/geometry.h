#pragma once

// The volume geometry as a pure function of what the device reports: sector size and cluster
// size, and where $Boot, the $MFT bitmap, $MFT, $MFTMirr and $LogFile lie and how large they are.

#include <cstdint>

namespace marrowfen {

struct GeometryRequest {
    int64_t sector_size = 512;       // bytes per device sector (256..4096, a power of two)
    int64_t device_sectors = 0;      // sectors of the whole device
    bool sector_sized_mft_record = false; // -m: MFT records as large as a sector above 1024
};

struct VolumeGeometry {
    int64_t sector_size = 0;
    int64_t num_sectors = 0;         // sectors of the volume, the backup boot sector excluded
    int64_t volume_size = 0;         // bytes
    uint32_t cluster_size = 0;
    int64_t nr_clusters = 0;
    uint32_t mft_record_size = 0;
    uint32_t index_block_size = 0;
    uint32_t lcn_bitmap_byte_size = 0; // $Bitmap value length
    int32_t mft_size = 0;              // bytes of $MFT built and written
    int32_t mft_bitmap_byte_size = 0;
    int64_t boot_clusters = 0;         // $Boot at cluster 0
    int64_t mft_bitmap_lcn = 0;        // one cluster
    int64_t mft_lcn = 0;
    int64_t mft_clusters = 0;
    int64_t mft_zone_end = 0;
    int64_t mftmirr_lcn = 0;
    int64_t mftmirr_clusters = 0;
    int64_t logfile_lcn = 0;
    int64_t logfile_clusters = 0;
    int32_t logfile_size = 0;          // bytes, a whole number of clusters
};

enum class GeometryError {
    None,
    BadSectorSize,      // not a power of two
    SectorSizeRange,    // outside 256..4096
    NoSize,             // the device reports no sectors
    TooSmall,           // volume below 1 MiB
    TooLarge,           // needs 2^32 or more clusters of 64 KiB
    ClusterTooLarge,    // cluster above 128 sectors
    IllegalCombination, // the size products overflow
    LogFileTooSmall,    // $LogFile would be below 256 KiB
};

// BadSectorSize, SectorSizeRange or None for a device sector size.
GeometryError check_sector_size(int64_t sector_size);

// Computes every placement and size; on an error *out holds what was computed up to it (the
// volume size for TooSmall).
GeometryError compute_volume_geometry(const GeometryRequest &request, VolumeGeometry *out);

// The $LogFile size for a volume of the given bytes before it is fitted into the volume.
int64_t logfile_size_for_volume(int64_t volume_bytes, uint32_t cluster_size);

} // namespace marrowfen
