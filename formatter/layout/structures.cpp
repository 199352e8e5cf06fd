// The volume structure builder: the 27 system MFT records, the root directory's index block, the
// data of every non-resident system attribute, and the boot image.
#include "layout/structures.h"

#include "layout/attributes.h"
#include "layout/index.h"
#include "layout/runstate.h"
#include "layout/security.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace marrowfen {

namespace {

// Builds the system files of a new NTFS volume as MFT records in g_buf.
// marrowfen_formatter_create_root_structures drives it: the records are laid out first, then the
// root directory creates g_index_block, into which later steps put their file names. $Extend must
// exist before $Quota, $ObjId and $Reparse, which are listed in its own index. The driver stops at
// the first step that fails. The backup boot sector has a separate function, which the driver does
// not call.
constexpr int kSystemRecords = 27;
constexpr int kBootTemplateSize = 4136;
constexpr int kMaxBackupBootSize = 8192;
constexpr u32 kSdsSize = 0x40000 + 252; // two entries, then their mirror copy at 256 KiB
constexpr u32 kSdsUsed = 252;
constexpr u32 kSdsMirrorOffset = 0x40000;

constexpr u32 kSystemAttrs = 0x00000006;    // hidden, system
constexpr u32 kRootAttrs = 0x00000026;      // hidden, system, archive
constexpr u32 kDirectoryAttrs = 0x10000006; // with a $I30 index
constexpr u32 kSecureAttrs = 0x20000006;    // with a view index
constexpr u32 kExtendSubAttrs = 0x20000026;

const ntfschar kQ[] = {'$', 'Q', 0};
const ntfschar kO[] = {'$', 'O', 0};

s64 round_up_to_cluster(s64 bytes)
{
    const s64 cs = g_vol->cluster_size;
    // A file name stores an allocated size next to the real one: with 4096-byte clusters, 27648
    // bytes of $MFT occupy 28672. Zero stays zero.
    return (bytes + cs - 1) / cs * cs;
}

leMFT_REF system_ref(int n)
{
    // Record 0 and the $Extend files carry sequence number 1, the others their own number.
    const int seq = n == FILE_MFT || n >= kSystemRecords - 3 ? 1 : n;
    // The number must equal the sequence_number that layout_records stores, or the reference would
    // not match the record. Record 5 gets 5, record 24 gets 1.
    return MK_LE_MREF(n, seq);
}

// The boot sector template: jump, OEM id, a loader that only says the volume does not boot,
// and the signature.
u8 *make_boot_template()
{
    // Zero-filled, so the bytes from 0x0B up to the loader at 0x54 stay empty for
    // build_boot_image. The caller owns the buffer.
    auto *boot = static_cast<u8 *>(::ntfs_calloc(kBootImageSize));
    if (!boot)
        return nullptr;
    // EB 52 jumps 0x52 bytes past its own two, to the loader at 0x54.
    static const u8 head[11] = {0xEB, 0x52, 0x90, 'N', 'T', 'F', 'S', ' ', ' ', ' ', ' '};
    std::memcpy(boot, head, sizeof head);
    // Real-mode loader at 0x54: print the message through the BIOS and halt.
    static const u8 loader[] = {
        0xFA,             // cli
        0x31, 0xC0,       // xor ax, ax
        0x8E, 0xD8,       // mov ds, ax
        0x8E, 0xD0,       // mov ss, ax
        0xBC, 0x00, 0x7C, // mov sp, 0x7c00
        0xFB,             // sti
        0xBE, 0x70, 0x7C, // mov si, 0x7c70 (the message)
        0xAC,             // lodsb
        0x84, 0xC0,       // test al, al
        0x74, 0x06,       // jz halt
        0xB4, 0x0E,       // mov ah, 0x0e
        0xCD, 0x10,       // int 0x10
        0xEB, 0xF5,       // jmp lodsb
        0xF4,             // halt: hlt
        0xEB, 0xFD,       // jmp halt
    };
    static const char message[] = "This volume is not bootable.\r\n";
    // The loader fills its space exactly: 28 bytes from 0x54 end at 0x70. The message has to stay
    // there, as the code loads its address 0x7C70.
    std::memcpy(boot + 0x54, loader, sizeof loader);
    // sizeof includes the terminating zero, which is what makes the print loop stop.
    std::memcpy(boot + 0x70, message, sizeof message);
    boot[510] = 0x55;
    boot[511] = 0xAA;
    static_assert(0x70 + sizeof message < 510, "the message fits in the first sector");
    static_assert(0x54 + sizeof loader <= 0x70, "the loader ends before the message");
    static_assert(kBootTemplateSize <= kBootImageSize, "the template fits the image");
    return boot;
}

s8 clusters_per_record(u32 record_size)
{
    // The field holds a cluster count, or for records smaller than a cluster the negated power of
    // two. With 4096-byte clusters a 4096-byte index record gives 1 and a 1024-byte MFT record
    // gives -(11 - 1) = -10, meaning 2^10 bytes.
    if (record_size >= g_vol->cluster_size)
        return static_cast<s8>(record_size / g_vol->cluster_size);
    return static_cast<s8>(-(ffs(static_cast<int>(record_size)) - 1));
}

u8 *build_boot_image()
{
    u8 *image = make_boot_template();
    if (!image)
        return nullptr;
    auto *bs = reinterpret_cast<NTFS_BOOT_SECTOR *>(image);
    bs->bpb.bytes_per_sector = static_cast<le16>(opts.sector_size);
    // compute_volume_geometry refuses clusters above 128 sectors, so the count fits a byte; 4096 /
    // 512 gives 8.
    bs->bpb.sectors_per_cluster = static_cast<u8>(g_vol->cluster_size / opts.sector_size);
    bs->bpb.media_type = 0xF8;
    bs->bpb.sectors_per_track = 0;
    bs->bpb.heads = 0;
    bs->bpb.hidden_sectors = static_cast<le32>(opts.part_start_sect);
    bs->physical_drive = 0x80;
    bs->extended_boot_signature = 0x80;
    bs->number_of_sectors = opts.num_sectors;
    bs->mft_lcn = g_mft_lcn;
    bs->mftmirr_lcn = g_mftmirr_lcn;
    bs->clusters_per_mft_record = clusters_per_record(g_vol->mft_record_size);
    bs->clusters_per_index_record = clusters_per_record(g_vol->indx_record_size);
    // random gives 31 bits, so two calls fill the two halves. The serial number follows from the
    // generator's seed.
    const u64 high = static_cast<u64>(random()) << 32;
    const u64 low = static_cast<u32>(random());
    bs->volume_serial_number = high | low;
    bs->checksum = 0;
    return image;
}

// Logs "Couldn't create <what>: <error>" for a negative error and passes it on.
int report(int err, const char *what)
{
    if (err < 0)
        ntfs_log_error("Couldn't create %s: %s\n", what, std::strerror(-err));
    return err;
}

// Attributes and descriptor choice for one record's $STANDARD_INFORMATION. The ids 0x100 and 0x101
// are the entries written by init_secure_sds; 0 is used for records that carry a descriptor of
// their own, or none.
struct StdInfo {
    u32 attributes;
    u32 security_id;
};

StdInfo std_info_for(int n)
{
    switch (n) {
    case FILE_MFT: case FILE_MFTMirr: case FILE_LogFile: case FILE_Bitmap: case FILE_BadClus:
    case FILE_UpCase:
        return {kSystemAttrs, 0x100};
    case FILE_root:
        return {kRootAttrs, 0};
    case FILE_Secure:
        return {kSecureAttrs, 0x101};
    case FILE_Extend:
        return {kSystemAttrs, 0x101};
    case 24: case 25: case 26:
        return {kExtendSubAttrs, 0x101};
    default:
        return {kSystemAttrs, 0};
    }
}

// Works in passes: first the system records, then the unused ones up to g_mft_size, then flags and
// $STANDARD_INFORMATION. The later steps add to these records, so this has to run before them.
// Returns false on the first failure.
bool layout_records()
{
    for (int i = 0; i < kSystemRecords; ++i) {
        MFT_RECORD *m = mft_record(i);
        if (::ntfs_mft_record_layout(g_vol, 0, m)) {
            ntfs_log_error("Failed to layout system mft records.\n");
            return false;
        }
        m->sequence_number = static_cast<le16>(i == FILE_MFT || i >= 24 ? 1 : i);
    }
    // There is a remainder when a cluster exceeds 27 records: 64 KiB with 1024-byte records leaves
    // 27 to 63, formatted but not in use.
    for (int i = kSystemRecords; s64(i) * g_vol->mft_record_size < g_mft_size; ++i) {
        MFT_RECORD *m = mft_record(i);
        if (::ntfs_mft_record_layout(g_vol, 0, m)) {
            ntfs_log_error("Failed to layout mft record.\n");
            return false;
        }
        m->flags = static_cast<MFT_RECORD_FLAGS>(0);
        m->sequence_number = static_cast<le16>(i);
    }
    for (int i = 0; i < kSystemRecords; ++i) {
        MFT_RECORD *m = mft_record(i);
        // Records 16 to 23 are formatted and get $STANDARD_INFORMATION, yet are not marked in use
        // here, neither in their flags nor in the $MFT bitmap.
        if (i < FILE_first_user || i >= 24) {
            m->flags = static_cast<MFT_RECORD_FLAGS>(m->flags | MFT_RECORD_IN_USE);
            m->mft_record_number = i;
            ::ntfs_bit_set(g_mft_bitmap, i, 1);
        }
        const StdInfo si = std_info_for(i);
        // Every system record needs its $STANDARD_INFORMATION; without it the volume is unusable.
        if (add_attr_std_info(m, si.attributes, si.security_id))
            return false;
    }
    return true;
}

// Gives record 5 its name, descriptor and large $I30 index, then lists the directory in itself.
// upgrade_to_large_index fills g_index_block, which the create_hardlink calls of the later steps
// need.
int create_root_directory()
{
    ntfs_log_verbose("Creating root directory (mft record 5)\n");
    MFT_RECORD *m = mft_record(FILE_root);
    m->flags = static_cast<MFT_RECORD_FLAGS>(m->flags | MFT_RECORD_IS_DIRECTORY);
    // The root is its own parent, so the reference points back to record 5.
    int err = add_attr_file_name(m, system_ref(FILE_root), 0, 0, kDirectoryAttrs, ".");
    if (err) {
        ntfs_log_error("add_attr_file_name failed: %s\n", std::strerror(-err));
        return report(err, "root directory");
    }
    u8 *sd;
    int sd_len;
    init_root_sd(&sd, &sd_len);
    err = add_attr_sd(m, sd, sd_len);
    if (!err)
        err = add_attr_index_root(m, "$I30", 4, AT_FILE_NAME, COLLATION_FILE_NAME,
                                  g_vol->indx_record_size);
    if (!err)
        err = upgrade_to_large_index(m, "$I30", 4, &g_index_block);
    if (err)
        return report(err, "root directory");

    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, m);
    if (!ctx) {
        ntfs_log_perror("Failed to allocate attribute search context");
        return report(-ENOMEM, "root directory");
    }
    // The entry is made from the stored $FILE_NAME value, so the index and the record hold the
    // same name and times.
    if (marrowfen_formatter_attr_lookup(AT_FILE_NAME, AT_UNNAMED, 0, nullptr, 0, ctx)) {
        ntfs_log_error("BUG: $FILE_NAME attribute not found.\n");
        err = -EINVAL;
    } else {
        ATTR_RECORD *a = ctx->attr;
        err = insert_file_link_in_dir_index(
            g_index_block, system_ref(FILE_root),
            reinterpret_cast<FILE_NAME_ATTR *>(reinterpret_cast<u8 *>(a) + a->value_offset),
            a->value_length);
    }
    ::ntfs_attr_put_search_ctx(ctx);
    return report(err, "root directory");
}

