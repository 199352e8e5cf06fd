// The write-out: the root index block, $Bitmap, $MFT and $MFTMirr from memory, then the boot
// sectors behind a device sync, the primary one last of all, and the sync that ends the run.
#include "io/writeout.h"

#include "io/device.h"
#include "io/runwriter.h"
#include "layout/attributes.h"
#include "layout/index.h"
#include "layout/runstate.h"
#include "layout/structures.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace marrowfen {

namespace {

constexpr int kVolumeRecord = 3;

// The text for a failed (-1, errno) or short write.
const char *write_error_text(s64 result)
{
    return result == -1 ? std::strerror(errno) : "unknown error";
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

// count records of g_buf from record first, to the run at lcn, in one protected write.
bool write_mft_records(s64 lcn, int first, int count)
{
    const u32 rs = g_vol->mft_record_size;
    const s64 written = marrowfen::ntfs_mst_pwrite(
        g_vol->dev, lcn * g_vol->cluster_size + s64(first) * rs, count, rs, g_buf + s64(first) * rs);
    if (written != count) {
        ntfs_log_error("ntfs_mst_pwrite: %s\n", write_error_text(written));
        return false;
    }
    return true;
}

// The mirror gets the same update sequence numbers as the records in $MFT: each is stepped back
// before the protected write steps it on again.
bool write_mirror_records(int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        if (::ntfs_mft_usn_dec(mft_record(i))) {
            ntfs_log_error("ntfs_mft_usn_dec");
            return false;
        }
    }
    return write_mft_records(g_mftmirr_lcn, first, count);
}

int mirrored_records()
{
    return static_cast<int>(g_vol->cluster_size * g_rl_mftmirr[0].length / g_vol->mft_record_size);
}

bool sync_mft()
{
    ntfs_log_verbose("Syncing $MFT.\n");
    if (!write_mft_records(g_mft_lcn, 0, g_mft_size / static_cast<int>(g_vol->mft_record_size)))
        return false;
    ntfs_log_verbose("Updating $MFTMirr.\n");
    return write_mirror_records(0, mirrored_records());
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
    return found && write_mft_records(g_mft_lcn, kVolumeRecord, 1)
        && (kVolumeRecord >= mirrored_records() || write_mirror_records(kVolumeRecord, 1));
}

// A device flush: every write before it is on the disk before any write after it.
bool sync_device()
{
    ntfs_log_verbose("Syncing device.\n");
    struct ntfs_device *dev = g_vol->dev;
    if (dev->d_ops->sync(dev)) {
        ntfs_log_error("Syncing device. FAILED");
        return false;
    }
    return true;
}

// $Boot with its first sector still zero.
bool write_boot_area_but_the_first()
{
    u8 *rest = static_cast<u8 *>(::ntfs_malloc(kBootImageSize));
    if (!rest)
        return false;
    std::memcpy(rest, g_boot_image, kBootImageSize);
    std::memset(rest, 0, opts.sector_size);
    const s64 covered = ntfs_rlwrite(g_vol->dev, g_rl_boot, rest, kBootImageSize, nullptr,
                                     WRITE_STANDARD);
    std::free(rest);
    if (covered != kBootImageSize) {
        ntfs_log_error("Couldn't create $Boot: %s\n", write_error_text(covered));
        return false;
    }
    return true;
}

// The backup boot sector, with $Volume marked dirty when it could not be written.
bool write_backup_boot_sector()
{
    return !create_backup_boot_sector(g_boot_image) || mark_volume_dirty();
}

bool write_first_boot_sector()
{
    const s64 written = marrowfen::ntfs_pwrite(g_vol->dev, 0, opts.sector_size, g_boot_image);
    if (written != opts.sector_size) {
        ntfs_log_error("Couldn't create $Boot: %s\n", write_error_text(written));
        return false;
    }
    return true;
}

} // namespace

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

bool marrowfen_formatter_write_out()
{
    ntfs_log_verbose("Syncing root directory index record.\n");
    if (!marrowfen_formatter_sync_index_record(g_index_block, mft_record(FILE_root)))
        return false;
    if (!sync_bitmap() || !sync_mft() || !write_boot_area_but_the_first())
        return false;
    // The boot sectors make the volume valid: they go out once everything else is on the disk,
    // the primary last, and the run succeeds once they are on the disk too. A run stopped before
    // them leaves no boot sector that a repair tool could take for a damaged volume.
    if (!sync_device() || !write_backup_boot_sector() || !write_first_boot_sector() || !sync_device())
        return false;
    ntfs_log_quiet("%s completed successfully. Have a nice day.\n", EXEC_NAME);
    return true;
}

} // namespace marrowfen
