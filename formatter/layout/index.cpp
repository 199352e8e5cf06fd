// Index entries: file names into the root directory's index block, keyed entries into resident
// index roots ($Extend, $Secure, $Quota...), and the final write of the root index block.
#include "layout/index.h"

#include "base/unistr.h"
#include "layout/attributes.h"
#include "layout/runstate.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace marrowfen {

namespace {

// Keeps index entries in collation order in two kinds of index and writes the finished root block
// out. Both insert functions walk to the first entry with a larger key, or to the end entry, and
// move the tail up to open a gap. The root block has a fixed capacity, while a resident index root
// grows inside its MFT record and pushes later attributes along. Sync belongs after the last
// insertion, because the fixup changes the block in memory.
const ntfschar kI30[] = {'$', 'I', '3', '0', 0};

u8 *entry_key(INDEX_ENTRY *ie)
{
    return reinterpret_cast<u8 *>(ie) + sizeof(INDEX_ENTRY_HEADER);
}

INDEX_ENTRY *next_entry(INDEX_ENTRY *ie)
{
    // Steps by the length stored in the entry, so a caller has to stop at the end entry itself.
    return reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(ie) + ie->length);
}

INDEX_ENTRY *first_entry(INDEX_HEADER *ih)
{
    return reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(ih) + ih->entries_offset);
}

u32 read_u32(const u8 *p)
{
    u32 v;
    // Copying avoids an unaligned read, since the pointer need not be aligned.
    std::memcpy(&v, p, sizeof v);
    return v;
}

// File-name order: ignoring case first; names equal ignoring case are one name unless both are
// POSIX names, which are then told apart case-sensitively. -2 means "already present".
int compare_file_names(const FILE_NAME_ATTR *a, const FILE_NAME_ATTR *b)
{
    const int ic = marrowfen::ntfs_names_full_collate(a->file_name, a->file_name_length, b->file_name,
                                           b->file_name_length, IGNORE_CASE, g_vol->upcase,
                                           g_vol->upcase_len);
    if (ic)
        return ic;
    // One name outside the POSIX type is enough for Foo and foo to clash, which the insert
    // functions report as -EEXIST.
    if (a->file_name_type != FILE_NAME_POSIX || b->file_name_type != FILE_NAME_POSIX)
        return -2;
    const int cs = marrowfen::ntfs_names_full_collate(a->file_name, a->file_name_length, b->file_name,
                                           b->file_name_length, CASE_SENSITIVE, g_vol->upcase,
                                           g_vol->upcase_len);
    return cs ? cs : -2;
}

