#pragma once

// Security descriptors of the new volume and the shared descriptors of $Secure.

#include "base/ntfs3g.h"

namespace marrowfen {

void init_system_file_sd(int sys_file_no, u8 **sd_val, int *sd_val_len);
void init_root_sd(u8 **sd_val, int *sd_val_len);
void init_secure_sds(char *sd_val);
int initialize_secure(char *sds, u32 sds_size, MFT_RECORD *m);
u32 security_hash(const u8 *sd, u32 length);

} // namespace marrowfen
