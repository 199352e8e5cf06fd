/*
 * Converts strings and URLs between Qt and CoreFoundation, giving an empty QString or QUrl for a
 * null reference; a string made by toCFString is a new reference the caller must release.
 */
#include "platform/CFQt.h"

#include "cf/CFObject.h"

namespace Platform {

#ifdef __APPLE__
QString fromCFString(CFStringRef str) { return str ? QString::fromCFString(str) : QString(); }
QUrl fromCFURL(CFURLRef url) { return url ? QUrl::fromCFURL(url) : QUrl(); }
CFStringRef toCFString(const QString &text) { return text.toCFString(); }
#else
QString fromCFString(CFStringRef str)
{
    return bmcf::stringValue(str);
}

QUrl fromCFURL(CFURLRef url)
{
    return url ? QUrl(bmcf::stringValue(CFURLGetString(url))) : QUrl();
}

CFStringRef toCFString(const QString &text)
{
    return bmcf::makeString(text);
}
#endif

} // namespace Platform
