// Attribute writers for the in-memory MFT records: search, resident / non-resident / positioned
// insertion, the wrappers per attribute kind, and $FILE_NAME with its index entry.
#include "layout/attributes.h"

#include "base/unistr.h"
#include "layout/clusterbitmap.h"
#include "layout/index.h"
#include "layout/runstate.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace marrowfen {

namespace {

// Builds attribute records inside MFT records held in memory. An insertion searches for the sorted
// position, opens a gap there and fills in header and name; a resident value is copied behind
// them, while a non-resident one goes to the device through ntfs_rlwrite and is described by
// mapping pairs. Lookups return -1 with errno set, whereas the inserting functions return a
// negative error code. A record needs its $STANDARD_INFORMATION before a $FILE_NAME can be added,
// because the times are copied from it. Each insertion shifts the bytes behind it, so pointers to
// later attributes go stale.
constexpr u32 kResidentHeader = 24;    // resident attribute record header
constexpr u32 kNonResidentHeader = 64; // non-resident attribute record header
constexpr u32 kIndexBitmapSize = 8;

// The terminating 0 is not part of the name, so users of this array pass a length of 4.
const ntfschar kI30[] = {'$', 'I', '3', '0', 0};

// Rounds up to a multiple of 8: 0 stays 0, 36 becomes 40.
u32 align8(u32 v)
{
    return (v + 7) & ~7u;
}

ntfschar *attr_name(ATTR_RECORD *a)
{
    return reinterpret_cast<ntfschar *>(reinterpret_cast<u8 *>(a) + a->name_offset);
}

// A record of length 0 would lead back to itself, so a loop has to check the length before it
// steps on.
ATTR_RECORD *next_attr(ATTR_RECORD *a)
{
    return reinterpret_cast<ATTR_RECORD *>(reinterpret_cast<u8 *>(a) + a->length);
}

// The name converted for an attribute, freed with the object; no name is the unnamed attribute.
class AttrName
{
public:
    // ntfs_str2ucs also stores the length of the converted name in m_len.
    explicit AttrName(const char *name) : m_ucs(ntfs_str2ucs(name, &m_len)) {}
    ~AttrName() { ntfs_ucsfree(m_ucs); }
    AttrName(const AttrName &) = delete;
    AttrName &operator=(const AttrName &) = delete;
    // False when the conversion failed; callers then return -errno before they use the name.
    bool ok() const { return m_ucs != nullptr; }
    ntfschar *ucs() const { return m_ucs; }
    int length() const { return m_len; }
    // Bytes the name takes up in an attribute record, padded so that what follows starts on a
    // multiple of 8: 4 characters need 8 bytes, 5 need 16, no name needs 0.
    u32 area() const { return align8(2 * m_len); }

private:
    // Has to stay declared before m_ucs: members are initialized in this order, and the 0 would
    // otherwise overwrite the length that the conversion stores.
    int m_len = 0;
    ntfschar *m_ucs;
};

// Owns a libntfs-3g search context over one MFT record and gives it back on every way out of a
// scope. get() is null when the context could not be allocated, so it needs a test before use.
// Copying is disabled because two owners would release the same context twice.
class SearchContext
{
public:
    explicit SearchContext(MFT_RECORD *m) : m_ctx(::ntfs_attr_get_search_ctx(nullptr, m)) {}
    ~SearchContext()
    {
        if (m_ctx)
            ::ntfs_attr_put_search_ctx(m_ctx);
    }
    SearchContext(const SearchContext &) = delete;
    SearchContext &operator=(const SearchContext &) = delete;
    ntfs_attr_search_ctx *get() const { return m_ctx; }

private:
    ntfs_attr_search_ctx *m_ctx;
};

// Finds where an attribute goes: 0 with *pos set, or the negative error (logged).
int find_insertion_point(MFT_RECORD *m, ATTR_TYPES type, const AttrName &name, const u8 *val,
                         u32 val_len, ATTR_RECORD **pos)
{
    SearchContext ctx(m);
    if (!ctx.get()) {
        ntfs_log_error("Failed to allocate attribute search context.\n");
        return -ENOMEM;
    }
    // A hit means the attribute exists already. With val given, the value counts too, so a record
    // can hold several $FILE_NAME attributes as long as they differ; without it, type and name
    // decide alone.
    if (!marrowfen_formatter_attr_lookup(type, name.ucs(), name.length(), val, val_len, ctx.get()))
        return -EEXIST;
    // ENOENT is the result wanted here: the search stopped at the first attribute that sorts
    // behind the new one and left the context pointing at it. Another error means that the record
    // could not be walked.
    if (errno != ENOENT) {
        // Kept before logging, which may change errno.
        const int err = errno;
        ntfs_log_error("Corrupt inode.\n");
        return -err;
    }
    *pos = ctx.get()->attr;
    return 0;
}

// Fills the header fields that both attribute forms share and copies the name in. The gap of
// length bytes must already be open at a, and name_offset is the size of the form's header.
void fill_common_header(MFT_RECORD *m, ATTR_RECORD *a, ATTR_TYPES type, u32 length,
                        bool non_resident, const AttrName &name, u32 name_offset)
{
    a->type = type;
    a->length = length;
    a->non_resident = non_resident ? 1 : 0;
    a->name_length = static_cast<u8>(name.length());
    a->name_offset = static_cast<le16>(name_offset);
    a->flags = static_cast<ATTR_FLAGS>(0);
    // The record's counter supplies the instance number and moves on, which tells the attributes
    // of one record apart.
    a->instance = m->next_attr_instance;
    m->next_attr_instance = static_cast<le16>(m->next_attr_instance + 1);
    // The name is stored without a terminator; its length is in name_length.
    if (name.length())
        std::memcpy(reinterpret_cast<u8 *>(a) + name_offset, name.ucs(), 2 * name.length());
}

// Sums the runs up to the entry of length 0. Holes count as well, so the result is the size of the
// value's cluster range and not the space used on the device.
s64 runlist_clusters(const runlist *rl)
{
    s64 clusters = 0;
    for (int i = 0; rl[i].length; ++i)
        clusters += rl[i].length;
    return clusters;
}

// Gives the clusters of a list back to the reservation list; null is accepted. It passes each lcn
// on as it is, so it suits lists without holes, such as those allocate_scattered_clusters builds.
void release_runlist(const runlist *rl)
{
    for (int i = 0; rl && rl[i].length; ++i)
        bitmap_release(rl[i].lcn, rl[i].length);
}

// Takes clusters one by one from g_mft_zone_end upwards, outside every reserved range; when the
// area is full, the half below the old zone end is searched next.
runlist *allocate_scattered_clusters(s64 clusters)
{
    int capacity = 16;
    int runs = 0;
    auto *rl = static_cast<runlist *>(::ntfs_malloc(capacity * sizeof(runlist)));
    if (!rl)
        return nullptr;
    // Counts the clusters obtained so far, which is also the VCN of the next one.
    s64 vcn = 0;
    s64 lcn = g_mft_zone_end;
    s64 end = g_vol->nr_clusters;
    while (vcn < clusters) {
        for (; lcn < end && vcn < clusters; ++lcn) {
            if (bitmap_is_allocated(lcn))
                continue;
            // Leaving the loop here keeps lcn below end, which is how the code after the loop
            // recognizes a failed reservation.
            if (!bitmap_allocate(lcn, 1))
                break;
            // A cluster right behind the last run lengthens it. Clusters 100, 101 and 105 give two
            // runs: VCN 0 at 100 with length 2, and VCN 2 at 105 with length 1.
            if (runs && rl[runs - 1].lcn + rl[runs - 1].length == lcn) {
                rl[runs - 1].length++;
            } else {
                // One slot stays free for the terminator: with a capacity of 16 the list grows
                // before the 16th run is stored, not after it.
                if (runs + 1 >= capacity) {
                    capacity *= 2;
                    auto *bigger = static_cast<runlist *>(std::realloc(rl, capacity * sizeof(runlist)));
                    if (!bigger) {
                        // This cluster is reserved but not in the list yet, so the cleanup at fail
                        // would miss it. The old list is still valid after a failed realloc.
                        bitmap_release(lcn, 1);
                        goto fail;
                    }
                    rl = bigger;
                }
                rl[runs].vcn = vcn;
                rl[runs].lcn = lcn;
                rl[runs].length = 1;
                ++runs;
            }
            ++vcn;
            rl[runs].length = 0; // keeps the list terminated for a release on failure
        }
        if (vcn == clusters)
            break;
        if (lcn < end) { // a reservation failed
            errno = ENOMEM;
            goto fail;
        }
        // The lower half cannot be split any further, so the volume has no free cluster left for
        // this value.
        if (g_mft_zone_end <= 1) {
            errno = ENOSPC;
            goto fail;
        }
        // With a zone end of 1000 the search covers 1000 to the end of the volume, then 500 to
        // 999, then 250 to 499. The lowered g_mft_zone_end is shared state and stays, so later
        // allocations start from there.
        end = g_mft_zone_end;
        g_mft_zone_end >>= 1;
        lcn = g_mft_zone_end;
    }
    // Writes the full terminator. A request for 0 clusters skips the loop and returns a list that
    // consists of this entry.
    rl[runs].vcn = vcn;
    rl[runs].lcn = 0;
    rl[runs].length = 0;
    return rl;

fail:
    {
        // Kept because the cleanup and the logging may change errno, which callers turn into their
        // return value.
        const int err = errno;
        // Before the first run is stored, the list has no terminator and its memory is
        // uninitialized, so it must not be walked.
        if (runs)
            release_runlist(rl);
        std::free(rl);
        ntfs_log_perror("Failed to allocate scattered clusters");
        errno = err;
    }
    return nullptr;
}

// Opens room for a non-resident attribute record over rl and fills its header; *out is the record.
int place_non_resident(MFT_RECORD *m, ATTR_TYPES type, const AttrName &name, const runlist *rl,
                       s64 val_len, int mp_size, ATTR_RECORD *pos, ATTR_RECORD **out)
{
    // The record is the header, the padded name and then the mapping pairs. With a 4-character
    // name the pairs start at 64 + 8 = 72; 5 bytes of pairs end at 77, and the record takes 80.
    const u32 mp_offset = kNonResidentHeader + name.area();
    const u32 asize = align8(mp_offset + mp_size);
    // This is the last step that can fail, so an error leaves the record as it was.
    if (make_room_for_attribute(m, reinterpret_cast<char *>(pos), asize))
        return -EOPNOTSUPP;
    const s64 clusters = runlist_clusters(rl);
    fill_common_header(m, pos, type, asize, true, name, kNonResidentHeader);
    pos->lowest_vcn = 0;
    // The last VCN is inclusive: 3 clusters give 2, and an empty value gives -1.
    pos->highest_vcn = clusters - 1;
    pos->mapping_pairs_offset = static_cast<le16>(mp_offset);
    pos->compression_unit = 0;
    pos->allocated_size = clusters * g_vol->cluster_size;
    pos->data_size = val_len;
    // Assumes that the whole value gets written; insert_positioned_attr_in_mft_record replaces
    // this with the amount its write reports.
    pos->initialized_size = val_len;
    *out = pos;
    return 0;
}

// Encodes the runlist into the space place_non_resident kept for it, with the padding at the
// record's end as part of the available length. Nonzero means failure, with errno set.
int build_mapping_pairs(ATTR_RECORD *a, const runlist *rl)
{
    return ::ntfs_mapping_pairs_build(g_vol, reinterpret_cast<u8 *>(a) + a->mapping_pairs_offset,
                                      a->length - a->mapping_pairs_offset, rl, 0, nullptr);
}

// The $FILE_NAME value of a system file; the caller frees *out.
int build_file_name(sle64 time, leMFT_REF parent, s64 allocated_size, s64 data_size, u32 flags,
                    const char *file_name, FILE_NAME_ATTR **out, int *out_size)
{
    ntfschar *uname = nullptr;
    const int len = ntfs_mbstoucs_libntfscompat(file_name, &uname, 0);
    // An empty name is refused with -EINVAL; a failed conversion passes its own error on.
    if (len < 1) {
        std::free(uname);
        return len < 0 ? -errno : -EINVAL;
    }
    // The length is stored in a single byte, which ends at 255.
    if (len > 255) {
        std::free(uname);
        return -ENAMETOOLONG;
    }
    // The structure ends where the name begins, so the name's bytes are added without a
    // terminator.
    const int size = static_cast<int>(sizeof(FILE_NAME_ATTR)) + 2 * len;
    auto *fn = static_cast<FILE_NAME_ATTR *>(::ntfs_calloc(size));
    if (!fn) {
        std::free(uname);
        return -errno;
    }
    fn->parent_directory = parent;
    // All four times are the one the caller took from $STANDARD_INFORMATION, so a new file's name
    // and its standard information agree.
    fn->creation_time = fn->last_data_change_time = time;
    fn->last_mft_change_time = fn->last_access_time = time;
    fn->allocated_size = allocated_size;
    fn->data_size = data_size;
    fn->file_attributes = static_cast<FILE_ATTR_FLAGS>(flags);
    fn->file_name_length = static_cast<u8>(len);
    // This one name serves as both the long and the DOS name, so no second $FILE_NAME is needed
    // for a short name.
    fn->file_name_type = FILE_NAME_WIN32_AND_DOS;
    std::memcpy(fn->file_name, uname, 2 * len);
    std::free(uname);
    *out = fn;
    *out_size = size;
    return 0;
}

// The allocated size a $FILE_NAME reports: the given one for a non-resident unnamed $DATA, else
// the data size rounded up to 8.
s64 file_name_allocated_size(MFT_RECORD *m, s64 allocated_size, s64 data_size)
{
    // An allocated size of 0 needs no lookup and goes straight to the rounding: 13 data bytes
    // report 16, and 0 reports 0.
    if (allocated_size) {
        SearchContext ctx(m);
        if (!ctx.get())
            return allocated_size;
        if (marrowfen_formatter_attr_lookup(AT_DATA, AT_UNNAMED, 0, nullptr, 0, ctx.get())) {
            ntfs_log_error("BUG: Unnamed data not found\n");
            return allocated_size;
        }
        if (ctx.get()->attr->non_resident)
            return allocated_size;
    }
    return (data_size + 7) & ~7LL;
}

// Adds a $FILE_NAME to m (link count raised) and hands it to insert_entry; undoes the link count
// on failure.
template <typename InsertEntry>
int add_named_link(MFT_RECORD *m, leMFT_REF parent, s64 allocated_size, s64 data_size, u32 flags,
                   const char *file_name, InsertEntry insert_entry)
{
    sle64 time = 0;
    // The time comes from the record itself, so $STANDARD_INFORMATION has to be there before a
    // link is added.
    if (!stdinfo_time(m, &time))
        return -EINVAL;
    FILE_NAME_ATTR *fn = nullptr;
    int fn_size = 0;
    int err = build_file_name(time, parent, file_name_allocated_size(m, allocated_size, data_size),
                              data_size, flags, file_name, &fn, &fn_size);
    if (err)
        return err;
    // The count has 16 bits; one more link would wrap it to 0.
    if (m->link_count == 0xFFFF) {
        ntfs_log_error("Too many hardlinks present already.\n");
        std::free(fn);
        return -EINVAL;
    }
    m->link_count = static_cast<le16>(m->link_count + 1);
    err = insert_resident_attr_in_mft_record(m, AT_FILE_NAME, nullptr, 0, RESIDENT_ATTR_IS_INDEXED,
                                             reinterpret_cast<u8 *>(fn), fn_size);
    if (err < 0) {
        ntfs_log_error("create_hardlink failed adding file name attribute: %s\n",
                       std::strerror(-err));
    } else {
        // Runs after the attribute is in the record. It gets the same $FILE_NAME bytes, so the
        // directory entry's key matches the file's own attribute.
        err = insert_entry(fn, fn_size);
        if (err < 0)
            ntfs_log_error("create_hardlink failed inserting index entry: %s\n",
                           std::strerror(-err));
    }
    if (err < 0)
        m->link_count = static_cast<le16>(m->link_count - 1);
    // The value is freed whether or not the link was made, so insert_entry has to copy what it
    // wants to keep.
    std::free(fn);
    return err;
}

} // namespace

