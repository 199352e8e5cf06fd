// fresh_ntfs's run: command line, device checks, volume parameters, layout, and the write-out.
#include "fresh_ntfs.h"
#include "geometry.h"
#include "marrowfen.h"

#include <platform/Getopt.h>
#include <wipefs.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace marrowfen {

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
Allocation *g_allocation;
ntfschar *g_label_ucs;
int g_label_ucs_len;
u8 *g_boot_image;

namespace {

// srandom seed: the fixed volume time in seconds since 1601, cut to 32 bits.
constexpr unsigned kRandomSeed = 0xB6109100u;
constexpr u32 kHiddenLevels = NTFS_LOG_LEVEL_QUIET | NTFS_LOG_LEVEL_VERBOSE | NTFS_LOG_LEVEL_PROGRESS;
constexpr int kMaxLabelUnits = 128;
constexpr int kDefaultPageSize = 4096;
constexpr s64 kMaxPartitionStart = 4294967295LL;
constexpr int kVolumeRecord = 3;
constexpr s64 kBootImageSize = 8192;

bool g_partition_start_forced;

int usage()
{
    std::fprintf(stderr, "%s - NTFS formatter for NTFS volumes.\n", EXEC_NAME);
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "usage: %s [-v <volume_name>] <device>\n", EXEC_NAME);
    return 1;
}

int utils_set_locale()
{
    if (!std::setlocale(LC_ALL, "")) {
        const char *locale = std::setlocale(LC_ALL, nullptr);
        ntfs_log_error("Failed to set locale, using default '%s'.\n", locale ? locale : "C");
        return 1;
    }
    return 0;
}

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

void reset_run_state()
{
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
    g_allocation = nullptr;
    g_label_ucs = nullptr;
    g_label_ucs_len = 0;
    g_boot_image = nullptr;
    g_partition_start_forced = false;
}

// Reads the command line into opts; false after the usage text.
bool parse_options(int argc, char **argv)
{
    restartGetopt(); // the entry point may run more than once in a process
    opterr = 0;
    int c;
    while ((c = getopt(argc, argv, GETOPT_IN_ORDER("mv:"))) != -1) {
        switch (c) {
        case 'm':
            opts.sector_sized_mft_record = 1;
            break;
        case 'v':
            opts.label = optarg;
            break;
        default:
            return false;
        }
    }
    if (argc - optind != 1)
        return false;
    opts.dev_name = argv[optind];
    return true;
}

// The label is checked with the command line, so a label $Volume cannot hold never reaches the
// device.
bool convert_label()
{
    if (!opts.label)
        return true;
    g_label_ucs_len = ntfs_mbstoucs(opts.label, &g_label_ucs);
    if (g_label_ucs_len < 0) {
        ntfs_log_error("Couldn't create $Volume: %s\n", std::strerror(errno));
        return false;
    }
    if (g_label_ucs_len > kMaxLabelUnits) {
        ntfs_log_error("Couldn't create $Volume: %s\n", std::strerror(ENAMETOOLONG));
        return false;
    }
    return true;
}

void install_logging()
{
    ntfs_log_reset();
    ntfs_log_set_handler(ntfs_log_handler_outerr_syslog);
    ntfs_log_clear_levels(kHiddenLevels);
    // libntfs-3g's own messages take the same way with the same mask.
    ::ntfs_log_set_handler(ntfs_log_handler_outerr_syslog);
    ::ntfs_log_clear_levels(~0u);
    ::ntfs_log_set_levels(ntfs_log_get_levels());
}

