// Reads one string of a property-list file through CoreFoundation.
#include "PropertyListString.h"

#include <CoreFoundation/CoreFoundation.h>

QString readPlistString(const QString &plistPath, const QString &key)
{
    const QByteArray path = plistPath.toUtf8();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8 *>(path.constData()), path.size(), false);
    if (!url)
        return QString();
    CFDataRef data = nullptr;
    SInt32 error = 0;
    const bool read = CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, url, &data,
                                                               nullptr, nullptr, &error);
    CFRelease(url);
    if (!read || !data)
        return QString();
    CFPropertyListRef plist = CFPropertyListCreateWithData(kCFAllocatorDefault, data,
                                                           kCFPropertyListImmutable, nullptr, nullptr);
    CFRelease(data);
    if (!plist)
        return QString();

    QString text;
    // The root of a property list may also be an array or a single value, on which
    // CFDictionaryGetValue() must not be called.
    if (CFGetTypeID(plist) == CFDictionaryGetTypeID()) {
        const QByteArray keyBytes = key.toUtf8();
        CFStringRef cfKey = CFStringCreateWithCString(kCFAllocatorDefault, keyBytes.constData(), kCFStringEncodingUTF8);
        // The value is borrowed from plist, not retained, so it must be copied into text before
        // plist is released below.
        const void *value = CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist), cfKey);
        // Room for 255 bytes and the terminator. A longer string makes CFStringGetCString() fail
        // rather than shorten it: 85 three-byte characters need 255 bytes and fit, 86 need 258 and
        // leave text empty.
        char buffer[256];
        if (value && CFGetTypeID(value) == CFStringGetTypeID()
            && CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                                  kCFStringEncodingUTF8))
            text = QString::fromUtf8(buffer);
        CFRelease(cfKey);
    }
    CFRelease(plist);
    return text;
}
