#pragma once

// libutil's file-system signature wipe of macOS: clears the magic numbers of known file systems
// and partition tables on an open device (or image file), so that nothing mistakes what was
// there before for what is written next. Functions return 0 or an errno value.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct wipefs_handle *wipefs_ctx;

// A handle for the device open on fd (read-write); block_size 0 asks the device for it.
int wipefs_alloc(int fd, size_t block_size, wipefs_ctx *handle);
// Clears every signature found; the caller flushes the device when the wipe must be durable.
int wipefs_wipe(wipefs_ctx handle);
// Releases the handle and sets it to NULL; the descriptor stays open.
void wipefs_free(wipefs_ctx *handle);

#ifdef __cplusplus
}
#endif
