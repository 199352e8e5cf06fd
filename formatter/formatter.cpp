// fresh_ntfs's driver: runs the steps in order (command line, device checks, volume parameters,
// layout, building in memory, write-out) and cleans up after the first that fails.
#include "fresh_ntfs.h"

#include "base/logging.h"
#include "base/unistr.h"
#include "io/device.h"
#include "io/oldbootsectors.h"
#include "io/writeout.h"
#include "layout/clusterbitmap.h"
#include "layout/geometry.h"
#include "layout/runstate.h"
#include "layout/structures.h"
#include "layout/systemareas.h"

#include <platform/Getopt.h>
#include <wipefs.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace marrowfen {

namespace {

// srandom seed: the fixed volume time in seconds since 1601, cut to 32 bits.
constexpr unsigned kRandomSeed = 0xB6109100u;
// Levels masked out for the whole run, so ntfs_log_quiet lines such as the chosen cluster size do
// not show.
constexpr u32 kHiddenLevels = NTFS_LOG_LEVEL_QUIET | NTFS_LOG_LEVEL_VERBOSE | NTFS_LOG_LEVEL_PROGRESS;
// Counted in UTF-16 units, not characters: one outside the Basic Multilingual Plane takes two, so
// 65 of those make 130 units and are refused.
constexpr int kMaxLabelUnits = 128;
// The largest start sector an unsigned 32-bit value can hold; a larger one is replaced by 0.
constexpr s64 kMaxPartitionStart = 4294967295LL;

// Set when the start sector falls back to 0, so the boot warning is given after the geometry is
// known. It outlives a call, hence the resets at the start of a run and in cleanup.
bool g_partition_start_forced;

// Prints straight to stderr because logging is not installed yet, and returns the exit status so
// the caller can pass it on.
int usage()
{
    std::fprintf(stderr, "%s - NTFS formatter for NTFS volumes.\n", EXEC_NAME);
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "usage: %s [-v <volume_name>] <device>\n", EXEC_NAME);
    return 1;
}

// A failed setlocale leaves the current locale in force, and the query with a null pointer names
// it. The driver ignores the result, so a bad locale does not stop a format.
int utils_set_locale()
{
    if (!std::setlocale(LC_ALL, "")) {
        const char *locale = std::setlocale(LC_ALL, nullptr);
        ntfs_log_error("Failed to set locale, using default '%s'.\n", locale ? locale : "C");
        return 1;
    }
    return 0;
}

// Reads the command line into opts; false after the usage text.
bool parse_options(int argc, char **argv)
{
    restartGetopt(); // the entry point may run more than once in a process
    // Silences getopt's own messages; any bad option leads to the usage text instead.
    opterr = 0;
    int c;
    while ((c = getopt(argc, argv, GETOPT_IN_ORDER("mv:"))) != -1) {
        switch (c) {
        case 'm':
            opts.sector_sized_mft_record = 1;
            break;
        case 'v':
            // Points into argv without a copy, so argv must last for the whole run. A repeated -v
            // overrides the earlier one.
            opts.label = optarg;
            break;
        default:
            return false;
        }
    }
    // Exactly one operand must remain: with "-v X device" argc is 4 and optind ends at 3, which
    // leaves 1. No device, or two, gives the usage text.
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
    // The buffer belongs to the run state from here on, so the failure paths below leave it for
    // cleanup to free.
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
    // Must come before the library's mask is set below, since that mask is copied from this one.
    ntfs_log_clear_levels(kHiddenLevels);
    // libntfs-3g's own messages take the same way with the same mask.
    ::ntfs_log_set_handler(ntfs_log_handler_outerr_syslog);
    ::ntfs_log_clear_levels(~0u);
    ::ntfs_log_set_levels(ntfs_log_get_levels());
}

