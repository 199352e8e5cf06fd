#pragma once

#include <QString>

// Size texts as the macOS tools print them (decimal units).
namespace MacTool::Sizes {

// "62.5 GB": one decimal, as in diskutil.
QString diskutilShort(qint64 bytes);
// "62.5 GB (62533926912 Bytes) (exactly 122136576 512-Byte-Units)"; with a total, " (42.5%)" follows.
QString diskutil(qint64 bytes, qint64 percentOf = 0);
// "62.53 GB (62,533,926,912 bytes)", as in system_profiler.
QString profiler(qint64 bytes);

} // namespace MacTool::Sizes