// Walks the record's attributes in their sorted order: by type, then name, then value. Returns 0
// with ctx->attr on the match. ENOENT leaves ctx->attr on the first attribute that sorts behind
// the one sought, which is where find_insertion_point inserts; EIO reports a record that cannot be
// walked.
int marrowfen_formatter_attr_find(ATTR_TYPES type, const ntfschar *name, u32 name_len,
                                  const u8 *val, u32 val_len, ntfs_attr_search_ctx *ctx)
{
    const ntfschar *upcase = g_vol->upcase;
    const u32 upcase_len = g_vol->upcase_len;
    ATTR_RECORD *a;
    // A fresh context tests its current attribute first; a used one goes on behind the last
    // result, so repeated calls step through several matches.
    if (ctx->is_first) {
        a = ctx->attr;
        ctx->is_first = FALSE;
    } else {
        a = next_attr(ctx->attr);
    }
    auto *record = reinterpret_cast<u8 *>(ctx->mrec);
    for (;; a = next_attr(a)) {
        auto *p = reinterpret_cast<u8 *>(a);
        // Checked before the attribute's fields are read, since a bad length could have led
        // outside the record.
        if (p < record || p > record + ctx->mrec->bytes_allocated) {
            errno = EIO;
            return -1;
        }
        // Set before the comparisons, so that an early return leaves the context at the right
        // position.
        ctx->attr = a;
        // Types ascend, so a higher one ends the search. Looking for 0x80 in a record with 0x10,
        // 0x30 and 0x90 stops at 0x90. The end marker stops it too, which places a last attribute
        // in front of the marker.
        if (static_cast<u32>(a->type) > static_cast<u32>(type) || a->type == AT_END) {
            errno = ENOENT;
            return -1;
        }
        // A length of 0 would keep the loop on this attribute forever.
        if (!a->length) {
            errno = EIO;
            return -1;
        }
        if (a->type != type)
            continue;
        // Compared by address, not by content. Unnamed attributes sort before named ones of the
        // same type, so a named one here means there is no match. A null name skips both branches
        // and accepts whatever name is found.
        if (name == AT_UNNAMED) {
            if (a->name_length) {
                errno = ENOENT;
                return -1;
            }
        } else if (name
                   && !marrowfen::ntfs_names_are_equal(name, name_len, attr_name(a), a->name_length,
                                            CASE_SENSITIVE, upcase, upcase_len)) {
            // The names differ, so their order decides: first without regard to case.
            int rc = marrowfen::ntfs_names_full_collate(name, name_len, attr_name(a), a->name_length,
                                             IGNORE_CASE, upcase, upcase_len);
            // Names equal but for case are ordered by their exact characters.
            if (!rc)
                rc = marrowfen::ntfs_names_full_collate(name, name_len, attr_name(a), a->name_length,
                                             CASE_SENSITIVE, upcase, upcase_len);
            // The name sought sorts before this one, so it cannot follow later; a positive result
            // means that the search has to go on.
            if (rc == -1) {
                errno = ENOENT;
                return -1;
            }
            if (rc)
                continue;
        }
        if (!val)
            return 0;
        const u32 a_len = a->value_length;
        // Compares the common length first and lets the shorter value sort first. Bytes 1 2 sought
        // against 1 2 3 stop with ENOENT; sought against a lone 1, they go on to the next
        // attribute.
        const int rc = std::memcmp(val, reinterpret_cast<u8 *>(a) + a->value_offset,
                                   val_len < a_len ? val_len : a_len);
        if (!rc) {
            if (val_len == a_len)
                return 0;
            if (val_len < a_len) {
                errno = ENOENT;
                return -1;
            }
        } else if (rc < 0) {
            errno = ENOENT;
            return -1;
        }
    }
}

