/*
 * Reads the version text from a property list and splits it at the dots into numbers, falling back
 * to 26.0.0 when it has too few parts.
 */
#include "ProductVersion.h"

#include "PropertyListString.h"

#include <QStringList>

QString readBundleVersion(const QString &plistPath)
{
    return readPlistString(plistPath, QStringLiteral("CFBundleVersion"));
}

ProductVersion parseProductVersion(const QString &text)
{
    ProductVersion version;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3) {
        version.text = QStringLiteral("26.0.0");
        return version;
    }
    version.valid = true;
    version.text = text;
    version.major = parts.at(0).toInt();
    // Only the number is mapped: "3.2.1" gives major 26, minor 2, patch 1, while the text stays
    // "3.2.1".
    if (version.major == 3)
        version.major = 26;
    version.minor = parts.at(1).toInt();
    version.patch = parts.at(2).toInt();
    return version;
}
