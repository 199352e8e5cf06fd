#pragma once

// The formatter's log layer: the level mask and the handlers, with the signatures of libntfs-3g's.
// The messages themselves go through the library's macros (see ntfs3g.h).

#include "base/ntfs3g.h"

#include <cstdarg>

namespace marrowfen {

u32 ntfs_log_set_levels(u32 levels);
u32 ntfs_log_clear_levels(u32 levels);
u32 ntfs_log_get_levels();
void ntfs_log_set_handler(ntfs_log_handler *handler);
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

} // namespace marrowfen