// Builds g_vol piece by piece without touching the device. On failure it returns at once and
// leaves the finished parts in g_vol, where cleanup finds and frees them.
bool create_volume_object(struct ntfs_device_operations *ops)
{
    g_vol = ::ntfs_volume_alloc();
    if (!g_vol) {
        ntfs_log_perror("Could not create volume");
        return false;
    }
    // Marks the volume as NTFS 3.1.
    g_vol->major_ver = 3;
    g_vol->minor_ver = 1;
    if (opts.label) {
        g_vol->vol_name = strdup(opts.label);
        if (!g_vol->vol_name) {
            ntfs_log_perror("Could not copy volume name");
            return false;
        }
    }
    // One entry for each possible UTF-16 unit, 0 to 65535, so a lookup by unit stays inside the
    // table.
    g_vol->upcase_len = 65536;
    g_vol->upcase = static_cast<ntfschar *>(::ntfs_malloc(g_vol->upcase_len * sizeof(ntfschar)));
    if (!g_vol->upcase)
        return false;
    ntfs_upcase_table_build(g_vol->upcase, g_vol->upcase_len * sizeof(ntfschar));
    // A heap copy of the constant table, because cleanup hands this pointer to free.
    g_vol->attrdef = static_cast<ATTR_DEF *>(::ntfs_malloc(attrdef_ntfs3x_array.size()));
    if (!g_vol->attrdef) {
        ntfs_log_perror("Could not create attrdef structure");
        return false;
    }
    std::memcpy(g_vol->attrdef, attrdef_ntfs3x_array.data(), attrdef_ntfs3x_array.size());
    g_vol->attrdef_len = static_cast<s32>(attrdef_ntfs3x_array.size());

    // State 0 and no private data describe a closed device; the open slot fills in the descriptor
    // later. The name is qualified because libntfs-3g has a function of the same name.
    g_vol->dev = marrowfen::ntfs_device_alloc(opts.dev_name, 0, ops, nullptr);
    if (!g_vol->dev) {
        ntfs_log_perror("Could not create device");
        return false;
    }
    return true;
}