// Checks the context, then searches its one record. With an attribute list, attributes may lie in
// other records that this search does not visit, so the request is refused unless it is for the
// list itself.
int marrowfen_formatter_attr_lookup(ATTR_TYPES type, const ntfschar *name, u32 name_len,
                                    const u8 *val, u32 val_len, ntfs_attr_search_ctx *ctx)
{
    if (!ctx || !ctx->mrec || !ctx->attr) {
        errno = EINVAL;
        return -1;
    }
    if (ctx->base_ntfs_ino && (ctx->base_ntfs_ino->state & (1UL << NI_AttrList))
        && type != AT_ATTRIBUTE_LIST) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return marrowfen_formatter_attr_find(type, name, name_len, val, val_len, ctx);
}

// Opens a zeroed gap of size bytes at pos by moving the rest of the record, end marker included,
// towards its end. With 416 bytes in use, a gap of 96 makes that 512. If the record is too small
// it returns -ENOSPC and changes nothing. The size should be a multiple of 8 to keep the following
// attributes aligned.
int make_room_for_attribute(MFT_RECORD *m, char *pos, u32 size)
{
    if (!size)
        return 0;
    if (m->bytes_in_use + size > m->bytes_allocated)
        return -ENOSPC;
    char *end = reinterpret_cast<char *>(m) + m->bytes_in_use;
    // Source and target can overlap, which memcpy does not allow.
    std::memmove(pos + size, pos, end - pos);
    // Padding behind names and values, and fields that are not set later, rely on these zeros.
    std::memset(pos, 0, size);
    m->bytes_in_use += size;
    return 0;
}

