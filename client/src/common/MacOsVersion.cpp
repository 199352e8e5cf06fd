/*
 * Reads the product version from a property list and keeps its leading number.
 */
#include "MacOsVersion.h"

#include "PropertyListString.h"
#include "platform/Platform.h"

namespace MacOsVersion {

int major()
{
    const QString version = readPlistString(
        Platform::path(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist")),
        QStringLiteral("ProductVersion"));
    // "14.2.1" gives 14; empty text gives 0.
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace MacOsVersion
