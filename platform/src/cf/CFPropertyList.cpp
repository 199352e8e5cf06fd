// XML property lists ("<plist version="1.0"><dict>...</dict></plist>") read with
// QXmlStreamReader into CF objects.
#include "cf/CFObject.h"
#include "cf/CFValues.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <vector>

using namespace bmcf;

namespace {

// Cocoa's "corrupt property list" error code, as CoreFoundation reports parse failures.
constexpr CFIndex kPropertyListReadCorruptError = 3840;

// Entity expansion is capped so that a crafted file cannot blow up memory.
constexpr int kEntityExpansionLimit = 1024;

// Recursive-descent reader for one document. The read functions return an object that the caller
// owns, or null on failure, and the first reason recorded in m_error travels up beside that null.
// Each of them starts on a start element and, on success, leaves the reader at the matching end
// element, which the loops in the containers depend on.
class PlistReader
{
public:
    PlistReader(const QByteArray &bytes, bool mutableContainers) : m_xml(bytes), m_mutable(mutableContainers)
    {
        m_xml.setEntityExpansionLimit(kEntityExpansionLimit);
    }

    // Accepts exactly one value inside the plist element and nothing but whitespace, comments and
    // the like after it. A value already built is released if a later check fails. *error is
    // written only when the result is null, so the pointer must be valid.
    CFPropertyListRef read(QString *error)
    {
        CFPropertyListRef root = nullptr;
        if (nextStart() && m_xml.name() == QLatin1String("plist")) {
            if (nextStart())
                root = readValue();
            if (root && !expectEnd(QStringLiteral("plist"))) {
                CFRelease(root);
                root = nullptr;
            }
            if (root && trailingContent()) {
                CFRelease(root);
                root = nullptr;
                fail(QStringLiteral("content after </plist>"));
            }
        } else if (m_error.isEmpty()) {
            fail(QStringLiteral("not an XML property list"));
        }
        // An empty plist element gives no value and records no reason, hence the general text.
        if (!root)
            *error = m_error.isEmpty() ? QStringLiteral("malformed property list") : m_error;
        return root;
    }

private:
    // Keeps the first reason, so outer levels can call this again while unwinding without hiding
    // the real cause.
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    // Moves to the next start element; false at an end element, the end or an error.
    bool nextStart()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                // Indentation between elements is skipped; other text is an error, since only leaf
                // elements may hold text and leafText reads those.
                if (!m_xml.isWhitespace()) {
                    fail(QStringLiteral("unexpected text at line %1").arg(m_xml.lineNumber()));
                    return false;
                }
                break;
            default:
                break;
            }
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return false;
    }

    // Called after the single value of an element: a second start element is an error, and so is
    // stopping anywhere but at the named end element.
    bool expectEnd(const QString &name)
    {
        if (nextStart()) {
            fail(QStringLiteral("unexpected <%1> at line %2").arg(m_xml.name()).arg(m_xml.lineNumber()));
            return false;
        }
        if (m_xml.hasError() || !m_xml.isEndElement() || m_xml.name() != name) {
            fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("missing </%1>").arg(name));
            return false;
        }
        return true;
    }

    bool trailingContent()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement
                || (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
                return true;
        }
        // Broken markup after the root counts as trailing content. Its message is recorded first,
        // so the general one added by read doesn't replace it.
        if (m_xml.hasError()) {
            fail(m_xml.errorString());
            return true;
        }
        return false;
    }

    // The text of a leaf element; false when it holds elements or the document is broken.
    bool leafText(QString *text)
    {
        *text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) {
            fail(m_xml.errorString());
            return false;
        }
        return true;
    }

    // Reads the value whose start element is current, up to and including its end element.
    CFPropertyListRef readValue()
    {
        // Copied, because reading on moves the reader away from this element and its name.
        const QString tag = m_xml.name().toString();
        if (tag == QLatin1String("dict"))
            return readDict();
        if (tag == QLatin1String("array"))
            return readArray();
        if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
            QString text;
            // The text itself is ignored. The call moves the reader past the end element and
            // rejects nested elements.
            if (!leafText(&text))
                return nullptr;
            return tag == QLatin1String("true") ? kCFBooleanTrue : kCFBooleanFalse;
        }
        QString text;
        if (!leafText(&text))
            return nullptr;
        if (tag == QLatin1String("string"))
            return makeString(text);
        if (tag == QLatin1String("integer"))
            return readInteger(text.trimmed());
        if (tag == QLatin1String("real")) {
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("bad <real> %1").arg(text));
                return nullptr;
            }
            return CFNumberCreate(nullptr, kCFNumberDoubleType, &v);
        }
        if (tag == QLatin1String("data")) {
            QByteArray compact = text.toLatin1();
            // Base64 data is usually wrapped and indented, and the strict decoding below would
            // reject that whitespace.
            compact.replace(' ', "").replace('\n', "").replace('\t', "").replace('\r', "");
            auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                fail(QStringLiteral("bad <data>"));
                return nullptr;
            }
            return new __CFData(*decoded);
        }
        if (tag == QLatin1String("date")) {
            const QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!when.isValid()) {
                fail(QStringLiteral("bad <date> %1").arg(text));
                return nullptr;
            }
            // CoreFoundation dates count seconds from the start of 2001 in UTC:
            // 2001-01-02T00:00:00Z gives 86400. Dividing by 1000.0 keeps the milliseconds.
            static const QDateTime epoch2001(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
            return CFDateCreate(nullptr, epoch2001.msecsTo(when) / 1000.0);
        }
        fail(QStringLiteral("unknown element <%1>").arg(tag));
        return nullptr;
    }

    // Takes decimal or prefixed hexadecimal: "0x1F" gives 31 and "-0x10" gives -16. The prefix is
    // cut off by hand, with the minus sign applied afterwards. Text that is not a number or does
    // not fit the signed 64-bit conversion leaves ok false.
    CFPropertyListRef readInteger(const QString &text)
    {
        bool ok = false;
        qint64 v = 0;
        if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))
            v = text.mid(2).toLongLong(&ok, 16);
        else if (text.startsWith(QLatin1String("-0x")) || text.startsWith(QLatin1String("-0X")))
            v = -text.mid(3).toLongLong(&ok, 16);
        else
            v = text.toLongLong(&ok, 10);
        if (!ok) {
            fail(QStringLiteral("bad <integer> %1").arg(text));
            return nullptr;
        }
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
    }

    CFPropertyListRef readArray()
    {
        CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        while (nextStart()) {
            CFPropertyListRef item = readValue();
            if (!item) {
                CFRelease(array);
                return nullptr;
            }
            CFArrayAppendValue(array, item);
            // The array took its own reference, so dropping the one from readValue leaves the
            // array as sole owner.
            CFRelease(item);
        }
        // nextStart also returns false on stray text or broken markup, so the end of the loop
        // alone doesn't prove that the array was closed. If m_error is already set, this fail
        // changes nothing.
        if (m_xml.hasError() || !m_error.isEmpty()) {
            fail(m_xml.errorString());
            CFRelease(array);
            return nullptr;
        }
        return finish(array);
    }

    // Expects strict pairs of a key element followed by one value. A repeated key takes the last
    // value, because CFDictionarySetValue replaces.
    CFPropertyListRef readDict()
    {
        CFMutableDictionaryRef dict =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        // Common exit for errors: releasing the dictionary also releases the entries gathered so
        // far.
        auto abandon = [&]() -> CFPropertyListRef {
            CFRelease(dict);
            return nullptr;
        };
        while (nextStart()) {
            if (m_xml.name() != QLatin1String("key")) {
                fail(QStringLiteral("<%1> where a <key> belongs at line %2").arg(m_xml.name()).arg(m_xml.lineNumber()));
                return abandon();
            }
            QString keyText;
            if (!leafText(&keyText))
                return abandon();
            // This is false when the dictionary closes right after a key. If nextStart has already
            // recorded a more exact reason, that one stays.
            if (!nextStart()) {
                fail(QStringLiteral("<key>%1</key> without a value").arg(keyText));
                return abandon();
            }
            CFPropertyListRef value = readValue();
            if (!value)
                return abandon();
            CFStringRef key = makeString(keyText);
            CFDictionarySetValue(dict, key, value);
            // The dictionary retained both, so the creation references of key and value are given
            // up here.
            CFRelease(key);
            CFRelease(value);
        }
        // As in readArray, tells a proper end element from a stop caused by an error.
        if (m_xml.hasError() || !m_error.isEmpty()) {
            fail(m_xml.errorString());
            return abandon();
        }
        return finish(dict);
    }

    // Containers are built mutable; an immutable result gets an immutable copy.
    CFPropertyListRef finish(CFMutableArrayRef array)
    {
        if (m_mutable)
            return array;
        const CFIndex n = CFArrayGetCount(array);
        std::vector<const void *> values(static_cast<size_t>(n));
        for (CFIndex i = 0; i < n; ++i)
            values[size_t(i)] = CFArrayGetValueAtIndex(array, i);
        // The copy retains each element before the mutable array is released, so nothing is freed
        // in between. Nested containers went through finish earlier, which makes the result
        // immutable at every depth. An empty array passes a count of zero, for which a null data
        // pointer is accepted.
        CFArrayRef copy = CFArrayCreate(nullptr, values.data(), n, &kCFTypeArrayCallBacks);
        CFRelease(array);
        return copy;
    }
    // Consumes the caller's reference: returns either the same dictionary or a copy that replaces
    // it. Entries keep their order.
    CFPropertyListRef finish(CFMutableDictionaryRef dict)
    {
        if (m_mutable)
            return dict;
        const CFIndex n = CFDictionaryGetCount(dict);
        std::vector<const void *> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
        CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
        CFDictionaryRef copy = CFDictionaryCreate(nullptr, keys.data(), values.data(), n,
                                                  &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFRelease(dict);
        return copy;
    }

    QXmlStreamReader m_xml;
    const bool m_mutable;
    // Empty until something fails; readArray and readDict also test it to notice errors that the
    // XML reader itself doesn't know about.
    QString m_error;
};

} // namespace

// On success the caller owns the result and *error is null. On failure the result is null, *format
// is untouched and *error, if wanted, carries the reason.
CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat *format, CFErrorRef *error)
{
    if (error)
        *error = nullptr;
    const auto *d = as<__CFData>(data, TypeData);
    QString why = QStringLiteral("no data");
    CFPropertyListRef result = nullptr;
    // Binary lists start with this marker and are turned away with their own message rather than
    // as broken XML.
    if (d && d->bytes.startsWith("bplist")) {
        why = QStringLiteral("binary property lists are not supported");
    } else if (d) {
        // Any option other than kCFPropertyListImmutable makes all containers mutable, nested ones
        // included.
        PlistReader reader(d->bytes, options != kCFPropertyListImmutable);
        result = reader.read(&why);
    }
    if (result) {
        if (format)
            *format = kCFPropertyListXMLFormat_v1_0;
        return result;
    }
    if (error)
        *error = makeError(kCFErrorDomainCocoa, kPropertyListReadCorruptError, why);
    return nullptr;
}
