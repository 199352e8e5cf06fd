// File URLs and reading a file's contents through one.
#include "cf/CFObject.h"
#include "cf/CFValues.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>

using namespace bmcf;

// The URL text is built once at construction and kept, so CFURLGetString can return it without
// creating a new string.
struct __CFURL : CFObject
{
    __CFURL(const QByteArray &path, bool directory)
        : CFObject(TypeURL), path(path), directory(directory), text(makeText(path, directory))
    {
    }
    // makeString returned a reference that this object owns, so it is released here.
    ~__CFURL() override { CFRelease(text); }
    // The directory flag counts too: "/a" as a file and "/a" as a directory are different URLs,
    // just as their texts differ.
    bool equals(const CFObject &other) const override
    {
        const auto &o = static_cast<const __CFURL &>(other);
        return path == o.path && directory == o.directory;
    }

    // "file://" and the percent-encoded path, a directory with a trailing slash.
    static CFStringRef makeText(QByteArray path, bool directory)
    {
        if (directory && !path.endsWith('/'))
            path.append('/');
        return makeString(QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(path), "/")));
    }

    const QByteArray path; // as given, without a trailing slash except for "/"
    const bool directory;
    const CFStringRef text;
};

namespace {

// Strips repeated trailing slashes, so "/a//" becomes "/a", but stops at one character so that "/"
// survives. Equality relies on this form.
QByteArray normalised(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

CFTypeID CFURLGetTypeID(void)
{
    return TypeURL;
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8 *buffer, CFIndex bufLen,
                                                 Boolean isDirectory)
{
    if (!buffer || bufLen <= 0)
        return nullptr;
    QByteArray path(reinterpret_cast<const char *>(buffer), int(bufLen));
    // A length that includes the terminating zero is tolerated: the path ends at the first zero
    // byte.
    const int nul = path.indexOf('\0');
    if (nul >= 0)
        path.truncate(nul);
    if (path.isEmpty())
        return nullptr;
    return new __CFURL(normalised(path), isDirectory);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle, Boolean isDirectory)
{
    // A null string reads as empty text here, so it is refused together with an empty path.
    const QByteArray path = stringValue(filePath).toUtf8();
    if (path.isEmpty())
        return nullptr;
    return new __CFURL(normalised(path), isDirectory);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8 *buffer, CFIndex maxBufLen)
{
    const auto *u = as<__CFURL>(url, TypeURL);
    // One byte is reserved for the terminating zero: "/tmp" needs a buffer of at least 5.
    if (!u || !buffer || u->path.size() >= maxBufLen)
        return false;
    std::memcpy(buffer, u->path.constData(), size_t(u->path.size()));
    buffer[u->path.size()] = '\0';
    return true;
}

// The caller must release the result. It has no trailing slash, even for a directory, except for
// "/".
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle)
{
    const auto *u = as<__CFURL>(url, TypeURL);
    return u ? makeString(QString::fromUtf8(u->path)) : nullptr;
}

// The string is borrowed from the URL and is valid only while the URL lives; callers must not
// release it.
CFStringRef CFURLGetString(CFURLRef url)
{
    const auto *u = as<__CFURL>(url, TypeURL);
    return u ? u->text : nullptr;
}

Boolean CFURLHasDirectoryPath(CFURLRef url)
{
    const auto *u = as<__CFURL>(url, TypeURL);
    return u && u->directory;
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef *resourceData,
                                                 CFDictionaryRef *properties, CFArrayRef, SInt32 *errorCode)
{
    // Cleared before anything can fail, so a caller never finds a stale pointer after an error.
    if (resourceData)
        *resourceData = nullptr;
    if (properties)
        *properties = nullptr;
    auto fail = [errorCode](SInt32 code) {
        if (errorCode)
            *errorCode = code;
        return Boolean(false);
    };
    const auto *u = as<__CFURL>(url, TypeURL);
    if (!u)
        return fail(kCFURLUnknownError);
    if (errorCode)
        *errorCode = 0;
    // With no place for the data the call succeeds without looking at the file, so success does
    // not prove that it exists.
    if (!resourceData)
        return true;
    QFile file(QString::fromUtf8(u->path));
    // A directory is rejected before opening. It exists and has set no file error, so it ends as
    // kCFURLUnknownError.
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        return fail(missing ? kCFURLResourceNotFoundError
                            : (file.error() == QFileDevice::PermissionsError ? kCFURLResourceAccessViolationError
                                                                             : kCFURLUnknownError));
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so without this check a partly read file
    // would pass as complete.
    if (file.error() != QFileDevice::NoError)
        return fail(kCFURLUnknownError);
    *resourceData = new __CFData(bytes);
    return true;
}
