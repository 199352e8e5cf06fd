#pragma once

// The formatter's own layers and the state of one run. Everything lives in namespace marrowfen:
// where libntfs-3g defines a function of the same name (ntfs_pwrite, ntfs_mbstoucs, the log
// layer...), the formatter's version is a different symbol, and unqualified calls inside the
// namespace reach the formatter's version. The library reaches the log handler and the device
// operations only through ::ntfs_log_set_handler and the operations table.

#include "ntfs3g.h"

#include <array>
#include <cstdarg>
#include <cstddef>
#include <sys/stat.h>

namespace marrowfen {

// ---- log layer -------------------------------------------------------------------------------
u32 ntfs_log_set_levels(u32 levels);
u32 ntfs_log_clear_levels(u32 levels);
u32 ntfs_log_get_levels();
void ntfs_log_set_handler(ntfs_log_handler *handler);
int ntfs_log_redirect(const char *function, const char *file, int line, u32 level, void *data,
                      const char *format, ...) __attribute__((format(printf, 6, 7)));
BOOL ntfs_log_parse_option(const char *option);
int ntfs_log_handler_null(const char *function, const char *file, int line, u32 level, void *data,
                          const char *format, va_list args);
int ntfs_log_handler_fprintf(const char *function, const char *file, int line, u32 level,
                             void *data, const char *format, va_list args);
int ntfs_log_handler_outerr(const char *function, const char *file, int line, u32 level,
                            void *data, const char *format, va_list args);
int ntfs_log_handler_syslog(const char *function, const char *file, int line, u32 level,
                            void *data, const char *format, va_list args);
int ntfs_log_handler_outerr_syslog(const char *function, const char *file, int line, u32 level,
                                   void *data, const char *format, va_list args);

// The mask the log layer starts with, before the formatter clears quiet, verbose and progress.
inline constexpr u32 kInitialLogLevels = 0x3EC;

// Back to the start-up state (mask 0x3EC, null handler); a run in the same process starts here.
void ntfs_log_reset();

// ---- device layer ----------------------------------------------------------------------------
// State flags of struct ntfs_device::d_state.
enum : unsigned long {
    kDevOpen = 0x01,
    kDevReadOnly = 0x02,
    kDevDirty = 0x04,
    kDevBlock = 0x08,
    kDevSync = 0x10,
};

extern struct ntfs_device_operations ntfs_device_unix_io_ops;

struct ntfs_device *ntfs_device_alloc(const char *name, long state,
                                      struct ntfs_device_operations *dops, void *priv_data);
int ntfs_device_free(struct ntfs_device *dev);
int ntfs_device_sync(struct ntfs_device *dev);
int ntfs_fsync(int fd, bool is_block_device);
s64 ntfs_pread(struct ntfs_device *dev, s64 pos, s64 count, void *b);
s64 ntfs_pwrite(struct ntfs_device *dev, s64 pos, s64 count, const void *b);
s64 ntfs_mst_pwrite(struct ntfs_device *dev, s64 pos, s64 count, u32 bksize, void *b);
s64 ntfs_device_size_get(struct ntfs_device *dev, int block_size);
int ntfs_device_sector_size_get(struct ntfs_device *dev);
s64 ntfs_device_partition_start_sector_get(struct ntfs_device *dev);
int ntfs_device_heads_get(struct ntfs_device *dev);
int ntfs_device_sectors_per_track_get(struct ntfs_device *dev);
int ntfs_device_block_size_set(struct ntfs_device *dev, int block_size);

// ---- Unicode layer ---------------------------------------------------------------------------
int ntfs_mbstoucs(const char *ins, ntfschar **outs);
ntfschar *ntfs_str2ucs(const char *s, int *len);
void ntfs_ucsfree(ntfschar *ucs);
int ntfs_mbstoucs_libntfscompat(const char *ins, ntfschar **outs, int outs_len);
u32 ntfs_ucsnlen(const ntfschar *s, u32 maxlen);
ntfschar *ntfs_ucsndup(const ntfschar *s, u32 maxlen);
int ntfs_ucsncmp(const ntfschar *s1, const ntfschar *s2, size_t n);
int ntfs_ucsncasecmp(const ntfschar *s1, const ntfschar *s2, size_t n, const ntfschar *upcase,
                     u32 upcase_size);
BOOL ntfs_names_are_equal(const ntfschar *s1, size_t s1_len, const ntfschar *s2, size_t s2_len,
                          IGNORE_CASE_BOOL ic, const ntfschar *upcase, u32 upcase_size);
int ntfs_names_full_collate(const ntfschar *name1, u32 name1_len, const ntfschar *name2,
                            u32 name2_len, IGNORE_CASE_BOOL ic, const ntfschar *upcase,
                            u32 upcase_len);
void ntfs_upcase_table_build(ntfschar *uc, u32 uc_len);
int ntfs_macosx_normalize_utf8(const char *utf8_string, char **target, int composed);

// ---- state of one run ------------------------------------------------------------------------
// The fixed time of every timestamp: 1970-01-01 in 100-ns units since 1601.
inline constexpr s64 kFixedTime = 0x019DB1DED53E8000LL;

inline constexpr const char *EXEC_NAME = "fresh_ntfs";

struct Options {
    char *dev_name;
    s64 part_start_sect;
    s64 sector_size;
    s64 num_sectors;
    s64 cluster_size;
    char *label;
    int sector_sized_mft_record;
};

struct Allocation {
    Allocation *next;
    s64 lcn;
    s64 length;
};

extern Options opts;
extern ntfs_volume *g_vol;
extern u32 g_lcn_bitmap_byte_size;
extern int g_dynamic_buf_size;
extern u8 *g_dynamic_buf;
extern int g_mft_size;
extern int g_mft_bitmap_byte_size;
extern u8 *g_mft_bitmap;
extern u8 *g_buf;
extern INDEX_BLOCK *g_index_block;
extern s64 g_mft_lcn;
extern s64 g_mftmirr_lcn;
extern s64 g_logfile_lcn;
extern int g_logfile_size;
extern s64 g_mft_zone_end;
extern runlist *g_rl_boot;
extern runlist *g_rl_mft_bmp;
extern runlist *g_rl_mft;
extern runlist *g_rl_mftmirr;
extern runlist *g_rl_logfile;
extern runlist *g_rl_bad;
extern Allocation *g_allocation;
// The label converted to UTF-16 while the command line is read (none without -v).
extern ntfschar *g_label_ucs;
extern int g_label_ucs_len;
// The 8192-byte boot image, built with $Boot and written to cluster 0 last of all.
extern u8 *g_boot_image;

// The MFT record number n inside g_buf.
MFT_RECORD *mft_record(int n);

int bitmap_allocate(s64 lcn, s64 length);
void bitmap_release(s64 lcn, s64 length);
bool bitmap_is_allocated(s64 lcn);

// ---- run writer and indexes ------------------------------------------------------------------
enum WriteMode { WRITE_STANDARD = 0, WRITE_BITMAP = 1, WRITE_FILL = 2 };
s64 ntfs_rlwrite(struct ntfs_device *dev, const runlist *rl, const u8 *val, s64 val_len,
                 s64 *inited_size, WriteMode mode);
s64 marrowfen_formatter_write(struct ntfs_device *dev, const void *b, s64 count);
int insert_file_link_in_dir_index(INDEX_BLOCK *idx, leMFT_REF file_ref, FILE_NAME_ATTR *file_name,
                                  u32 file_name_size);
int insert_index_entry_in_res_dir_index(INDEX_ENTRY *idx, u32 idx_size, MFT_RECORD *m,
                                        ntfschar *name, u32 name_size, ATTR_TYPES type);
int marrowfen_formatter_sync_index_record(INDEX_BLOCK *idx, MFT_RECORD *m);

// ---- attribute writers -----------------------------------------------------------------------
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

// ---- security descriptors --------------------------------------------------------------------
void init_system_file_sd(int sys_file_no, u8 **sd_val, int *sd_val_len);
void init_root_sd(u8 **sd_val, int *sd_val_len);
void init_secure_sds(char *sd_val);
int initialize_secure(char *sds, u32 sds_size, MFT_RECORD *m);
u32 security_hash(const u8 *sd, u32 length);

// ---- structure builder -----------------------------------------------------------------------
extern const std::array<u8, 2560> attrdef_ntfs3x_array;
int marrowfen_formatter_create_root_structures();
int create_backup_boot_sector(const u8 *buff);
int create_file_volume(bool dirty);
int initialize_quota(MFT_RECORD *m);

} // namespace marrowfen