bool create_volume_object(struct ntfs_device_operations *ops)
{
    g_vol = ::ntfs_volume_alloc();
    if (!g_vol) {
        ntfs_log_perror("Could not create volume");
        return false;
    }
    g_vol->major_ver = 3;
    g_vol->minor_ver = 1;
    if (opts.label) {
        g_vol->vol_name = strdup(opts.label);
        if (!g_vol->vol_name) {
            ntfs_log_perror("Could not copy volume name");
            return false;
        }
    }
    g_vol->upcase_len = 65536;
    g_vol->upcase = static_cast<ntfschar *>(::ntfs_malloc(g_vol->upcase_len * sizeof(ntfschar)));
    if (!g_vol->upcase)
        return false;
    ntfs_upcase_table_build(g_vol->upcase, g_vol->upcase_len * sizeof(ntfschar));
    g_vol->attrdef = static_cast<ATTR_DEF *>(::ntfs_malloc(attrdef_ntfs3x_array.size()));
    if (!g_vol->attrdef) {
        ntfs_log_perror("Could not create attrdef structure");
        return false;
    }
    std::memcpy(g_vol->attrdef, attrdef_ntfs3x_array.data(), attrdef_ntfs3x_array.size());
    g_vol->attrdef_len = static_cast<s32>(attrdef_ntfs3x_array.size());

    g_vol->dev = marrowfen::ntfs_device_alloc(opts.dev_name, 0, ops, nullptr);
    if (!g_vol->dev) {
        ntfs_log_perror("Could not create device");
        return false;
    }
    return true;
}

bool marrowfen_formatter_open_partition()
{
    struct ntfs_device *dev = g_vol->dev;
    if (dev->d_ops->open(dev, O_RDWR)) {
        if (errno == ENOENT)
            ntfs_log_error("The device doesn't exist; did you specify it correctly?\n");
        else
            ntfs_log_perror("Could not open %s", dev->d_name);
        return false;
    }
    struct stat sbuf;
    if (dev->d_ops->stat(dev, &sbuf)) {
        ntfs_log_perror("Error getting information about %s", dev->d_name);
        return false;
    }
    if (!S_ISBLK(sbuf.st_mode)) {
        ntfs_log_error("%s is not a block device.\n", dev->d_name);
        ntfs_log_error("Refusing to make a filesystem here!\n");
        return false;
    }
    unsigned long mnt_flags = 0;
    // A device whose mount state cannot be told is refused like a mounted one.
    if (::ntfs_check_if_mounted(dev->d_name, &mnt_flags)) {
        ntfs_log_perror("Failed to determine whether %s is mounted", dev->d_name);
        ntfs_log_error("Refusing to make a filesystem here!\n");
        return false;
    }
    if (mnt_flags & NTFS_MF_MOUNTED) {
        ntfs_log_error("%s is mounted.\n", dev->d_name);
        ntfs_log_error("Refusing to make a filesystem here!\n");
        return false;
    }
    return true;
}

void report_geometry_error(GeometryError error, const VolumeGeometry &g)
{
    switch (error) {
    case GeometryError::None:
        break;
    case GeometryError::BadSectorSize:
        ntfs_log_error("The sector size is invalid.  It must be a power of two, e.g. 512, 1024.\n");
        break;
    case GeometryError::SectorSizeRange:
        ntfs_log_error("The sector size is invalid.  The minimum size is 256 bytes and the "
                       "maximum is 4096 bytes.\n");
        break;
    case GeometryError::NoSize:
        ntfs_log_error("Couldn't determine the size of %s.  Please specify the number of sectors "
                       "manually.\n", opts.dev_name);
        break;
    case GeometryError::TooSmall:
        ntfs_log_error("Device is too small (%llikiB).  Minimum NTFS volume size is 1MiB.\n",
                       static_cast<long long>(g.volume_size / 1024));
        break;
    case GeometryError::TooLarge:
        ntfs_log_error("Device is too large to hold an NTFS volume (maximum size is 256TiB).\n");
        break;
    case GeometryError::ClusterTooLarge:
        ntfs_log_error("The cluster size is invalid.  It cannot be more that 128 times the size "
                       "of the sector size.\n");
        break;
    case GeometryError::IllegalCombination:
        ntfs_log_error("Illegal combination of volume/cluster/sector size and/or cluster/sector "
                       "number.\n");
        break;
    case GeometryError::LogFileTooSmall:
        ntfs_log_error("$LogFile would be created with invalid size. This is not allowed as it "
                       "would cause Windows to blue screen and during boot.\n");
        break;
    }
}