// Opens the device first and then checks what was opened. A refusal leaves it open, since cleanup
// closes any device whose open flag is set.
bool marrowfen_formatter_open_partition()
{
    struct ntfs_device *dev = g_vol->dev;
    // Read-write access is asked for at the start, so with the standard table the exclusive lock
    // is held before any of the checks below.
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
    // The device layer can open a regular file, so it is this test that keeps image files from
    // being formatted.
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

// Only TooSmall reads g, so the other errors can be reported before the geometry has been
// computed. A volume_size of 524288 is shown as 512kiB.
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
    // A device that cannot tell its sector size is taken to have 512-byte sectors; the run goes on
    // with a warning.
    if (opts.sector_size < 0) {
        opts.sector_size = 512;
        ntfs_log_warning("The sector size was not specified for %s and it could not be obtained "
                         "automatically.  It has been set to 512 bytes.\n", opts.dev_name);
    }
    GeometryRequest request;
    request.sector_size = opts.sector_size;
    request.sector_sized_mft_record = opts.sector_sized_mft_record;
    // Comes before the size query, which needs a power of two as its block size.
    GeometryError error = check_sector_size(opts.sector_size);
    if (error == GeometryError::None) {
        // The result is not checked: the standard layer refuses this for block devices, and the
        // format does not depend on it.
        marrowfen::ntfs_device_block_size_set(dev, static_cast<int>(opts.sector_size));
        request.device_sectors
            = marrowfen::ntfs_device_size_get(dev, static_cast<int>(opts.sector_size));
        // Covers both a failed query and a device smaller than one sector, which rounds down to 0.
        if (request.device_sectors <= 0)
            error = GeometryError::NoSize;
    }
    if (error != GeometryError::None) {
        report_geometry_error(error, *geometry);
        return false;
    }

    opts.part_start_sect = marrowfen::ntfs_device_partition_start_sector_get(dev);
    // Not knowing the start sector is no reason to stop: the volume is still made, with 0 recorded
    // and a warning that Windows cannot boot from it.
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
    // The later steps read these from opts, so they are set only after the geometry has been
    // accepted.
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
    // ffsll counts bits from 1, so the shift is one less: 512 has bit 10 set by that count and
    // gives 9. This holds only for powers of two, as for the other shifts below.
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

// Old signatures go only once the device has passed every check; the write-out's flush before the
// primary boot sector makes the wipe durable with everything else. A failed wipe is only reported.
void wipe_signatures()
{
    const struct ntfs_device *dev = g_vol->dev;
    // An operations table may leave d_private null, and then there is no descriptor to wipe
    // through. If it is set, it must point to an int descriptor, whichever table is in use.
    if (!dev->d_private)
        return;
    wipefs_ctx handle = nullptr;
    // The wipefs calls return the error number itself, so that value and not errno goes to
    // strerror.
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

// Ends every run that got past the command line, failed or not, and returns the status it was
// given. It must cope with a run that stopped anywhere, so g_vol and its device may be null, and
// free accepts null for the rest.
int marrowfen_formatter_cleanup(int status)
{
    if (g_vol) {
        struct ntfs_device *dev = g_vol->dev;
        // Close comes before free because ntfs_device_free refuses a device that is still open.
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
    bitmap_release_all();
    // Runs after the frees, which need the pointers, so that another run in the same process
    // starts afresh.
    reset_run_state();
    g_partition_start_forced = false;
    if (status == 0)
        std::fprintf(stderr, "NTFS volume created successfully.\n");
    return status;
}

int marrowfen_formatter_redirect(int argc, char **argv, struct ntfs_device_operations *ops)
{
    // Comes before parse_options, which stores its results in the run state.
    reset_run_state();
    g_partition_start_forced = false;
    if (!parse_options(argc, argv))
        return usage();
    // convert_label and the later steps report through the log, so the handler has to be in place
    // first.
    install_logging();
    utils_set_locale();
    if (!convert_label())
        return marrowfen_formatter_cleanup(1);
    // The fixed seed makes random() give the same sequence in each run.
    srandom(kRandomSeed);

    VolumeGeometry geometry;
    // The order matters: the volume object holds the device that is opened next, and the geometry
    // is asked from the open device. The first failure skips the rest.
    const bool ready = create_volume_object(ops) && marrowfen_formatter_open_partition()
        && marrowfen_formatter_override_vol_params(&geometry);
    if (!ready)
        return marrowfen_formatter_cleanup(1);
    // The backup boot sector's place follows the volume's sectors, up to the device's end.
    const s64 device_bytes = opts.num_sectors * opts.sector_size + std::max<s64>(512, opts.sector_size);
    // device_bytes adds one sector, at least 512 bytes, to the volume: 2047 sectors of 512 bytes
    // give 1048064 + 512 = 1048576.
    if (!clear_old_backup_boot_sectors(g_vol->dev, device_bytes, opts.sector_size))
        return marrowfen_formatter_cleanup(1);
    wipe_signatures();
    // Evaluated left to right, stopping at the first failure: layout needs the geometry, the
    // structures are built from the layout, and the write-out comes last, once they are complete
    // in memory.
    if (!marrowfen_formatter_layout(geometry) || !clear_boot_area()
        || !marrowfen_formatter_create_root_structures() || !marrowfen_formatter_write_out())
        return marrowfen_formatter_cleanup(1);
    return marrowfen_formatter_cleanup(0);
}

} // namespace

} // namespace marrowfen

// A null table selects the standard one; fresh_ntfs_main relies on this.
extern "C" int fresh_ntfs_main_with_ops(int argc, char **argv, struct ntfs_device_operations *ops)
{
    return marrowfen::marrowfen_formatter_redirect(argc, argv,
                                                   ops ? ops : &marrowfen::ntfs_device_unix_io_ops);
}

extern "C" int fresh_ntfs_main(int argc, char **argv)
{
    return fresh_ntfs_main_with_ops(argc, argv, nullptr);
}