int create_mft()
{
    ntfs_log_verbose("Creating $MFT (mft record 0)\n");
    MFT_RECORD *m = mft_record(FILE_MFT);
    // The value is g_buf, which also holds the record being filled here, so the contents that
    // later steps add are not in it yet.
    int err = add_attr_data_positioned(m, nullptr, 0, g_rl_mft, g_buf, g_mft_size);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_MFT),
                              round_up_to_cluster(g_mft_size), g_mft_size, kSystemAttrs, "$MFT");
    if (!err)
        err = add_attr_bitmap_positioned(m, nullptr, 0, g_rl_mft_bmp, g_mft_bitmap,
                                         g_mft_bitmap_byte_size);
    return report(err, "$MFT");
}

int create_mftmirr()
{
    ntfs_log_verbose("Creating $MFTMirr (mft record 1)\n");
    MFT_RECORD *m = mft_record(FILE_MFTMirr);
    // The mirror takes whole clusters from the start of g_buf: four 1024-byte records with
    // 4096-byte clusters, but 64 records with 64 KiB ones. So allocated and real size are equal.
    const s64 size = g_rl_mftmirr[0].length * g_vol->cluster_size;
    int err = add_attr_data_positioned(m, nullptr, 0, g_rl_mftmirr, g_buf, size);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_MFTMirr), size, size, kSystemAttrs,
                              "$MFTMirr");
    return report(err, "$MFTMirr");
}