// Adds an attribute whose value lies in the record itself. The length parameter has no name
// because the length comes from the converted name. An identical attribute gives -EEXIST and a
// full record -EOPNOTSUPP; in both cases the record is unchanged.
int insert_resident_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name, u32,
                                       RESIDENT_ATTR_FLAGS flags, const u8 *val, u32 val_len)
{
    const AttrName uname(name);
    if (!uname.ok())
        return -errno;
    ATTR_RECORD *a = nullptr;
    const int err = find_insertion_point(m, type, uname, val, val_len, &a);
    if (err)
        return err;
    // An unnamed value starts at 24. With 12 bytes of value the attribute ends at 36 and takes 40.
    const u32 value_offset = kResidentHeader + uname.area();
    const u32 asize = align8(value_offset + val_len);
    if (make_room_for_attribute(m, reinterpret_cast<char *>(a), asize))
        return -EOPNOTSUPP;
    fill_common_header(m, a, type, asize, false, uname, kResidentHeader);
    a->value_length = val_len;
    a->value_offset = static_cast<le16>(value_offset);
    a->resident_flags = flags;
    a->reservedR = 0;
    // With no value, val may be null, which must not reach memcpy.
    if (val_len)
        std::memcpy(reinterpret_cast<u8 *>(a) + value_offset, val, val_len);
    return 0;
}

