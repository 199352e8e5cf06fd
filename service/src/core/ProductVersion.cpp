#include "ProductVersion.h"

#include <CoreFoundation/CoreFoundation.h>
#include <QStringList>

QString readBundleVersion(const QString &plistPath)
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

    QString version;
    if (CFGetTypeID(plist) == CFDictionaryGetTypeID()) {
        const void *value = CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist),
                                                 CFSTR("CFBundleVersion"));
        char buffer[256];
        if (value && CFGetTypeID(value) == CFStringGetTypeID()
            && CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                                  kCFStringEncodingUTF8))
            version = QString::fromUtf8(buffer);
    }
    CFRelease(plist);
    return version;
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
    if (version.major == 3)
        version.major = 26;
    version.minor = parts.at(1).toInt();
    version.patch = parts.at(2).toInt();
    return version;
}