int create_logfile()
{
    ntfs_log_verbose("Creating $LogFile (mft record 2)\n");
    MFT_RECORD *m = mft_record(FILE_LogFile);
    // No value buffer is passed, only a size. compute_volume_geometry made it a whole number of
    // clusters, so it serves as both sizes in the name.
    int err = add_attr_data_positioned(m, nullptr, 0, g_rl_logfile, nullptr, g_logfile_size);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_LogFile), g_logfile_size,
                              g_logfile_size, kSystemAttrs, "$LogFile");
    return report(err, "$LogFile");
}

int create_attrdef()
{
    ntfs_log_verbose("Creating $AttrDef (mft record 4)\n");
    MFT_RECORD *m = mft_record(FILE_AttrDef);
    u8 *sd;
    int sd_len;
    // Record 4 has security id 0, so its descriptor goes into an attribute of its own.
    init_system_file_sd(FILE_AttrDef, &sd, &sd_len);
    int err = add_attr_sd(m, sd, sd_len);
    if (!err)
        err = add_attr_data(m, nullptr, 0, reinterpret_cast<const u8 *>(g_vol->attrdef),
                            g_vol->attrdef_len);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_AttrDef),
                              round_up_to_cluster(g_vol->attrdef_len), g_vol->attrdef_len,
                              kSystemAttrs, "$AttrDef");
    return report(err, "$AttrDef");
}