// Adds an attribute whose value goes to newly reserved clusters, and writes the value at once. The
// clusters come first because the size of the mapping pairs, and so the room needed in the record,
// depends on how the runs fall.
int insert_non_resident_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name, u32,
                                           const u8 *val, s64 val_len, WriteMode mode)
{
    const AttrName uname(name);
    if (!uname.ok())
        return -errno;
    ATTR_RECORD *pos = nullptr;
    int err = find_insertion_point(m, type, uname, nullptr, 0, &pos);
    if (err)
        return err;
    // Rounds up to whole clusters: 4097 bytes in 4096-byte clusters need 2, and an empty value
    // needs none.
    const s64 clusters = (val_len + g_vol->cluster_size - 1) / g_vol->cluster_size;
    runlist *rl = allocate_scattered_clusters(clusters);
    if (!rl)
        return -errno;
    const int mp_size = ::ntfs_get_size_for_mapping_pairs(g_vol, rl, 0, INT_MAX);
    ATTR_RECORD *a = nullptr;
    if (mp_size < 0) {
        err = -errno;
        ntfs_log_error("Failed to get size for mapping pairs.\n");
    } else if ((err = place_non_resident(m, type, uname, rl, val_len, mp_size, pos, &a)) == 0) {
        const s64 written = ntfs_rlwrite(g_vol->dev, rl, val, val_len, nullptr, mode);
        if (written != val_len) {
            // A short write sets no errno of its own, so it is reported as -EIO.
            err = written < 0 ? -errno : -EIO;
            ntfs_log_error("Error writing non-resident attribute value.\n");
        } else if (build_mapping_pairs(a, rl)) {
            err = -errno;
            ntfs_log_error("insert_non_resident_attr_in_mft_record failed with error %lld.\n",
                           static_cast<long long>(err));
        }
    }
    // Frees the list in memory; the clusters stay reserved, since the attribute occupies them.
    std::free(rl);
    return err;
}

// Adds an attribute over clusters the caller has already chosen; the caller keeps the runlist.
// With write_now false the record describes the value but the device is not touched, which suits
// values that are written out later.
int insert_positioned_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name, u32,
                                         const runlist *rl, const u8 *val, s64 val_len,
                                         bool write_now)
{
    const AttrName uname(name);
    if (!uname.ok())
        return -errno;
    ATTR_RECORD *pos = nullptr;
    int err = find_insertion_point(m, type, uname, nullptr, 0, &pos);
    if (err)
        return err;
    int mp_size = 0;
    // An empty value has no mapping pairs; mp_size stays 0 and the build below is skipped.
    if (val_len) {
        mp_size = ::ntfs_get_size_for_mapping_pairs(g_vol, rl, 0, INT_MAX);
        if (mp_size < 0) {
            err = -errno;
            ntfs_log_error("Failed to get size for mapping pairs.\n");
            return err;
        }
    }
    // Tested before room is made, so a runlist that is too short leaves the record as it was.
    if (runlist_clusters(rl) * g_vol->cluster_size < val_len) {
        ntfs_log_error("BUG: Allocated size is smaller than data size!\n");
        return -EINVAL;
    }
    ATTR_RECORD *a = nullptr;
    err = place_non_resident(m, type, uname, rl, val_len, mp_size, pos, &a);
    if (err)
        return err;
    s64 inited = val_len;
    if (write_now) {
        // The log file's data is generated as 0xFF bytes; in that mode ntfs_rlwrite does not read
        // val.
        const WriteMode mode
            = type == AT_DATA && m->mft_record_number == FILE_LogFile ? WRITE_FILL : WRITE_STANDARD;
        // Sets inited to the bytes that really went to the device. Holes count in the return value
        // but not in inited, so a value that is one large hole succeeds with inited at 0.
        const s64 written = ntfs_rlwrite(g_vol->dev, rl, val, val_len, &inited, mode);
        if (written != val_len) {
            ntfs_log_error("Error writing non-resident attribute value.\n");
            return written < 0 ? -errno : -EIO;
        }
    }
    if (mp_size && build_mapping_pairs(a, rl)) {
        err = -errno;
        ntfs_log_error("insert_positioned_attr_in_mft_record failed with error %i.\n", err);
        return err;
    }
    // Replaces the full size set by place_non_resident. If nothing was written now, this is still
    // val_len.
    a->initialized_size = inited;
    return 0;
}

int add_attr_std_info(MFT_RECORD *m, le32 flags, le32 security_id)
{
    STANDARD_INFORMATION si;
    std::memset(&si, 0, sizeof si);
    si.creation_time = si.last_data_change_time = kFixedTime;
    si.last_mft_change_time = si.last_access_time = kFixedTime;
    si.file_attributes = static_cast<FILE_ATTR_FLAGS>(flags);
    si.security_id = security_id;
    // Without a security id the value ends after the class id (the NTFS 1.2 layout).
    const u32 size = security_id ? 72 : 48;
    // Copies the first size bytes of si, so the short form leaves out the fields at the end, the
    // security id among them.
    const int err = insert_resident_attr_in_mft_record(m, AT_STANDARD_INFORMATION, nullptr, 0,
                                                       static_cast<RESIDENT_ATTR_FLAGS>(0),
                                                       reinterpret_cast<u8 *>(&si), size);
    if (err < 0) {
        // The insertion returns its error as a number, while ntfs_log_perror takes the text from
        // errno.
        errno = -err;
        ntfs_log_perror("add_attr_std_info failed");
    }
    return err;
}

// Reads the creation time that add_named_link puts into a new $FILE_NAME. False, after logging, if
// the record has no $STANDARD_INFORMATION; *time is then left alone.
bool stdinfo_time(MFT_RECORD *m, sle64 *time)
{
    SearchContext ctx(m);
    if (!ctx.get()
        || marrowfen_formatter_attr_lookup(AT_STANDARD_INFORMATION, AT_UNNAMED, 0, nullptr, 0,
                                           ctx.get())) {
        ntfs_log_error("BUG: Standard information not found\n");
        return false;
    }
    ATTR_RECORD *a = ctx.get()->attr;
    const auto *si = reinterpret_cast<const STANDARD_INFORMATION *>(
        reinterpret_cast<const u8 *>(a) + a->value_offset);
    *time = si->creation_time;
    return true;
}

