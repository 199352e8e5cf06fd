/*
 * Implements CFString on top of QString. Functions that read a string first cast it with as, and a
 * null result turns into an empty, zero, false or null answer. Bytes come in through decode and
 * CFStringGetCString sends them out through encode, both of which refuse a conversion that would
 * lose characters. Constant strings live in one shared table, while the Create functions return a
 * new object that the caller must release.
 */
#include "cf/CFObject.h"

#include <QHash>
#include <QMutex>
#include <cstring>

using bmcf::as;
using bmcf::TypeString;

// The cast is unchecked, so the caller must already know that both objects are strings.
bool __CFString::equals(const CFObject &other) const
{
    return text == static_cast<const __CFString &>(other).text;
}

CFHashCode __CFString::hash() const
{
    return qHash(text);
}

namespace bmcf {

CFStringRef makeString(const QString &text)
{
    return new __CFString(text);
}

QString stringValue(CFStringRef str)
{
    const auto *s = as<__CFString>(str, TypeString);
    return s ? s->text : QString();
}

} // namespace bmcf

namespace {

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    }
    return true;
}

// Decodes bytes in one of the supported encodings; false for an unknown encoding or bytes that
// are not valid in it.
bool decode(const char *bytes, CFIndex length, CFStringEncoding encoding, QString *out)
{
    const QByteArray raw(bytes, int(length));
    switch (encoding) {
    case kCFStringEncodingUTF8: {
        const QString text = QString::fromUtf8(raw);
        // For example, a lone byte 0xFF decodes to U+FFFD, which encodes back as EF BF BD and so
        // differs from the input.
        if (text.toUtf8() != raw) // invalid sequences were replaced
            return false;
        *out = text;
        return true;
    }
    case kCFStringEncodingASCII:
        if (!isAscii(raw))
            return false;
        *out = QString::fromLatin1(raw);
        return true;
    case kCFStringEncodingISOLatin1:
        *out = QString::fromLatin1(raw);
        return true;
    default:
        return false;
    }
}

bool encode(const QString &text, CFStringEncoding encoding, QByteArray *out)
{
    switch (encoding) {
    case kCFStringEncodingUTF8:
        *out = text.toUtf8();
        return true;
    case kCFStringEncodingASCII:
        *out = text.toLatin1();
        // toLatin1 puts '?' in place of characters it cannot hold, and '?' is ASCII, so isAscii
        // alone would accept a euro sign. Comparing the text after a round trip catches that.
        return isAscii(*out) && QString::fromLatin1(*out) == text;
    case kCFStringEncodingISOLatin1:
        *out = text.toLatin1();
        return QString::fromLatin1(*out) == text;
    default:
        return false;
    }
}

} // namespace

CFStringRef __CFStringMakeConstantString(const char *cStr)
{
    // Never destroyed: constant strings stay valid until the very end of the process.
    static QMutex mutex;
    static auto *constants = new QHash<QByteArray, __CFString *>;
    const QByteArray key(cStr ? cStr : "");
    QMutexLocker lock(&mutex);
    // The lookup inserts a null slot for new text, filled below under the same lock. Equal
    // literals therefore share one object.
    __CFString *&slot = (*constants)[key];
    if (!slot) {
        slot = new __CFString(QString::fromUtf8(key));
        slot->makeImmortal();
    }
    return slot;
}

CFTypeID CFStringGetTypeID(void)
{
    return TypeString;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char *cStr, CFStringEncoding encoding)
{
    if (!cStr)
        return nullptr;
    QString text;
    if (!decode(cStr, CFIndex(std::strlen(cStr)), encoding, &text))
        return nullptr;
    return bmcf::makeString(text);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8 *bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean)
{
    // A null pointer is accepted with length zero and gives an empty string.
    if (numBytes < 0 || (!bytes && numBytes > 0))
        return nullptr;
    QString text;
    if (!decode(reinterpret_cast<const char *>(bytes), numBytes, encoding, &text))
        return nullptr;
    return bmcf::makeString(text);
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef str)
{
    const auto *s = as<__CFString>(str, TypeString);
    return s ? bmcf::makeString(s->text) : nullptr;
}

CFIndex CFStringGetLength(CFStringRef str)
{
    const auto *s = as<__CFString>(str, TypeString);
    return s ? CFIndex(s->text.size()) : 0;
}

Boolean CFStringGetCString(CFStringRef str, char *buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    const auto *s = as<__CFString>(str, TypeString);
    if (!s || !buffer || bufferSize <= 0)
        return false;
    QByteArray bytes;
    // The comparison leaves room for the terminating zero: five bytes of text need a buffer of at
    // least six. Nothing is written to the buffer on failure.
    if (!encode(s->text, encoding, &bytes) || bytes.size() >= bufferSize)
        return false;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
    return true;
}

// Returns a pointer into the string object, valid only while that object lives. ASCII can share
// the UTF-8 bytes when all are below 0x80; for other encodings callers must be ready for null and
// use CFStringGetCString.
const char *CFStringGetCStringPtr(CFStringRef str, CFStringEncoding encoding)
{
    const auto *s = as<__CFString>(str, TypeString);
    if (!s)
        return nullptr;
    if (encoding == kCFStringEncodingUTF8 || (encoding == kCFStringEncodingASCII && isAscii(s->utf8)))
        return s->utf8.constData();
    return nullptr;
}

// The terminating zero is not counted: a length of 4 gives 12 for UTF-8, so a buffer for
// CFStringGetCString needs 13.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    // A UTF-16 unit takes at most three UTF-8 bytes (a surrogate pair four bytes for two units).
    return encoding == kCFStringEncodingUTF8 ? length * 3 : length;
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options)
{
    const Qt::CaseSensitivity cs = (options & kCFCompareCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int r = QString::compare(bmcf::stringValue(a), bmcf::stringValue(b), cs);
    return r < 0 ? kCFCompareLessThan : (r > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo);
}