// The length comes from the cluster count, not from the reservations, so clusters reserved after
// this step do not change the size of the attribute.
int create_bitmap()
{
    ntfs_log_verbose("Creating $Bitmap (mft record 6)\n");
    MFT_RECORD *m = mft_record(FILE_Bitmap);
    // Always non-resident: the final $Bitmap is written over this attribute's runlist.
    int err = insert_non_resident_attr_in_mft_record(m, AT_DATA, nullptr, 0, nullptr,
                                                     g_lcn_bitmap_byte_size, WRITE_BITMAP);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_Bitmap),
                              round_up_to_cluster(g_lcn_bitmap_byte_size), g_lcn_bitmap_byte_size,
                              kSystemAttrs, "$Bitmap");
    return report(err, "$Bitmap");
}

int create_boot()
{
    ntfs_log_verbose("Creating $Boot (mft record 7)\n");
    MFT_RECORD *m = mft_record(FILE_Boot);
    // The image goes straight into the global because the write-out still needs it; it also stays
    // there when a later check in this function fails.
    g_boot_image = build_boot_image();
    if (!g_boot_image)
        return -ENOMEM;
    // Checks the finished image before the record refers to it; values that the library would not
    // accept as an NTFS boot sector end here with -EINVAL.
    if (!::ntfs_boot_sector_is_ntfs(reinterpret_cast<NTFS_BOOT_SECTOR *>(g_boot_image))) {
        ntfs_log_error("FATAL: Generated boot sector is invalid!\n");
        return -EINVAL;
    }
    // The boot sectors are written after everything else (see the write-out).
    int err = add_attr_data_positioned(m, nullptr, 0, g_rl_boot, g_boot_image, kBootImageSize,
                                       false);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_Boot),
                              round_up_to_cluster(kBootImageSize), kBootImageSize, kSystemAttrs,
                              "$Boot");
    if (!err) {
        u8 *sd;
        int sd_len;
        init_system_file_sd(FILE_Boot, &sd, &sd_len);
        err = add_attr_sd(m, sd, sd_len);
    }
    return report(err, "$Boot");
}

int create_badclus()
{
    ntfs_log_verbose("Creating $BadClus (mft record 8)\n");
    MFT_RECORD *m = mft_record(FILE_BadClus);
    // $Bad spans the whole volume in size but has no value buffer; the unnamed data is empty,
    // which is why the name lists sizes of 0.
    int err = add_attr_data_positioned(m, "$Bad", 4, g_rl_bad, nullptr,
                                       g_vol->nr_clusters * g_vol->cluster_size);
    if (!err)
        err = add_attr_data(m, nullptr, 0, nullptr, 0);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_BadClus), 0, 0, kSystemAttrs,
                              "$BadClus");
    return report(err, "$BadClus");
}

