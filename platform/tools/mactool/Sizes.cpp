/*
 * Turns byte counts into the size texts of the simulated tools. Each format starts from the same
 * scaling in steps of 1000 and adds its own exact figures.
 */
#include "Sizes.h"

#include <QLocale>

namespace MacTool::Sizes {
namespace {

QString scaled(qint64 bytes, int decimals)
{
    static const char *const units[] = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
    double v = double(bytes);
    int u = 0;
    // 62533926912 is divided three times, giving 62.53 and GB. The limit on u stops at PB, the
    // last unit.
    while (v >= 1000.0 && u < 5) {
        v /= 1000.0;
        ++u;
    }
    // Below 1000 the count is printed whole, without decimals.
    if (u == 0)
        return QStringLiteral("%1 B").arg(bytes);
    return QStringLiteral("%1 %2").arg(QString::number(v, 'f', decimals), QLatin1String(units[u]));
}

} // namespace

QString diskutilShort(qint64 bytes) { return scaled(bytes, 1); }

QString diskutil(qint64 bytes, qint64 percentOf)
{
    QString text = QStringLiteral("%1 (%2 Bytes) (exactly %3 512-Byte-Units)")
                       .arg(scaled(bytes, 1))
                       .arg(bytes)
                       .arg(bytes / 512);
    if (percentOf > 0)
        text += QStringLiteral(" (%1%)").arg(QString::number(100.0 * double(bytes) / double(percentOf), 'f', 1));
    return text;
}

QString profiler(qint64 bytes)
{
    return QStringLiteral("%1 (%2 bytes)").arg(scaled(bytes, 2), QLocale(QLocale::English).toString(bytes));
}

} // namespace MacTool::Sizes
