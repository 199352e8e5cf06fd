#pragma once

#include <QByteArray>
#include <QVariantMap>

// The top-level dictionary of an XML property list, as macOS tools print one with -plist:
// strings as QString, integers as qlonglong, reals as double, true and false as bool, data as
// QByteArray, dates as their text, arrays and dictionaries as QVariantList and QVariantMap.
// Values arrive whole whatever characters they hold, which a line-based reading cannot promise.
// Empty, with *ok false, when the text is not such a property list.
QVariantMap readXmlPropertyList(const QByteArray &xml, bool *ok = nullptr);