// Adds a $FILE_NAME without a directory entry; create_hardlink and create_hardlink_res are the
// ones that also enter the name in an index. The sizes go in as given, without the rounding of
// file_name_allocated_size.
int add_attr_file_name(MFT_RECORD *m, leMFT_REF parent_dir, s64 allocated_size, s64 data_size,
                       u32 flags, const char *file_name)
{
    sle64 time = 0;
    {
        // The block ends the context's life before the record is changed; the time is copied out
        // for use after it.
        SearchContext ctx(m);
        if (!ctx.get()) {
            ntfs_log_error("Failed to get attribute search context.\n");
            return -ENOMEM;
        }
        if (marrowfen_formatter_attr_lookup(AT_STANDARD_INFORMATION, AT_UNNAMED, 0, nullptr, 0,
                                            ctx.get())) {
            ntfs_log_error("BUG: Standard information attribute not present in file record.\n");
            return -EINVAL;
        }
        ATTR_RECORD *a = ctx.get()->attr;
        time = reinterpret_cast<const STANDARD_INFORMATION *>(reinterpret_cast<const u8 *>(a)
                                                              + a->value_offset)->creation_time;
    }
    FILE_NAME_ATTR *fn = nullptr;
    int fn_size = 0;
    int err = build_file_name(time, parent_dir, allocated_size, data_size, flags, file_name, &fn,
                              &fn_size);
    if (err)
        return err;
    err = insert_resident_attr_in_mft_record(m, AT_FILE_NAME, nullptr, 0, RESIDENT_ATTR_IS_INDEXED,
                                             reinterpret_cast<u8 *>(fn), fn_size);
    std::free(fn);
    // Raised after the attribute is in place, so a failure needs no undoing.
    if (!err)
        m->link_count = static_cast<le16>(m->link_count + 1);
    return err;
}

// Keeps the descriptor in the record if it fits, else gives it clusters of its own. With 600 of
// 1024 bytes in use, 400 bytes still fit (600 + 24 + 400 = 1024) and 401 do not.
int add_attr_sd(MFT_RECORD *m, const u8 *sd, s64 sd_len)
{
    int err;
    if (m->bytes_allocated < m->bytes_in_use + kResidentHeader + sd_len)
        err = insert_non_resident_attr_in_mft_record(m, AT_SECURITY_DESCRIPTOR, nullptr, 0, sd,
                                                     sd_len, WRITE_STANDARD);
    else
        err = insert_resident_attr_in_mft_record(m, AT_SECURITY_DESCRIPTOR, nullptr, 0,
                                                 static_cast<RESIDENT_ATTR_FLAGS>(0), sd,
                                                 static_cast<u32>(sd_len));
    if (err < 0)
        ntfs_log_error("add_attr_sd failed: %s\n", std::strerror(-err));
    return err;
}

int add_attr_data(MFT_RECORD *m, const char *name, u32 name_len, const u8 *val, s64 val_len)
{
    // Half a kilobyte of the record stays free for what follows the data.
    const u32 usable = m->bytes_allocated < 512 ? m->bytes_allocated : m->bytes_allocated - 512;
    int err;
    // In a 1024-byte record 512 bytes are usable. With 200 in use, data of up to 288 bytes stays
    // resident, and 289 bytes go to clusters.
    if (usable < m->bytes_in_use + kResidentHeader + val_len)
        err = insert_non_resident_attr_in_mft_record(m, AT_DATA, name, name_len, val, val_len,
                                                     WRITE_STANDARD);
    else
        err = insert_resident_attr_in_mft_record(m, AT_DATA, name, name_len,
                                                 static_cast<RESIDENT_ATTR_FLAGS>(0), val,
                                                 static_cast<u32>(val_len));
    if (err < 0)
        ntfs_log_error("add_attr_data failed: %s\n", std::strerror(-err));
    return err;
}

int add_attr_data_positioned(MFT_RECORD *m, const char *name, u32 name_len, const runlist *rl,
                             const u8 *val, s64 val_len, bool write_now)
{
    const int err = insert_positioned_attr_in_mft_record(m, AT_DATA, name, name_len, rl, val,
                                                         val_len, write_now);
    if (err < 0)
        ntfs_log_error("add_attr_data_positioned failed: %s\n", std::strerror(-err));
    return err;
}

// The length counts 16-bit characters and is doubled to bytes: 11 characters take 22. No
// terminator is stored.
int add_attr_vol_name(MFT_RECORD *m, const ntfschar *vol_name, int vol_name_len)
{
    return insert_resident_attr_in_mft_record(m, AT_VOLUME_NAME, nullptr, 0,
                                              static_cast<RESIDENT_ATTR_FLAGS>(0),
                                              reinterpret_cast<const u8 *>(vol_name),
                                              2 * vol_name_len);
}

// The value has to stay resident: mark_volume_dirty in the write-out changes its flags in place
// through value_offset.
int add_attr_vol_info(MFT_RECORD *m, u16 flags, u8 major, u8 minor)
{
    VOLUME_INFORMATION vi;
    std::memset(&vi, 0, sizeof vi);
    vi.major_ver = major;
    vi.minor_ver = minor;
    vi.flags = static_cast<VOLUME_FLAGS>(flags);
    return insert_resident_attr_in_mft_record(m, AT_VOLUME_INFORMATION, nullptr, 0,
                                              static_cast<RESIDENT_ATTR_FLAGS>(0),
                                              reinterpret_cast<u8 *>(&vi), sizeof vi);
}