// Asks the device for its sector size, size and partition start and fixes the geometry; nothing
// has been written when this refuses the device.
bool marrowfen_formatter_override_vol_params(VolumeGeometry *geometry)
{
    struct ntfs_device *dev = g_vol->dev;
    opts.sector_size = marrowfen::ntfs_device_sector_size_get(dev);
    if (opts.sector_size < 0) {
        opts.sector_size = 512;
        ntfs_log_warning("The sector size was not specified for %s and it could not be obtained "
                         "automatically.  It has been set to 512 bytes.\n", opts.dev_name);
    }
    GeometryRequest request;
    request.sector_size = opts.sector_size;
    request.sector_sized_mft_record = opts.sector_sized_mft_record;
    GeometryError error = check_sector_size(opts.sector_size);
    if (error == GeometryError::None) {
        marrowfen::ntfs_device_block_size_set(dev, static_cast<int>(opts.sector_size));
        request.device_sectors
            = marrowfen::ntfs_device_size_get(dev, static_cast<int>(opts.sector_size));
        if (request.device_sectors <= 0)
            error = GeometryError::NoSize;
    }
    if (error != GeometryError::None) {
        report_geometry_error(error, *geometry);
        return false;
    }

    opts.part_start_sect = marrowfen::ntfs_device_partition_start_sector_get(dev);
    if (opts.part_start_sect < 0) {
        opts.part_start_sect = 0;
        g_partition_start_forced = true;
        ntfs_log_warning("The partition start sector was not specified for %s and it could not "
                         "be obtained automatically.  It has been set to 0.\n", opts.dev_name);
    } else if (opts.part_start_sect > kMaxPartitionStart) {
        opts.part_start_sect = 0;
        g_partition_start_forced = true;
        ntfs_log_warning("The partition start sector specified for %s and the automatically "
                         "determined value is too large.  It has been set to 0.\n", opts.dev_name);
    }

    error = compute_volume_geometry(request, geometry);
    if (error != GeometryError::None) {
        report_geometry_error(error, *geometry);
        return false;
    }
    const VolumeGeometry &g = *geometry;
    opts.num_sectors = g.num_sectors;
    opts.cluster_size = g.cluster_size;
    ntfs_log_quiet("Cluster size has been automatically set to %u bytes.\n", g.cluster_size);
    if (g.cluster_size > 4096)
        ntfs_log_warning("Windows cannot use compression when the cluster size is larger than "
                         "4096 bytes.  Compression has been disabled for this volume.\n");
    if (g_partition_start_forced) {
        ntfs_log_warning("To boot from a device, Windows needs the 'partition start sector' to "
                         "be set.\n");
        ntfs_log_warning("Windows will not be able to boot from this device.\n");
    }

    g_vol->sector_size = static_cast<u16>(g.sector_size);
    g_vol->sector_size_bits = static_cast<u8>(ffsll(g.sector_size) - 1);
    g_vol->cluster_size = g.cluster_size;
    g_vol->cluster_size_bits = static_cast<u8>(ffs(static_cast<int>(g.cluster_size)) - 1);
    g_vol->mft_record_size = g.mft_record_size;
    g_vol->mft_record_size_bits = static_cast<u8>(ffs(static_cast<int>(g.mft_record_size)) - 1);
    g_vol->indx_record_size = g.index_block_size;
    g_vol->indx_record_size_bits = static_cast<u8>(ffs(static_cast<int>(g.index_block_size)) - 1);
    g_vol->nr_clusters = g.nr_clusters;
    return true;
}

