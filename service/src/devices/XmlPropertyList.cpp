/*
 * Walks the XML with one stream reader passed by reference through two mutually recursive
 * functions: readDict() pairs keys with values, and readValue() converts one element and goes back
 * to readDict() for a nested dictionary. Each call must leave the reader at the end of its
 * element, or the caller's loop would lose its place. The first failure travels up as false and
 * ends the whole reading.
 */
#include "XmlPropertyList.h"

#include <QXmlStreamReader>

namespace {

// Deeper nesting than any tool prints: a bound on the recursion.
constexpr int kMaxDepth = 32;

bool readValue(QXmlStreamReader &xml, QVariant *value, int depth);

bool readDict(QXmlStreamReader &xml, QVariantMap *dict, int depth)
{
    // The loop ends both at the dictionary's end tag and on malformed XML; the hasError() check
    // after it tells the two apart.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("key"))
            return false;
        const QString key = xml.readElementText();
        // A key with no element after it fails here.
        if (xml.hasError() || !xml.readNextStartElement())
            return false;
        QVariant value;
        if (!readValue(xml, &value, depth))
            return false;
        // A repeated key keeps its last value.
        dict->insert(key, value);
    }
    return !xml.hasError();
}

// Reads the element the reader stands on, up to its end.
bool readValue(QXmlStreamReader &xml, QVariant *value, int depth)
{
    // Values of the top-level dictionary have depth 0, and each dictionary or array around a value
    // adds one; depth 33 is refused.
    if (depth > kMaxDepth)
        return false;
    const QStringRef name = xml.name();
    if (name == QLatin1String("dict")) {
        QVariantMap dict;
        if (!readDict(xml, &dict, depth + 1))
            return false;
        *value = dict;
    } else if (name == QLatin1String("array")) {
        QVariantList list;
        while (xml.readNextStartElement()) {
            QVariant item;
            if (!readValue(xml, &item, depth + 1))
                return false;
            list << item;
        }
        *value = list;
    } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
        *value = name == QLatin1String("true");
        // Text functions consume their element by themselves; an empty true or false has to be
        // skipped explicitly to reach its end tag.
        xml.skipCurrentElement();
    } else if (name == QLatin1String("integer")) {
        // Empty text, other non-numeric text or a number beyond 64 bits clears the flag and fails
        // the whole list instead of passing as 0.
        bool number = false;
        *value = xml.readElementText().trimmed().toLongLong(&number);
        return number && !xml.hasError();
    } else if (name == QLatin1String("real")) {
        bool number = false;
        *value = xml.readElementText().trimmed().toDouble(&number);
        return number && !xml.hasError();
    } else if (name == QLatin1String("data")) {
        *value = QByteArray::fromBase64(xml.readElementText().toLatin1());
    } else if (name == QLatin1String("string") || name == QLatin1String("date")) {
        *value = xml.readElementText();
    } else {
        return false;
    }
    return !xml.hasError();
}

} // namespace

QVariantMap readXmlPropertyList(const QByteArray &text, bool *ok)
{
    QXmlStreamReader xml(text);
    QVariantMap dict;
    const bool read = xml.readNextStartElement() && xml.name() == QLatin1String("plist")
                      && xml.readNextStartElement() && xml.name() == QLatin1String("dict")
                      && readDict(xml, &dict, 0);
    if (ok)
        *ok = read;
    // A failure may leave entries read so far in dict; they are discarded, so callers never see
    // half a list.
    return read ? dict : QVariantMap();
}
