#pragma once

#include <QString>

// The product version as the application bundle's Info.plist states it ("CFBundleVersion").
struct ProductVersion
{
    bool valid = false; // at least three parts
    QString text;       // the whole text, parts beyond the third included
    int major = 26;
    int minor = 0;
    int patch = 0;
};

// The "CFBundleVersion" string of the property list at the host path `plistPath`, or an empty
// text when the file, the dictionary or a string value is missing.
QString readBundleVersion(const QString &plistPath);

// Splits "major.minor.patch[...]": fewer than three parts is invalid (defaults kept); a part that
// is not a number counts as 0; a major version 3 is the old numbering of 26.
ProductVersion parseProductVersion(const QString &text);