// Old signatures go only once the device has passed every check.
void wipe_signatures()
{
    const struct ntfs_device *dev = g_vol->dev;
    if (!dev->d_private)
        return;
    wipefs_ctx handle = nullptr;
    int error = wipefs_alloc(*static_cast<const int *>(dev->d_private), 0, &handle);
    if (error) {
        ntfs_log_error("Error when allocating wipefs handle: %d (%s)\n", error, std::strerror(error));
        return;
    }
    error = wipefs_wipe(handle);
    if (error)
        ntfs_log_error("Error when wiping device: %d (%s)\n", error, std::strerror(error));
    wipefs_free(&handle);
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

// Sizes, buffers, runlists and cluster reservations of the system areas.
bool marrowfen_formatter_layout(const VolumeGeometry &g)
{
    g_lcn_bitmap_byte_size = g.lcn_bitmap_byte_size;
    g_dynamic_buf_size = marrowfen_formatter_get_page_size();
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

// The text for a failed (-1, errno) or short write.
const char *write_error_text(s64 result)
{
    return result == -1 ? std::strerror(errno) : "unknown error";
}

// Until the very last write cluster 0 holds zeros, so a format that stops half way never leaves
// a boot sector in front of half-written metadata.
bool clear_boot_area()
{
    const s64 length = g_rl_boot[0].length * g_vol->cluster_size;
    u8 *zeros = static_cast<u8 *>(::ntfs_calloc(length));
    if (!zeros)
        return false;
    const s64 written = marrowfen::ntfs_pwrite(g_vol->dev, 0, length, zeros);
    std::free(zeros);
    if (written != length) {
        ntfs_log_error("Couldn't clear the boot area: %s\n", write_error_text(written));
        return false;
    }
    return true;
}

bool sync_bitmap()
{
    ntfs_log_verbose("Syncing $Bitmap.\n");
    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, mft_record(FILE_Bitmap));
    if (!ctx) {
        ntfs_log_perror("Could not create an attribute search context");
        return false;
    }
    bool ok = false;
    if (marrowfen_formatter_attr_lookup(AT_DATA, AT_UNNAMED, 0, nullptr, 0, ctx)) {
        ntfs_log_error("BUG: $DATA attribute not found.\n");
    } else if (!ctx->attr->non_resident) {
        ntfs_log_error("Error : the global bitmap is resident\n");
    } else {
        runlist *rl = ::ntfs_mapping_pairs_decompress(g_vol, ctx->attr, nullptr);
        if (!rl) {
            ntfs_log_error("ntfs_mapping_pairs_decompress() failed\n");
        } else {
            const s64 written = ntfs_rlwrite(g_vol->dev, rl, nullptr, g_lcn_bitmap_byte_size,
                                             nullptr, WRITE_BITMAP);
            std::free(rl);
            if (written != g_lcn_bitmap_byte_size)
                ntfs_log_error("ntfs_rlwrite: %s\n", write_error_text(written));
            else
                ok = true;
        }
    }
    ::ntfs_attr_put_search_ctx(ctx);
    return ok;
}

bool write_mft_record(s64 lcn, int i)
{
    const u32 rs = g_vol->mft_record_size;
    const s64 written = marrowfen::ntfs_mst_pwrite(g_vol->dev, lcn * g_vol->cluster_size + s64(i) * rs, 1, rs,
                                        g_buf + s64(i) * rs);
    if (written != 1) {
        ntfs_log_error("ntfs_mst_pwrite: %s\n", write_error_text(written));
        return false;
    }
    return true;
}

bool write_mirror_record(int i)
{
    if (::ntfs_mft_usn_dec(mft_record(i))) {
        ntfs_log_error("ntfs_mft_usn_dec");
        return false;
    }
    return write_mft_record(g_mftmirr_lcn, i);
}

bool sync_mft()
{
    ntfs_log_verbose("Syncing $MFT.\n");
    for (int i = 0; i < g_mft_size / static_cast<int>(g_vol->mft_record_size); ++i)
        if (!write_mft_record(g_mft_lcn, i))
            return false;
    ntfs_log_verbose("Updating $MFTMirr.\n");
    const int mirrored = static_cast<int>(g_vol->cluster_size * g_rl_mftmirr[0].length
                                          / g_vol->mft_record_size);
    for (int i = 0; i < mirrored; ++i)
        if (!write_mirror_record(i))
            return false;
    return true;
}

// $Volume says "dirty" so that a check runs on the next mount when the backup boot sector is
// missing; its record is written again in $MFT and $MFTMirr.
bool mark_volume_dirty()
{
    ntfs_log_quiet("Setting the volume dirty so check disk runs on next reboot into Windows.\n");
    MFT_RECORD *m = mft_record(kVolumeRecord);
    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, m);
    if (!ctx) {
        ntfs_log_perror("Could not create an attribute search context");
        return false;
    }
    const bool found
        = !marrowfen_formatter_attr_lookup(AT_VOLUME_INFORMATION, nullptr, 0, nullptr, 0, ctx);
    if (found) {
        auto *vi = reinterpret_cast<VOLUME_INFORMATION *>(reinterpret_cast<u8 *>(ctx->attr)
                                                          + ctx->attr->value_offset);
        vi->flags = static_cast<VOLUME_FLAGS>(vi->flags | VOLUME_IS_DIRTY);
    } else {
        ntfs_log_error("BUG: $VOLUME_INFORMATION attribute not found.\n");
    }
    ::ntfs_attr_put_search_ctx(ctx);
    return found && write_mft_record(g_mft_lcn, kVolumeRecord)
        && (kVolumeRecord * g_vol->mft_record_size
                >= g_vol->cluster_size * g_rl_mftmirr[0].length
            || write_mirror_record(kVolumeRecord));
}

