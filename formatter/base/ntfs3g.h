#pragma once

// The libntfs-3g headers the formatter uses. They are C headers without C++ guards and expect
// the configure results of the library's own build; bmformatter's compile definitions supply
// those (see CMakeLists.txt).
#include <algorithm>

extern "C" {
#include <ntfs-3g/types.h>
#include <ntfs-3g/layout.h>
#include <ntfs-3g/volume.h>
#include <ntfs-3g/device.h>
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/mft.h>
#include <ntfs-3g/mst.h>
#include <ntfs-3g/runlist.h>
#include <ntfs-3g/bootsect.h>
#include <ntfs-3g/bitmap.h>
#include <ntfs-3g/misc.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/logging.h>
}

// support.h defines min and max as macros; the formatter uses std::min and std::max.
#undef min
#undef max

// The library's logging macros (ntfs_log_error...) call ntfs_log_redirect unqualified. Declared
// here, beside the macros, so that every formatter source that logs reaches the formatter's own log
// layer (base/logging.h) and none can fall back to the library's by leaving out an include.
namespace marrowfen {
int ntfs_log_redirect(const char *function, const char *file, int line, u32 level, void *data,
                      const char *format, ...) __attribute__((format(printf, 6, 7)));
}

// On-disk structures are written in host order; every supported host is little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "NTFS structures are built in host order");
