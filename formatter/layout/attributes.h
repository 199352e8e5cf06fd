#pragma once

// Attribute writers for the in-memory MFT records: search, resident, non-resident and positioned
// insertion, the wrappers per attribute kind, and $FILE_NAME with its index entry. They return 0
// or a negative errno.

#include "base/ntfs3g.h"
#include "io/runwriter.h"

namespace marrowfen {

int marrowfen_formatter_attr_find(ATTR_TYPES type, const ntfschar *name, u32 name_len,
                                  const u8 *val, u32 val_len, ntfs_attr_search_ctx *ctx);
int marrowfen_formatter_attr_lookup(ATTR_TYPES type, const ntfschar *name, u32 name_len,
                                    const u8 *val, u32 val_len, ntfs_attr_search_ctx *ctx);
int make_room_for_attribute(MFT_RECORD *m, char *pos, u32 size);
int insert_resident_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name,
                                       u32 name_len, RESIDENT_ATTR_FLAGS flags, const u8 *val,
                                       u32 val_len);
int insert_non_resident_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name,
                                           u32 name_len, const u8 *val, s64 val_len,
                                           WriteMode mode);
// write_now false builds the attribute but leaves its data for the caller to write later (the
// boot sector, which goes to the device last).
int insert_positioned_attr_in_mft_record(MFT_RECORD *m, ATTR_TYPES type, const char *name,
                                         u32 name_len, const runlist *rl, const u8 *val,
                                         s64 val_len, bool write_now = true);
int add_attr_std_info(MFT_RECORD *m, le32 flags, le32 security_id);
int add_attr_file_name(MFT_RECORD *m, leMFT_REF parent_dir, s64 allocated_size, s64 data_size,
                       u32 flags, const char *file_name);
int add_attr_sd(MFT_RECORD *m, const u8 *sd, s64 sd_len);
int add_attr_data(MFT_RECORD *m, const char *name, u32 name_len, const u8 *val, s64 val_len);
int add_attr_data_positioned(MFT_RECORD *m, const char *name, u32 name_len, const runlist *rl,
                             const u8 *val, s64 val_len, bool write_now = true);
int add_attr_vol_name(MFT_RECORD *m, const ntfschar *vol_name, int vol_name_len);
int add_attr_vol_info(MFT_RECORD *m, u16 flags, u8 major, u8 minor);
int add_attr_index_root(MFT_RECORD *m, const char *name, u32 name_len, ATTR_TYPES indexed_attr_type,
                        COLLATION_RULES collation_rule, u32 index_block_size);
int add_attr_index_alloc(MFT_RECORD *m, const char *name, u32 name_len, const u8 *index_alloc_val,
                         u32 index_alloc_val_len);
int add_attr_bitmap(MFT_RECORD *m, const char *name, u32 name_len, const u8 *bitmap,
                    u32 bitmap_len);
int add_attr_bitmap_positioned(MFT_RECORD *m, const char *name, u32 name_len, const runlist *rl,
                               const u8 *bitmap, u32 bitmap_len);
int upgrade_to_large_index(MFT_RECORD *m, const char *name, u32 name_len, INDEX_BLOCK **idx);
// $FILE_NAME in m (parent: the root) plus its entry in the root directory's index block.
int create_hardlink(INDEX_BLOCK *idx, MFT_RECORD *m, leMFT_REF ref_file, s64 allocated_size,
                    s64 data_size, u32 flags, const char *file_name);
// $FILE_NAME in m (parent: $Extend) plus its entry in $Extend's resident index.
int create_hardlink_res(MFT_RECORD *m_parent, MFT_RECORD *m, leMFT_REF ref_file,
                        const char *file_name);
// The creation time of the record's $STANDARD_INFORMATION; false (after logging) when the record
// has none, which fails the record's creation.
bool stdinfo_time(MFT_RECORD *m, sle64 *time);

} // namespace marrowfen
