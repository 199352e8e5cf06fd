#pragma once

// Index entries: file names into the root directory's index block, keyed entries into resident
// index roots, and the final write of the root index block.

#include "base/ntfs3g.h"

namespace marrowfen {

int insert_file_link_in_dir_index(INDEX_BLOCK *idx, leMFT_REF file_ref, FILE_NAME_ATTR *file_name,
                                  u32 file_name_size);
int insert_index_entry_in_res_dir_index(INDEX_ENTRY *idx, u32 idx_size, MFT_RECORD *m,
                                        ntfschar *name, u32 name_size, ATTR_TYPES type);
int marrowfen_formatter_sync_index_record(INDEX_BLOCK *idx, MFT_RECORD *m);

} // namespace marrowfen
