#pragma once

#include <QString>

// The string value of `key` in the dictionary of the property list at the host path
// `plistPath`, or an empty text when the file, the dictionary or a string value is missing or
// longer than 255 bytes of UTF-8.
QString readPlistString(const QString &plistPath, const QString &key);