int create_secure()
{
    ntfs_log_verbose("Creating $Secure (mft record 9)\n");
    MFT_RECORD *m = mft_record(FILE_Secure);
    m->flags = static_cast<MFT_RECORD_FLAGS>(m->flags | MFT_RECORD_IS_VIEW_INDEX);
    int err = create_hardlink(g_index_block, m, system_ref(FILE_Secure), 0, 0, kSecureAttrs,
                              "$Secure");
    if (err)
        return report(err, "$Secure");
    // Zeroed memory also fills the padding between entries and the gap from byte 252 up to the
    // mirror at 262144.
    auto *sds = static_cast<char *>(::ntfs_calloc(kSdsSize));
    if (!sds)
        return -ENOMEM;
    init_secure_sds(sds);
    std::memcpy(sds + kSdsMirrorOffset, sds, kSdsUsed);
    err = add_attr_data(m, "$SDS", 4, reinterpret_cast<u8 *>(sds), kSdsSize);
    if (!err)
        err = add_attr_index_root(m, "$SDH", 4, AT_UNUSED, COLLATION_NTOFS_SECURITY_HASH,
                                  g_vol->indx_record_size);
    if (!err)
        err = add_attr_index_root(m, "$SII", 4, AT_UNUSED, COLLATION_NTOFS_ULONG,
                                  g_vol->indx_record_size);
    // The index roots must be in the record before initialize_secure can fill them. It gets just
    // the 252 used bytes, since the mirror repeats the same keys.
    if (!err)
        err = initialize_secure(sds, kSdsUsed, m);
    std::free(sds);
    return report(err, "$Secure");
}

int create_upcase()
{
    ntfs_log_verbose("Creating $UpCase (mft record 0xa)\n");
    MFT_RECORD *m = mft_record(FILE_UpCase);
    const s64 size = s64(g_vol->upcase_len) * sizeof(ntfschar);
    int err = add_attr_data(m, nullptr, 0, reinterpret_cast<const u8 *>(g_vol->upcase), size);
    if (!err)
        err = create_hardlink(g_index_block, m, system_ref(FILE_UpCase), round_up_to_cluster(size),
                              size, kSystemAttrs, "$UpCase");
    return report(err, "$UpCase");
}

int create_extend()
{
    ntfs_log_verbose("Creating $Extend (mft record 11)\n");
    MFT_RECORD *m = mft_record(FILE_Extend);
    m->flags = static_cast<MFT_RECORD_FLAGS>(m->flags | MFT_RECORD_IS_DIRECTORY);
    int err = create_hardlink(g_index_block, m, system_ref(FILE_Extend), 0, 0, kDirectoryAttrs,
                              "$Extend");
    if (!err)
        err = add_attr_index_root(m, "$I30", 4, AT_FILE_NAME, COLLATION_FILE_NAME,
                                  g_vol->indx_record_size);
    return report(err, "$Extend");
}

int create_reserved_records()
{
    // Records 12 to 15 get empty data and a descriptor but no name, so these steps list them in no
    // directory.
    for (int i = 12; i < FILE_first_user; ++i) {
        ntfs_log_verbose("Creating system file (mft record 0x%x)\n", i);
        MFT_RECORD *m = mft_record(i);
        int err = add_attr_data(m, nullptr, 0, nullptr, 0);
        if (!err) {
            u8 *sd;
            int sd_len;
            init_system_file_sd(i, &sd, &sd_len);
            err = add_attr_sd(m, sd, sd_len);
        }
        if (err < 0) {
            ntfs_log_error("Couldn't create system file %i (0x%x): %s\n", i, i,
                           std::strerror(-err));
            return err;
        }
    }
    return 0;
}