// The boot sectors go last: the backup, then (with $Volume marked dirty when the backup could
// not be written) the primary at cluster 0.
bool write_boot_sectors()
{
    if (create_backup_boot_sector(g_boot_image) && !mark_volume_dirty())
        return false;
    // $Boot goes out with its first sector still zero; that sector is the very last write.
    const s64 first = opts.sector_size;
    u8 *rest = static_cast<u8 *>(::ntfs_malloc(kBootImageSize));
    if (!rest)
        return false;
    std::memcpy(rest, g_boot_image, kBootImageSize);
    std::memset(rest, 0, first);
    const s64 covered = ntfs_rlwrite(g_vol->dev, g_rl_boot, rest, kBootImageSize, nullptr,
                                     WRITE_STANDARD);
    std::free(rest);
    if (covered != kBootImageSize) {
        ntfs_log_error("Couldn't create $Boot: %s\n", write_error_text(covered));
        return false;
    }
    const s64 written = marrowfen::ntfs_pwrite(g_vol->dev, 0, first, g_boot_image);
    if (written != first) {
        ntfs_log_error("Couldn't create $Boot: %s\n", write_error_text(written));
        return false;
    }
    return true;
}

bool marrowfen_formatter_write_out()
{
    ntfs_log_verbose("Syncing root directory index record.\n");
    if (!marrowfen_formatter_sync_index_record(g_index_block, mft_record(FILE_root)))
        return false;
    if (!sync_bitmap() || !sync_mft() || !write_boot_sectors())
        return false;
    ntfs_log_verbose("Syncing device.\n");
    struct ntfs_device *dev = g_vol->dev;
    if (dev->d_ops->sync(dev)) {
        ntfs_log_error("Syncing device. FAILED");
        return false;
    }
    ntfs_log_quiet("%s completed successfully. Have a nice day.\n", EXEC_NAME);
    return true;
}

void free_runlists()
{
    for (runlist **rl : {&g_rl_boot, &g_rl_mft_bmp, &g_rl_mft, &g_rl_mftmirr, &g_rl_logfile,
                         &g_rl_bad}) {
        std::free(*rl);
        *rl = nullptr;
    }
}

int marrowfen_formatter_cleanup(int status)
{
    if (g_vol) {
        struct ntfs_device *dev = g_vol->dev;
        if (dev && (dev->d_state & kDevOpen) && dev->d_ops->close(dev))
            ntfs_log_perror("Warning: Could not close %s", dev->d_name);
        if (dev && marrowfen::ntfs_device_free(dev) == 0)
            g_vol->dev = nullptr;
        std::free(g_vol->vol_name);
        std::free(g_vol->attrdef);
        std::free(g_vol->upcase);
        std::free(g_vol);
    }
    std::free(g_buf);
    std::free(g_index_block);
    std::free(g_dynamic_buf);
    std::free(g_mft_bitmap);
    std::free(g_boot_image);
    ntfs_ucsfree(g_label_ucs);
    free_runlists();
    while (g_allocation) {
        Allocation *next = g_allocation->next;
        std::free(g_allocation);
        g_allocation = next;
    }
    reset_run_state();
    if (status == 0)
        std::fprintf(stderr, "NTFS volume created successfully.\n");
    return status;
}

