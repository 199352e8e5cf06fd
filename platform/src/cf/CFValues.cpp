// Numbers, booleans, dates, data and errors.
#include "cf/CFObject.h"
#include "cf/CFValues.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include <limits>

using namespace bmcf;

// If either side is floating, both are compared as doubles, so 1 equals 1.0. Two integers are
// compared directly, because above 2^53 different integers can round to the same double.
bool __CFNumber::equals(const CFObject &other) const
{
    const auto &o = static_cast<const __CFNumber &>(other);
    if (isFloat || o.isFloat)
        return asDouble() == o.asDouble();
    return integer == o.integer;
}

CFHashCode __CFNumber::hash() const
{
    return isFloat ? qHash(floating) : qHash(integer);
}

bool __CFDate::equals(const CFObject &other) const
{
    return at == static_cast<const __CFDate &>(other).at;
}

bool __CFData::equals(const CFObject &other) const
{
    return bytes == static_cast<const __CFData &>(other).bytes;
}

// Uses the same bytes that equals compares, so equal data objects have equal hashes.
CFHashCode __CFData::hash() const
{
    return qHash(bytes);
}

// The instances are static objects rather than heap ones, so a release must never delete them;
// hence the makeImmortal call.
struct __CFBoolean : CFObject
{
    explicit __CFBoolean(bool v) : CFObject(TypeBoolean), value(v) { makeImmortal(); }
    const bool value;
};

namespace {

const __CFBoolean s_true(true);
const __CFBoolean s_false(false);

// __CFNumber's constructor tests the same four types to set isFloat. The two lists must stay in
// step, or numbers would be read from the wrong field.
bool isFloatType(CFNumberType type)
{
    return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType
        || type == kCFNumberDoubleType;
}

// Writes the value even when it does not fit, cut down to the narrower type, and reports the loss
// by returning false. Storing 300 as int8_t writes 44 and returns false.
template<typename T>
bool storeInteger(qint64 value, void *out)
{
    if (value < qint64(std::numeric_limits<T>::min()) || value > qint64(std::numeric_limits<T>::max())) {
        *static_cast<T *>(out) = static_cast<T>(value);
        return false;
    }
    *static_cast<T *>(out) = static_cast<T>(value);
    return true;
}

} // namespace

const CFBooleanRef kCFBooleanTrue = &s_true;
const CFBooleanRef kCFBooleanFalse = &s_false;

CFTypeID CFBooleanGetTypeID(void)
{
    return TypeBoolean;
}

// A reference that is not a boolean reads as false.
Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    const auto *b = as<__CFBoolean>(boolean, TypeBoolean);
    return b && b->value;
}

CFTypeID CFNumberGetTypeID(void)
{
    return TypeNumber;
}

// valuePtr must point to a value of exactly the C type that type names, as it is read through that
// pointer type. Integers are widened into the integer field and floats into the floating field,
// matching the isFloat flag set by the constructor.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void *valuePtr)
{
    if (!valuePtr)
        return nullptr;
    auto *n = new __CFNumber(type);
    switch (type) {
    case kCFNumberSInt8Type: n->integer = *static_cast<const int8_t *>(valuePtr); break;
    case kCFNumberCharType: n->integer = *static_cast<const char *>(valuePtr); break;
    case kCFNumberSInt16Type: n->integer = *static_cast<const int16_t *>(valuePtr); break;
    case kCFNumberShortType: n->integer = *static_cast<const short *>(valuePtr); break;
    case kCFNumberSInt32Type: n->integer = *static_cast<const int32_t *>(valuePtr); break;
    case kCFNumberIntType: n->integer = *static_cast<const int *>(valuePtr); break;
    case kCFNumberSInt64Type: n->integer = *static_cast<const int64_t *>(valuePtr); break;
    case kCFNumberLongType: n->integer = *static_cast<const long *>(valuePtr); break;
    case kCFNumberLongLongType: n->integer = *static_cast<const long long *>(valuePtr); break;
    case kCFNumberCFIndexType: n->integer = *static_cast<const CFIndex *>(valuePtr); break;
    case kCFNumberFloat32Type:
    case kCFNumberFloatType: n->floating = *static_cast<const float *>(valuePtr); break;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType: n->floating = *static_cast<const double *>(valuePtr); break;
    default:
        // The object was allocated before the type was checked and nobody else has seen it yet, so
        // it is deleted directly.
        delete n;
        return nullptr;
    }
    return n;
}

CFNumberType CFNumberGetType(CFNumberRef number)
{
    const auto *n = as<__CFNumber>(number, TypeNumber);
    // The fallback is also a real type, so callers cannot use it to detect a bad reference.
    return n ? n->type : kCFNumberSInt32Type;
}

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    const auto *n = as<__CFNumber>(number, TypeNumber);
    return n && n->isFloat;
}

