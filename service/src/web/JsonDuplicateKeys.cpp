// A scan of JSON text for objects with repeated keys, without building the document.
#include "JsonDuplicateKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QString>
#include <QVector>

namespace JsonDuplicateKeys {

namespace {

// One object or array that is still open. Keys are collected for each object separately, so nested
// objects may reuse a name.
struct Container
{
    bool isObject = false;
    // True after '{' and after a ',' directly in this object: the next string is then a key and
    // not a value.
    bool expectKey = false;
    QSet<QString> keys;
};

// The key's text; escapes are resolved by the parser on a one-string array, which has no keys.
QString keyText(const QByteArray &quoted)
{
    if (!quoted.contains('\\'))
        return QString::fromUtf8(quoted.constData() + 1, quoted.size() - 2);
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}

} // namespace

bool found(const QByteArray &json)
{
    // The innermost container is last. In {"a":{"a":1},"a":2} the inner "a" goes into its own set,
    // which '}' discards; the last "a" meets the outer set and is reported.
    QVector<Container> open;
    const int size = json.size();
    for (int i = 0; i < size; ++i) {
        const char c = json.at(i);
        switch (c) {
        case '{':
            open.append(Container{true, true, {}});
            break;
        case '[':
            open.append(Container{});
            break;
        case '}':
        case ']':
            if (open.isEmpty())
                return false;
            open.removeLast();
            break;
        case ',':
            if (!open.isEmpty() && open.last().isObject)
                open.last().expectKey = true;
            break;
        case '"': {
            const int start = i;
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // Braces and commas inside strings never reach the switch.
            for (++i; i < size && json.at(i) != '"'; ++i) {
                if (json.at(i) == '\\')
                    ++i;
            }
            if (i >= size)
                return false;
            if (open.isEmpty() || !open.last().isObject || !open.last().expectKey)
                break;
            Container &object = open.last();
            // The string after the colon is a value, so no key is expected until the next comma.
            object.expectKey = false;
            const QString key = keyText(json.mid(start, i - start + 1));
            if (object.keys.contains(key))
                return true;
            object.keys.insert(key);
            break;
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace JsonDuplicateKeys
