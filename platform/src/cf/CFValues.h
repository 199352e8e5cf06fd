/*
 * Defines the objects behind number, date, data and error references. Each constructor hands
 * CFObject a type tag, the same one the accessor functions pass to as before they read the fields.
 */
#pragma once

// Value objects of the CoreFoundation stand-in that other parts of it create directly.

#include "cf/CFObject.h"

struct __CFNumber : bmcf::CFObject
{
    explicit __CFNumber(CFNumberType type)
        : CFObject(bmcf::TypeNumber), type(type),
          isFloat(type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType
                  || type == kCFNumberDoubleType)
    {
    }
    bool equals(const CFObject &other) const override;
    CFHashCode hash() const override;
    // Integers beyond 2^53 may be rounded here.
    double asDouble() const { return isFloat ? floating : double(integer); }

    const CFNumberType type;
    // Tells which of the two fields below holds the value; the other stays zero. It is derived
    // from type once, so the two cannot drift apart.
    const bool isFloat;
    qint64 integer = 0;
    double floating = 0.0;
};

struct __CFDate : bmcf::CFObject
{
    explicit __CFDate(CFAbsoluteTime at) : CFObject(bmcf::TypeDate), at(at) {}
    bool equals(const CFObject &other) const override;
    const CFAbsoluteTime at;
};

struct __CFData : bmcf::CFObject
{
    explicit __CFData(const QByteArray &bytes) : CFObject(bmcf::TypeData), bytes(bytes) {}
    bool equals(const CFObject &other) const override;
    CFHashCode hash() const override;
    const QByteArray bytes;
};

struct __CFError : bmcf::CFObject
{
    // The domain is stored without retaining it and is not released later, so it must outlive the
    // error.
    __CFError(CFStringRef domain, CFIndex code, const QString &description)
        : CFObject(bmcf::TypeError), domain(domain), code(code), description(description)
    {
    }
    const CFStringRef domain; // a constant string
    const CFIndex code;
    const QString description;
};

namespace bmcf {
CFErrorRef makeError(CFStringRef domain, CFIndex code, const QString &description);
}