// One of $Extend's files: flags, $FILE_NAME with its entry in $Extend, then its view indexes.
int create_extend_file(int n, const char *name, std::initializer_list<std::pair<const char *, COLLATION_RULES>> indexes)
{
    ntfs_log_verbose("Creating %s (mft record %d)\n", name, n);
    MFT_RECORD *m = mft_record(n);
    m->flags = static_cast<MFT_RECORD_FLAGS>(m->flags | MFT_RECORD_IS_4 | MFT_RECORD_IS_VIEW_INDEX);
    // create_extend must have run: the name goes into the $I30 root of record 11.
    int err = create_hardlink_res(mft_record(FILE_Extend), m, system_ref(n), name);
    for (const auto &index : indexes) {
        // An error from the name or from an earlier index ends the loop and is passed on without a
        // message; the caller reports it.
        if (err)
            break;
        err = add_attr_index_root(m, index.first, 2, AT_UNUSED, index.second,
                                  g_vol->indx_record_size);
    }
    return err;
}

} // namespace

// Prepares three entries on the stack and inserts them: the defaults under owner id 1,
// Administrators under 0x100, and a $O entry that maps the Administrators SID back to 0x100. Both
// index roots must exist. Returns 0 or the first error; entries inserted before it remain.
int initialize_quota(MFT_RECORD *m)
{
    constexpr u32 kQuotaEntry1 = 72, kQuotaEntry2 = 88, kOwnerEntry = 40;
    // Zeroed, because entry flags, padding and the used bytes are not written below.
    u8 q1[kQuotaEntry1] = {}, q2[kQuotaEntry2] = {}, o[kOwnerEntry] = {};
    // Sub-authorities 32 and 0x220 = 544, little-endian: S-1-5-32-544.
    const u8 admins_sid[16] = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 0x02, 0, 0};

    // The quota control data: version 2, default limits, nothing used, no limits.
    auto fill_quota = [](u8 *entry, u16 data_length, u16 length, u32 owner_id) {
        auto put = [entry](u32 ofs, const void *v, size_t n) { std::memcpy(entry + ofs, v, n); };
        const u16 data_offset = 20, key_length = 4;
        const u32 version = 2, flags = 1;
        const s64 change_time = kFixedTime, unlimited = -1;
        put(0, &data_offset, 2);
        put(2, &data_length, 2);
        put(8, &length, 2);
        put(10, &key_length, 2);
        put(16, &owner_id, 4);
        put(20, &version, 4);
        put(24, &flags, 4);
        put(36, &change_time, 8);
        put(44, &unlimited, 8);
        put(52, &unlimited, 8);
    };
    // Header and key take 20 bytes: 20 + 48 = 68 rounds to 72, and with the 16-byte SID 20 + 64 =
    // 84 rounds to 88.
    fill_quota(q1, 48, kQuotaEntry1, 1);
    fill_quota(q2, 64, kQuotaEntry2, 0x100);
    std::memcpy(q2 + 68, admins_sid, sizeof admins_sid);

    const u16 o_data_offset = 32, o_data_length = 4, o_length = kOwnerEntry, o_key_length = 16;
    const u32 owner = 0x100, after_owner = 0x20;
    std::memcpy(o + 0, &o_data_offset, 2);
    std::memcpy(o + 2, &o_data_length, 2);
    std::memcpy(o + 8, &o_length, 2);
    std::memcpy(o + 10, &o_key_length, 2);
    std::memcpy(o + 16, admins_sid, sizeof admins_sid);
    std::memcpy(o + 32, &owner, 4);
    // The data ends at 36; these four bytes lie beyond its stated length and fill the entry up to
    // 40.
    std::memcpy(o + 36, &after_owner, 4);

    auto *Q = const_cast<ntfschar *>(kQ);
    auto *O = const_cast<ntfschar *>(kO);
    int err = insert_index_entry_in_res_dir_index(reinterpret_cast<INDEX_ENTRY *>(q1), kQuotaEntry1,
                                                  m, Q, 2, AT_UNUSED);
    if (!err)
        err = insert_index_entry_in_res_dir_index(reinterpret_cast<INDEX_ENTRY *>(q2),
                                                  kQuotaEntry2, m, Q, 2, AT_UNUSED);
    if (!err)
        err = insert_index_entry_in_res_dir_index(reinterpret_cast<INDEX_ENTRY *>(o), kOwnerEntry,
                                                  m, O, 2, AT_UNUSED);
    return err;
}

