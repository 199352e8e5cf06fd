#pragma once

#include <QString>
#include <QtGlobal>

// A byte count as a short text in decimal units without a blank: "999B", "1.5KB", "64.02GB",
// "2TB". KB and MB keep one decimal, GB, TB and PB two; a whole number drops them. Rounding
// never moves to the next unit (999950000 bytes give "1000MB"). Numbers follow the default
// QLocale, group separator included ("1,000MB" in en_US).
QString getSizeString(quint64 bytes);
