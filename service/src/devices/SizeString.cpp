/*
 * Scales the count down by thousands until it is below 1000 or the units run out, then rounds it
 * and formats it through the locale.
 */
#include "SizeString.h"

#include <QLocale>
#include <cmath>

QString getSizeString(quint64 bytes)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    const QLocale locale;
    double v = double(bytes);
    int u = 0;
    while (v >= 1000 && u < 5) {
        v /= 1000;
        ++u;
    }
    const QString unit = QLatin1String(units[u]);
    if (u == 0)
        return locale.toString(qulonglong(bytes)) + unit;

    const int decimals = u <= 2 ? 1 : 2;
    const double scale = std::pow(10.0, decimals);
    // 64023257088 bytes arrive here as 64.023257 with two decimals: 6402.3257 rounds to 6402,
    // giving "64.02GB".
    const double r = std::round(v * scale) / scale;
    const double whole = std::floor(r);
    // The tolerance is below the smallest step of 0.01, so only whole results match.
    if (r - whole < 0.001)
        return locale.toString(qulonglong(whole)) + unit;
    return locale.toString(r, 'f', decimals) + unit;
}