// Returns true only if the number survives the conversion unchanged. With a known type the output
// is written even when the result is false, so a caller can still use the approximate value.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void *valuePtr)
{
    const auto *n = as<__CFNumber>(number, TypeNumber);
    if (!n || !valuePtr)
        return false;
    if (isFloatType(type)) {
        const double v = n->asDouble();
        if (type == kCFNumberFloat32Type || type == kCFNumberFloatType) {
            *static_cast<float *>(valuePtr) = float(v);
            // 0.5 fits a float exactly and returns true, while 0.1 loses digits and returns false.
            // NaN never equals itself, so it needs its own test to count as preserved.
            return double(float(v)) == v || std::isnan(v);
        }
        *static_cast<double *>(valuePtr) = v;
        return n->isFloat || qint64(v) == n->integer;
    }
    qint64 value = n->integer;
    bool exact = true;
    if (n->isFloat) {
        // Fractions are cut towards zero: 2.7 stores 2 and -2.7 stores -2, both reported as
        // inexact. The bound lies just below 2^63, about 9.22e18, and keeps the cast to qint64
        // defined; larger values and NaN fail it and store 0.
        const double t = std::trunc(n->floating);
        exact = t == n->floating && std::fabs(t) < 9.2e18;
        value = std::fabs(t) < 9.2e18 ? qint64(t) : 0;
    }
    // storeInteger stands on the left of && so that it runs, and writes, even when exact is
    // already false.
    switch (type) {
    case kCFNumberSInt8Type: return storeInteger<int8_t>(value, valuePtr) && exact;
    case kCFNumberCharType: return storeInteger<char>(value, valuePtr) && exact;
    case kCFNumberSInt16Type: return storeInteger<int16_t>(value, valuePtr) && exact;
    case kCFNumberShortType: return storeInteger<short>(value, valuePtr) && exact;
    case kCFNumberSInt32Type: return storeInteger<int32_t>(value, valuePtr) && exact;
    case kCFNumberIntType: return storeInteger<int>(value, valuePtr) && exact;
    case kCFNumberSInt64Type: return storeInteger<int64_t>(value, valuePtr) && exact;
    case kCFNumberLongType: return storeInteger<long>(value, valuePtr) && exact;
    case kCFNumberLongLongType: return storeInteger<long long>(value, valuePtr) && exact;
    case kCFNumberCFIndexType: return storeInteger<CFIndex>(value, valuePtr) && exact;
    default: return false;
    }
}

CFTypeID CFDateGetTypeID(void)
{
    return TypeDate;
}

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at)
{
    return new __CFDate(at);
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date)
{
    // The fallback 0.0 is itself a valid time, so it does not signal an error.
    const auto *d = as<__CFDate>(date, TypeDate);
    return d ? d->at : 0.0;
}

CFTypeID CFDataGetTypeID(void)
{
    return TypeData;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8 *bytes, CFIndex length)
{
    // A null pointer is allowed with length zero and gives an empty data object. Otherwise the
    // bytes are copied, so the caller's buffer may be freed afterwards.
    if (length < 0 || (!bytes && length > 0))
        return nullptr;
    return new __CFData(QByteArray(reinterpret_cast<const char *>(bytes), int(length)));
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const auto *d = as<__CFData>(data, TypeData);
    return d ? CFIndex(d->bytes.size()) : 0;
}

// The pointer leads into the data object itself and is valid only while that object lives.
const UInt8 *CFDataGetBytePtr(CFDataRef data)
{
    const auto *d = as<__CFData>(data, TypeData);
    return d ? reinterpret_cast<const UInt8 *>(d->bytes.constData()) : nullptr;
}

const CFStringRef kCFErrorDomainCocoa = CFSTR("NSCocoaErrorDomain");

CFTypeID CFErrorGetTypeID(void)
{
    return TypeError;
}

CFIndex CFErrorGetCode(CFErrorRef err)
{
    const auto *e = as<__CFError>(err, TypeError);
    return e ? e->code : 0;
}

// The domain is returned without an added reference, so callers must not release it.
CFStringRef CFErrorGetDomain(CFErrorRef err)
{
    const auto *e = as<__CFError>(err, TypeError);
    return e ? e->domain : nullptr;
}

// Unlike the domain, this is a new string on each call, which the caller must release.
CFStringRef CFErrorCopyDescription(CFErrorRef err)
{
    const auto *e = as<__CFError>(err, TypeError);
    return e ? makeString(e->description) : nullptr;
}

namespace bmcf {

CFErrorRef makeError(CFStringRef domain, CFIndex code, const QString &description)
{
    return new __CFError(domain, code, description);
}

} // namespace bmcf
