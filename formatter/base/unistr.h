/*
 * Declares the helpers that turn text into NTFS names and compare such names: a converted label
 * goes back through ntfs_ucsfree, and the comparisons that can ignore case take the upcase table
 * and its size from the caller.
 */
#pragma once

// The formatter's Unicode layer, with the signatures of libntfs-3g's: UTF-8 to UTF-16LE, name
// comparison and collation, and the upcase table.

#include "base/ntfs3g.h"

#include <cstddef>

namespace marrowfen {

// The formatter reads a negative result as failure with the reason in errno, and otherwise as the
// length in UTF-16 units.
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
// uc_len counts bytes, not entries: a table of 65536 entries is passed as 131072.
void ntfs_upcase_table_build(ntfschar *uc, u32 uc_len);
int ntfs_macosx_normalize_utf8(const char *utf8_string, char **target, int composed);

} // namespace marrowfen
