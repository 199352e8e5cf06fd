#pragma once

// Qt's CoreFoundation conversions (QString::fromCFString, QUrl::fromCFURL, QString::toCFString)
// exist only in Qt for macOS; product code uses these instead, which forward to Qt's on macOS.

#include <CoreFoundation/CoreFoundation.h>

#include <QString>
#include <QUrl>

namespace Platform {

// Empty for NULL.
QString fromCFString(CFStringRef str);
// The URL CoreFoundation describes (for a file URL "file:///Volumes/USB/"); empty for NULL.
QUrl fromCFURL(CFURLRef url);
// A new string the caller releases.
CFStringRef toCFString(const QString &text);

} // namespace Platform