// Adds the root of an empty index: the root structure followed by a single end entry, which has no
// key. Entries are added later, and upgrade_to_large_index can move them out into an index block.
int add_attr_index_root(MFT_RECORD *m, const char *name, u32 name_len, ATTR_TYPES indexed_attr_type,
                        COLLATION_RULES collation_rule, u32 index_block_size)
{
    u8 value[sizeof(INDEX_ROOT) + sizeof(INDEX_ENTRY_HEADER)];
    std::memset(value, 0, sizeof value);
    auto *r = reinterpret_cast<INDEX_ROOT *>(value);
    r->type = indexed_attr_type;
    r->collation_rule = collation_rule;
    r->index_block_size = index_block_size;
    // The unit depends on the sizes: clusters when a block fills at least one, else 512-byte
    // units. A 4096-byte block gives 1 with 4096-byte clusters and 8 with 65536-byte clusters.
    r->clusters_per_index_block = static_cast<s8>(index_block_size >= g_vol->cluster_size
        ? index_block_size / g_vol->cluster_size : index_block_size / NTFS_BLOCK_SIZE);
    // Offsets and lengths in the index header count from the header itself, not from the start of
    // the value.
    r->index.entries_offset = sizeof(INDEX_HEADER);
    r->index.index_length = sizeof(INDEX_HEADER) + sizeof(INDEX_ENTRY_HEADER);
    r->index.allocated_size = r->index.index_length;
    auto *end = reinterpret_cast<INDEX_ENTRY_HEADER *>(value + sizeof(INDEX_ROOT));
    end->length = sizeof(INDEX_ENTRY_HEADER);
    end->flags = INDEX_ENTRY_END;
    const int err = insert_resident_attr_in_mft_record(m, AT_INDEX_ROOT, name, name_len,
                                                       static_cast<RESIDENT_ATTR_FLAGS>(0), value,
                                                       sizeof value);
    if (err < 0)
        ntfs_log_error("add_attr_index_root failed: %s\n", std::strerror(-err));
    return err;
}

// The value is non-resident whatever its size. Its bytes go out as they are, so an index block
// must have its update sequence applied beforehand.
int add_attr_index_alloc(MFT_RECORD *m, const char *name, u32 name_len, const u8 *index_alloc_val,
                         u32 index_alloc_val_len)
{
    const int err = insert_non_resident_attr_in_mft_record(m, AT_INDEX_ALLOCATION, name, name_len,
                                                           index_alloc_val, index_alloc_val_len,
                                                           WRITE_STANDARD);
    if (err < 0)
        ntfs_log_error("add_attr_index_alloc failed: %s\n", std::strerror(-err));
    return err;
}

int add_attr_bitmap(MFT_RECORD *m, const char *name, u32 name_len, const u8 *bitmap,
                    u32 bitmap_len)
{
    // 32 bytes are a resident header of 24 and a value of 8, the bitmap size that
    // upgrade_to_large_index passes.
    if (m->bytes_allocated >= m->bytes_in_use + 32)
        return insert_resident_attr_in_mft_record(m, AT_BITMAP, name, name_len,
                                                  static_cast<RESIDENT_ATTR_FLAGS>(0), bitmap,
                                                  bitmap_len);
    return insert_non_resident_attr_in_mft_record(m, AT_BITMAP, name, name_len, bitmap,
                                                  bitmap_len, WRITE_STANDARD);
}

int add_attr_bitmap_positioned(MFT_RECORD *m, const char *name, u32 name_len, const runlist *rl,
                               const u8 *bitmap, u32 bitmap_len)
{
    const int err = insert_positioned_attr_in_mft_record(m, AT_BITMAP, name, name_len, rl, bitmap,
                                                         bitmap_len);
    if (err < 0)
        ntfs_log_error("add_attr_bitmap_positioned failed: %s\n", std::strerror(-err));
    return err;
}

