#pragma once

#include <QByteArray>

// Qt 5.15's JSON parser keeps memory it never gives back for every repeated key of an object,
// so a hostile answer full of repeated keys would make the service grow with every request.
// This scan finds such answers before the parser sees them.
namespace JsonDuplicateKeys {

// True when some object in the JSON text has a key twice (compared after unescaping). Text that
// is no JSON is scanned as far as it goes; the parser reports its error.
bool found(const QByteArray &json);

} // namespace JsonDuplicateKeys