int marrowfen_formatter_redirect(int argc, char **argv, struct ntfs_device_operations *ops)
{
    reset_run_state();
    if (!parse_options(argc, argv))
        return usage();
    install_logging();
    utils_set_locale();
    if (!convert_label())
        return marrowfen_formatter_cleanup(1);
    srandom(kRandomSeed);

    VolumeGeometry geometry;
    const bool ready = create_volume_object(ops) && marrowfen_formatter_open_partition()
        && marrowfen_formatter_override_vol_params(&geometry);
    if (!ready)
        return marrowfen_formatter_cleanup(1);
    wipe_signatures();
    if (!marrowfen_formatter_layout(geometry) || !clear_boot_area()
        || !marrowfen_formatter_create_root_structures() || !marrowfen_formatter_write_out())
        return marrowfen_formatter_cleanup(1);
    return marrowfen_formatter_cleanup(0);
}

} // namespace

MFT_RECORD *mft_record(int n)
{
    return reinterpret_cast<MFT_RECORD *>(g_buf + s64(n) * g_vol->mft_record_size);
}

int bitmap_allocate(s64 lcn, s64 length)
{
    if (!length)
        return 1;
    Allocation *prev = nullptr;
    for (Allocation *a = g_allocation; a && a->lcn <= lcn; a = a->next)
        prev = a;
    Allocation *next = prev ? prev->next : g_allocation;
    bool ok = true;
    if ((prev && prev->lcn + prev->length > lcn) || (next && lcn + length > next->lcn)) {
        ntfs_log_error("Bitmap allocation error\n");
        ok = false;
    }
    if (prev && prev->lcn + prev->length == lcn) {
        prev->length += length;
        return ok;
    }
    auto *node = static_cast<Allocation *>(std::malloc(sizeof(Allocation)));
    if (!node) {
        ntfs_log_perror("Not enough memory");
        return 0;
    }
    node->lcn = lcn;
    node->length = length;
    node->next = next;
    if (prev)
        prev->next = node;
    else
        g_allocation = node;
    return ok;
}

void bitmap_release(s64 lcn, s64 length)
{
    const s64 end = lcn + length;
    Allocation **link = &g_allocation;
    while (Allocation *a = *link) {
        const s64 a_end = a->lcn + a->length;
        if (a_end <= lcn || a->lcn >= end) {
            link = &a->next;
            continue;
        }
        if (a->lcn < lcn && a_end > end) { // split around the released range
            auto *tail = static_cast<Allocation *>(std::malloc(sizeof(Allocation)));
            if (!tail)
                return;
            tail->lcn = end;
            tail->length = a_end - end;
            tail->next = a->next;
            a->length = lcn - a->lcn;
            a->next = tail;
            return;
        }
        if (a->lcn < lcn) {
            a->length = lcn - a->lcn;
            link = &a->next;
        } else if (a_end > end) {
            a->length = a_end - end;
            a->lcn = end;
            link = &a->next;
        } else {
            *link = a->next;
            std::free(a);
        }
    }
}

bool bitmap_is_allocated(s64 lcn)
{
    for (const Allocation *a = g_allocation; a && a->lcn <= lcn; a = a->next)
        if (lcn < a->lcn + a->length)
            return true;
    return false;
}

} // namespace marrowfen

extern "C" int fresh_ntfs_main_with_ops(int argc, char **argv, struct ntfs_device_operations *ops)
{
    return marrowfen::marrowfen_formatter_redirect(argc, argv,
                                                   ops ? ops : &marrowfen::ntfs_device_unix_io_ops);
}

extern "C" int fresh_ntfs_main(int argc, char **argv)
{
    return fresh_ntfs_main_with_ops(argc, argv, nullptr);
}