// Key order of the view indexes; -2 for a collation rule the formatter does not use.
int compare_view_keys(COLLATION_RULES rule, const u8 *a, u32 a_len, const u8 *b, u32 b_len)
{
    // Equal keys give 0 here, unlike in compare_file_names, and the caller turns that into -2.
    switch (rule) {
    case COLLATION_NTOFS_ULONG: {
        const u32 x = read_u32(a), y = read_u32(b);
        return x < y ? -1 : x > y;
    }
    case COLLATION_NTOFS_SID: {
        // SIDs compare as raw bytes over the shared length; when one is a prefix of the other, the
        // shorter sorts first.
        const int c = std::memcmp(a, b, a_len < b_len ? a_len : b_len);
        if (c)
            return c < 0 ? -1 : 1;
        return a_len < b_len ? -1 : a_len > b_len;
    }
    // The key is the hash followed by the security id, so descriptors with equal hashes are still
    // told apart by id.
    case COLLATION_NTOFS_SECURITY_HASH:
        for (int i = 0; i < 2; ++i) {
            const u32 x = read_u32(a + 4 * i), y = read_u32(b + 4 * i);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    case COLLATION_NTOFS_ULONGS: {
        const u32 words = (a_len < b_len ? a_len : b_len) / 4;
        for (u32 i = 0; i < words; ++i) {
            const u32 x = read_u32(a + 4 * i), y = read_u32(b + 4 * i);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a_len < b_len ? -1 : a_len > b_len;
    }
    default:
        return -2;
    }
}

} // namespace

// Returns 0, -EEXIST or -ENOSPC, and changes the block only on success. The name is copied, so
// file_name may point into an MFT record, as it does for the root's own entry.
int insert_file_link_in_dir_index(INDEX_BLOCK *idx, leMFT_REF file_ref, FILE_NAME_ATTR *file_name,
                                  u32 file_name_size)
{
    INDEX_HEADER *ih = &idx->index;
    INDEX_ENTRY *ie = first_entry(ih);
    u8 *index_end = reinterpret_cast<u8 *>(ih) + ih->index_length;
    while (reinterpret_cast<u8 *>(ie) < index_end && !(ie->ie_flags & INDEX_ENTRY_END)) {
        const int cmp = compare_file_names(file_name, &ie->key.file_name);
        if (cmp == -2)
            return -EEXIST;
        if (cmp < 0)
            break;
        ie = next_entry(ie);
    }
    // Entries stay 8-byte aligned: a 74-byte name value plus the 16-byte header makes 90 and takes
    // 96, while key_length keeps the 74.
    const u32 entry_len = (sizeof(INDEX_ENTRY_HEADER) + file_name_size + 7) & ~7u;
    if (ih->allocated_size < ih->index_length + entry_len) {
        ntfs_log_error("make_room_for_index_entry_in_index_block failed: %s\n",
                       std::strerror(ENOSPC));
        return -ENOSPC;
    }
    // The moved tail includes the end entry, and the regions overlap, hence memmove. index_end
    // still marks the old end, as index_length grows afterwards.
    std::memmove(reinterpret_cast<u8 *>(ie) + entry_len, ie,
                 index_end - reinterpret_cast<u8 *>(ie));
    ih->index_length += entry_len;
    // The gap still holds bytes of the moved entries; clearing it resets the flags and the
    // padding.
    std::memset(ie, 0, entry_len);
    ie->indexed_file = file_ref;
    ie->length = static_cast<le16>(entry_len);
    ie->key_length = static_cast<le16>(file_name_size);
    std::memcpy(&ie->key.file_name, file_name, file_name_size);
    return 0;
}

int insert_index_entry_in_res_dir_index(INDEX_ENTRY *idx, u32 idx_size, MFT_RECORD *m,
                                        ntfschar *name, u32 name_size, ATTR_TYPES type)
{
    // Checked before anything moves, so a record without room stays as it was.
    if (m->bytes_in_use + idx_size > m->bytes_allocated)
        return -ENOSPC;
    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, m);
    if (!ctx) {
        ntfs_log_error("Failed to allocate attribute search context.\n");
        return -ENOMEM;
    }
    int err = 0;
    if (marrowfen_formatter_attr_lookup(AT_INDEX_ROOT, name, name_size, nullptr, 0, ctx)) {
        err = -EEXIST;
    } else {
        ATTR_RECORD *a = ctx->attr;
        auto *ir = reinterpret_cast<INDEX_ROOT *>(reinterpret_cast<u8 *>(a) + a->value_offset);
        INDEX_HEADER *ih = &ir->index;
        INDEX_ENTRY *ie = first_entry(ih);
        while (!err && !(ie->ie_flags & INDEX_ENTRY_END)) {
            int cmp;
            if (type == AT_FILE_NAME) {
                cmp = compare_file_names(&idx->key.file_name, &ie->key.file_name);
            } else if (type == AT_UNUSED) {
                cmp = compare_view_keys(ir->collation_rule, entry_key(idx), idx->key_length,
                                        entry_key(ie), ie->key_length);
                if (cmp == -2)
                    ntfs_log_critical("ntfs_index_keys_compare called without supported "
                                      "collation rule.\n");
                else if (cmp == 0)
                    cmp = -2;
            } else {
                err = -EINVAL;
                break;
            }
            if (cmp == -2)
                err = -EEXIST;
            else if (cmp < 0)
                break;
            else
                ie = next_entry(ie);
        }
        if (!err) {
            // Everything up to the end of the used record moves, not just the index, so attributes
            // behind this one keep their bytes.
            u8 *used_end = reinterpret_cast<u8 *>(m) + m->bytes_in_use;
            std::memmove(reinterpret_cast<u8 *>(ie) + idx_size, ie,
                         used_end - reinterpret_cast<u8 *>(ie));
            std::memcpy(ie, idx, idx_size);
            // Five lengths describe the same bytes: a 48-byte $SDH entry adds 48 to the record,
            // the attribute, its value and both index sizes.
            m->bytes_in_use += idx_size;
            a->length += idx_size;
            a->value_length += idx_size;
            ih->index_length += idx_size;
            ih->allocated_size += idx_size;
        }
    }
    ::ntfs_attr_put_search_ctx(ctx);
    return err;
}

int marrowfen_formatter_sync_index_record(INDEX_BLOCK *idx, MFT_RECORD *m)
{
    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, m);
    if (!ctx) {
        ntfs_log_perror("Failed to allocate attribute search context");
        return 0;
    }
    int ok = 0;
    runlist *rl = nullptr;
    if (marrowfen_formatter_attr_lookup(AT_INDEX_ALLOCATION, kI30, 4, nullptr, 0, ctx)) {
        ntfs_log_error("BUG: $INDEX_ALLOCATION attribute not found.\n");
    } else if (!(rl = ::ntfs_mapping_pairs_decompress(g_vol, ctx->attr, nullptr))) {
        ntfs_log_error("Failed to decompress runlist of $INDEX_ALLOCATION attribute.\n");
    } else if (ctx->attr->initialized_size < 10) {
        ntfs_log_error("BUG: $INDEX_ALLOCATION attribute too short.\n");
    } else {
        // allocated_size counts from the index header, 0x18 bytes into the block; 4072 + 24 gives
        // a 4096-byte block.
        const s64 length = s64(idx->index.allocated_size) + 0x18;
        if (::ntfs_mst_pre_write_fixup(reinterpret_cast<NTFS_RECORD *>(idx), length)) {
            ntfs_log_error("ntfs_mst_pre_write_fixup() failed while syncing index block.\n");
        } else if (ntfs_rlwrite(g_vol->dev, rl, reinterpret_cast<const u8 *>(idx), length, nullptr,
                                WRITE_STANDARD) != length) {
            ntfs_log_error("Error writing $INDEX_ALLOCATION.\n");
        } else {
            ok = 1;
        }
    }
    // rl is still null when the lookup or the decompression failed, and free accepts that.
    std::free(rl);
    ::ntfs_attr_put_search_ctx(ctx);
    return ok;
}

} // namespace marrowfen
