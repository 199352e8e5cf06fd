#pragma once

// The rename of macOS's <stdio.h> with flags, which plain rename(2) lacks:
// - renamex_np(from, to, RENAME_EXCL): renames only when nothing exists at `to` (EEXIST
//   otherwise), and never follows a symbolic link at either name.

#include <stdio.h>

#ifndef __APPLE__

#ifdef __cplusplus
extern "C" {
#endif

#define RENAME_EXCL 0x00000004

// 0, or -1 with errno set; flags other than 0 and RENAME_EXCL fail with EINVAL.
int renamex_np(const char *from, const char *to, unsigned int flags);

#ifdef __cplusplus
}
#endif

#endif