// Moves a directory's entries from the resident root into a new index block and leaves the root
// pointing at it. Adds the bitmap and the $INDEX_ALLOCATION attribute on the way. On success the
// caller owns *idx and can go on inserting into it; on failure *idx is null.
int upgrade_to_large_index(MFT_RECORD *m, const char *name, u32 name_len, INDEX_BLOCK **idx)
{
    *idx = nullptr;
    {
        SearchContext ctx(m);
        if (!ctx.get())
            return -ENOMEM;
        if (marrowfen_formatter_attr_lookup(AT_INDEX_ROOT, kI30, 4, nullptr, 0, ctx.get()))
            return -ENOTDIR;
        // The entries are edited in place below, which needs a resident value stored without
        // compression or other special flags.
        if (ctx.get()->attr->non_resident || ctx.get()->attr->flags)
            return -EINVAL;
    }
    // Bit 0 marks index block 0 as in use; the 8 bytes have room for 64 blocks.
    const u8 bmp[kIndexBitmapSize] = {1};
    int err = add_attr_bitmap(m, name, name_len, bmp, sizeof bmp);
    if (err) {
        ntfs_log_error("add_attr_bitmap failed: %s\n", std::strerror(-err));
        return err;
    }
    // The bitmap went in after the root; find the root again for its current place.
    SearchContext ctx(m);
    if (!ctx.get())
        return -ENOMEM;
    if (marrowfen_formatter_attr_lookup(AT_INDEX_ROOT, kI30, 4, nullptr, 0, ctx.get()))
        return -ENOTDIR;
    ATTR_RECORD *a = ctx.get()->attr;
    auto *r = reinterpret_cast<INDEX_ROOT *>(reinterpret_cast<u8 *>(a) + a->value_offset);

    const u32 ibs = g_vol->indx_record_size;
    auto *block = static_cast<INDEX_BLOCK *>(::ntfs_calloc(ibs));
    if (!block)
        return -errno;
    block->magic = magic_INDX;
    // 0x28 is right behind the block's headers: the index header starts at 0x18 and is 0x10 long.
    block->usa_ofs = 0x28;
    // One entry for the sequence number and one for each 512-byte sector: a 4096-byte block needs
    // 9.
    block->usa_count = static_cast<le16>(ibs / NTFS_BLOCK_SIZE + 1);
    *reinterpret_cast<le16 *>(reinterpret_cast<u8 *>(block) + block->usa_ofs) = 1;
    block->lsn = 0;
    block->index_block_vcn = 0;
    // Counted from the index header at 0x18. With 9 update sequence entries, 16 + 18 = 34 rounds
    // up to 40, so the entries start at byte 64 of the block.
    block->index.entries_offset = (0x10 + 2 * block->usa_count + 7) & ~7u;
    // The 0x18 bytes before the index header do not count: 4096 gives 4072.
    block->index.allocated_size = ibs - 0x18;
    block->index.ih_flags = static_cast<INDEX_HEADER_FLAGS>(0);

    // Move the root's entries, end entry included, into the block.
    u8 *re_start = reinterpret_cast<u8 *>(&r->index) + r->index.entries_offset;
    u8 *re_end = reinterpret_cast<u8 *>(&r->index) + r->index.index_length;
    // The copy has to come before the root is cut down, as the root holds the sole copy of the
    // entries.
    std::memcpy(reinterpret_cast<u8 *>(&block->index) + block->index.entries_offset, re_start,
                re_end - re_start);
    block->index.index_length = static_cast<le32>(re_end - re_start) + block->index.entries_offset;

    // The root keeps only its end entry, which now points at block 0.
    auto *re = reinterpret_cast<INDEX_ENTRY *>(re_start);
    // Relies on an entry with the end flag being present; nothing else stops the walk.
    while (!(re->ie_flags & INDEX_ENTRY_END))
        re = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(re) + re->length);
    if (reinterpret_cast<u8 *>(re) != re_start) {
        // An end entry has no key, so moving its header is enough. The two places may overlap.
        std::memmove(re_start, re, sizeof(INDEX_ENTRY_HEADER));
        re = reinterpret_cast<INDEX_ENTRY *>(re_start);
    }
    // Tells readers that the index continues in $INDEX_ALLOCATION; the flag on the entry below
    // says that it carries the VCN of a child block.
    r->index.ih_flags = static_cast<INDEX_HEADER_FLAGS>(r->index.ih_flags | LARGE_INDEX);
    re->ie_flags = static_cast<INDEX_ENTRY_FLAGS>(re->ie_flags | INDEX_ENTRY_NODE);
    // 16 bytes of header and 8 for the child's VCN, which is stored at the end of the entry.
    constexpr u32 kNodeEntryLength = sizeof(INDEX_ENTRY_HEADER) + sizeof(VCN);
    // Fits the value to the root and its one node entry: an empty root grows from 48 to 56 bytes,
    // while a filled one loses the entries that now live in the block.
    if (::ntfs_resident_attr_value_resize(m, a, sizeof(INDEX_ROOT) + kNodeEntryLength)) {
        err = -errno;
        std::free(block);
        return err;
    }
    // The resize may have moved nothing before the root, but the value grew in place.
    r = reinterpret_cast<INDEX_ROOT *>(reinterpret_cast<u8 *>(a) + a->value_offset);
    re = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(&r->index) + r->index.entries_offset);
    re->length = kNodeEntryLength;
    *reinterpret_cast<leVCN *>(reinterpret_cast<u8 *>(re) + sizeof(INDEX_ENTRY_HEADER)) = 0;
    r->index.index_length = r->index.entries_offset + kNodeEntryLength;
    r->index.allocated_size = r->index.index_length;

    // Puts the sequence number into the last two bytes of each sector and saves the originals in
    // the array. It is needed here because the insertion below writes the block as plain bytes.
    if (::ntfs_mst_pre_write_fixup(reinterpret_cast<NTFS_RECORD *>(block), ibs)) {
        ntfs_log_error("ntfs_mst_pre_write_fixup() failed in upgrade_to_large_index.\n");
        std::free(block);
        return -EINVAL;
    }
    err = add_attr_index_alloc(m, name, name_len, reinterpret_cast<u8 *>(block), ibs);
    ::ntfs_mst_post_write_fixup(reinterpret_cast<NTFS_RECORD *>(block));
    // Tested after the block's original bytes are back, so on success the caller gets a block it
    // can edit.
    if (err) {
        std::free(block);
        return err;
    }
    *idx = block;
    return 0;
}

// Adds a name for m in the root directory, with its entry in the index block idx. m is the file's
// record and ref_file the reference stored in the entry, so both must mean the same file.
int create_hardlink(INDEX_BLOCK *idx, MFT_RECORD *m, leMFT_REF ref_file, s64 allocated_size,
                    s64 data_size, u32 flags, const char *file_name)
{
    // The record number also serves as the sequence number in this reference.
    const leMFT_REF root = MK_LE_MREF(FILE_root, FILE_root);
    return add_named_link(m, root, allocated_size, data_size, flags, file_name,
                          [&](FILE_NAME_ATTR *fn, int fn_size) {
                              return insert_file_link_in_dir_index(idx, ref_file, fn, fn_size);
                          });
}

// Adds a name for m in the $Extend directory, whose index is still resident in m_parent. Both
// sizes are recorded as 0. Unlike create_hardlink, it builds the index entry itself.
int create_hardlink_res(MFT_RECORD *m_parent, MFT_RECORD *m, leMFT_REF ref_file,
                        const char *file_name)
{
    const leMFT_REF extend = MK_LE_MREF(FILE_Extend, FILE_Extend);
    constexpr u32 kExtendFileAttributes = 0x20000026;
    return add_named_link(
        m, extend, 0, 0, kExtendFileAttributes, file_name, [&](FILE_NAME_ATTR *fn, int fn_size) {
            // The key is padded to 8 and the 16-byte header added: a 74-byte $FILE_NAME makes an
            // entry of 80 + 16 = 96 bytes. key_length below keeps the unpadded 74.
            const u32 entry_size = align8(fn_size) + sizeof(INDEX_ENTRY_HEADER);
            auto *ie = static_cast<INDEX_ENTRY *>(::ntfs_calloc(entry_size));
            if (!ie)
                return -errno;
            ie->indexed_file = ref_file;
            ie->length = static_cast<le16>(entry_size);
            ie->key_length = static_cast<le16>(fn_size);
            std::memcpy(&ie->key.file_name, fn, fn_size);
            const int err = insert_index_entry_in_res_dir_index(
                ie, entry_size, m_parent, const_cast<ntfschar *>(kI30), 4, AT_FILE_NAME);
            // The entry was a temporary for the insertion and is freed on success and failure
            // alike.
            std::free(ie);
            return err;
        });
}

} // namespace marrowfen