// Writes the start of buff just behind the volume. buff must hold at least the size chosen below.
// Returns 0 or -1, with the error logged.
int create_backup_boot_sector(const u8 *buff)
{
    ntfs_log_verbose("Creating backup boot sector.\n");
    static const char kKernelLimitation[]
        = "Couldn't write backup boot sector. This is due to a limitation in the\nLinux kernel. "
          "This is not a major problem as Windows check disk will create the\nbackup boot sector "
          "when it is run on your next boot into Windows.\n";
    struct ntfs_device *dev = g_vol->dev;
    // With 256-byte sectors 512 bytes cover the two sectors that compute_volume_geometry keeps
    // back; 4096-byte sectors write 4096.
    s64 size = opts.sector_size > 512 ? opts.sector_size : 512;
    if (size > kMaxBackupBootSize)
        size = kMaxBackupBootSize;
    if (dev->d_ops->seek(dev, opts.num_sectors * opts.sector_size, SEEK_SET) == -1) {
        ntfs_log_perror("Seek failed");
        ntfs_log_error("%s", kKernelLimitation);
        return -1;
    }
    const s64 written = marrowfen_formatter_write(dev, buff, size);
    if (written == size)
        return 0;
    // Saved first, since logging may change errno. A short write sets no errno, so it is reported
    // as an unknown error.
    const int err = errno;
    if (written == -1 && (err == EIO || err == ENOSPC))
        ntfs_log_error("%s", kKernelLimitation);
    else
        ntfs_log_critical("Couldn't write backup boot sector: %s\n",
                          written == -1 ? std::strerror(err) : "unknown error");
    return -1;
}

// Returns 1 on success and 0 on failure, unlike the steps around it, so the driver negates the
// result.
int create_file_volume(bool dirty)
{
    ntfs_log_verbose("Creating $Volume (mft record 3)\n");
    MFT_RECORD *m = mft_record(FILE_Volume);
    int err = create_hardlink(g_index_block, m, system_ref(FILE_Volume), 0, 0, kSystemAttrs,
                              "$Volume");
    if (!err) {
        u8 *sd;
        int sd_len;
        init_system_file_sd(FILE_Volume, &sd, &sd_len);
        err = add_attr_sd(m, sd, sd_len);
    }
    if (!err)
        err = add_attr_data(m, nullptr, 0, nullptr, 0);
    if (!err) {
        err = add_attr_vol_name(m, g_label_ucs, g_label_ucs_len);
        if (err < 0)
            ntfs_log_error("add_attr_vol_name failed: %s\n", std::strerror(-err));
    }
    if (!err) {
        if (dirty)
            ntfs_log_quiet("Setting the volume dirty so check disk runs on next reboot into "
                           "Windows.\n");
        err = add_attr_vol_info(m, dirty ? VOLUME_IS_DIRTY : 0, 3, 1);
        if (err < 0)
            ntfs_log_error("add_attr_vol_info failed: %s\n", std::strerror(-err));
    }
    report(err, "$Volume");
    return err ? 0 : 1;
}

// Returns 1 once the records are built and 0 on the first failure. Memory taken up to then stays
// in the globals for the caller to free.
int marrowfen_formatter_create_root_structures()
{
    ntfs_log_quiet("Creating NTFS volume structures.\n");
    if (!layout_records())
        return 0;
    // The chain stops at the first nonzero result, so the order here is the order of creation.
    // create_root_directory has to be first, since the others add their names to its index block.
    if (create_root_directory() || create_mft() || create_mftmirr() || create_logfile()
        || create_attrdef() || create_bitmap() || create_boot())
        return 0;
    // The backup boot sector is written with the primary, last of all; until then the volume
    // counts as clean.
    if (!create_file_volume(false))
        return 0;
    if (create_badclus() || create_secure() || create_upcase() || create_extend()
        || create_reserved_records())
        return 0;

    int err = create_extend_file(24, "$Quota", {{"$Q", COLLATION_NTOFS_ULONG},
                                                {"$O", COLLATION_NTOFS_SID}});
    if (!err)
        err = initialize_quota(mft_record(24));
    if (report(err, "$Quota"))
        return 0;
    if (report(create_extend_file(25, "$ObjId", {{"$O", COLLATION_NTOFS_ULONGS}}), "$ObjId"))
        return 0;
    if (report(create_extend_file(26, "$Reparse", {{"$R", COLLATION_NTOFS_ULONGS}}), "$Reparse"))
        return 0;
    return 1;
}

} // namespace marrowfen
