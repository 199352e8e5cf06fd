// Arrays and dictionaries. Both keep insertion order; dictionaries look keys up linearly, which
// is plenty for descriptions and property lists of a few dozen entries.
#include "cf/CFObject.h"

#include <QtGlobal>
#include <utility>
#include <vector>

using namespace bmcf;

namespace {

// How a collection treats its elements: CF objects (retained, compared with CFEqual) or plain
// pointers (neither retained nor looked into), as the callbacks passed at creation say.
struct ElementPolicy
{
    bool cfObjects = true;

    // Null elements pass through uncounted, so a collection of CF objects may hold null. Each
    // acquire must be paired with one drop under the same policy.
    const void *acquire(const void *v) const
    {
        if (cfObjects && v)
            CFRetain(v);
        return v;
    }
    void drop(const void *v) const
    {
        if (cfObjects && v)
            CFRelease(v);
    }
    // CFEqual accepts null on either side, so null elements compare without a special case.
    bool same(const void *a, const void *b) const { return cfObjects ? bool(CFEqual(a, b)) : a == b; }
};

} // namespace

// Owns one reference to each non-null element when its policy says CF objects, and gives them back
// in the destructor. The code that fills values has to acquire each element first.
struct __CFArray : CFObject
{
    __CFArray(ElementPolicy policy, bool mutableArray) : CFObject(TypeArray), policy(policy), isMutable(mutableArray) {}
    ~__CFArray() override
    {
        for (const void *v : values)
            policy.drop(v);
    }
    // Order matters here, and elements are compared under this array's policy. The cast relies on
    // the caller having matched the types, as CFEqual does.
    bool equals(const CFObject &other) const override
    {
        const auto &o = static_cast<const __CFArray &>(other);
        if (values.size() != o.values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!policy.same(values[i], o.values[i]))
                return false;
        }
        return true;
    }
    // The count alone is a valid hash: equal arrays have equal counts. Arrays of the same length
    // all collide.
    CFHashCode hash() const override { return CFHashCode(values.size()); }

    // Constant, so that elements are dropped by the same rule under which they were acquired.
    const ElementPolicy policy;
    const bool isMutable;
    std::vector<const void *> values;
};

// Key and value pairs in insertion order, with separate ownership rules for keys and values. Keys
// stay unique because additions go through set, which replaces the value of a key already there.
struct __CFDictionary : CFObject
{
    __CFDictionary(ElementPolicy keys, ElementPolicy values, bool mutableDict)
        : CFObject(TypeDictionary), keyPolicy(keys), valuePolicy(values), isMutable(mutableDict)
    {
    }
    ~__CFDictionary() override
    {
        for (const auto &e : entries) {
            keyPolicy.drop(e.first);
            valuePolicy.drop(e.second);
        }
    }
    // Order is ignored: a=1, b=2 equals b=2, a=1. Equal counts plus a match for each entry are
    // enough because keys are unique.
    bool equals(const CFObject &other) const override
    {
        const auto &o = static_cast<const __CFDictionary &>(other);
        if (entries.size() != o.entries.size())
            return false;
        for (const auto &e : entries) {
            const auto *match = o.find(e.first);
            if (!match || !valuePolicy.same(e.second, match->second))
                return false;
        }
        return true;
    }
    // Uses only the count, so the hash doesn't depend on insertion order, just as equals doesn't.
    CFHashCode hash() const override { return CFHashCode(entries.size()); }

    // The pointer goes into entries, so adding or removing an entry can invalidate it.
    const std::pair<const void *, const void *> *find(const void *key) const
    {
        for (const auto &e : entries) {
            if (keyPolicy.same(e.first, key))
                return &e;
        }
        return nullptr;
    }
    void set(const void *key, const void *value)
    {
        for (auto &e : entries) {
            if (keyPolicy.same(e.first, key)) {
                const void *old = e.second;
                // The new value is acquired before the old one is dropped. If both are the same
                // object, dropping first could free it. The stored key and its position stay as
                // they were.
                e.second = valuePolicy.acquire(value);
                valuePolicy.drop(old);
                return;
            }
        }
        entries.emplace_back(keyPolicy.acquire(key), valuePolicy.acquire(value));
    }

    const ElementPolicy keyPolicy;
    const ElementPolicy valuePolicy;
    const bool isMutable;
    std::vector<std::pair<const void *, const void *>> entries;
};

// Only the addresses of these tables count: policyFor tests for null and never reads the fields,
// so zeros and null callbacks will do.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0, nullptr, nullptr, nullptr, nullptr};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, nullptr, nullptr, nullptr, nullptr};

namespace {

// Only the CF-object behaviour and the plain-pointer behaviour are supported; any callbacks
// other than NULL mean CF objects.
ElementPolicy policyFor(const void *callBacks)
{
    return ElementPolicy{callBacks != nullptr};
}

// Gate for changes to arrays: null, another type or an immutable array gives a warning and null,
// and the caller then does nothing.
__CFArray *mutableArray(CFMutableArrayRef array)
{
    if (!array || array->typeId() != TypeArray || !array->isMutable) {
        qWarning("CFArray: modifying an immutable or invalid array is ignored");
        return nullptr;
    }
    return array;
}

__CFDictionary *mutableDictionary(CFMutableDictionaryRef dict)
{
    if (!dict || dict->typeId() != TypeDictionary || !dict->isMutable) {
        qWarning("CFDictionary: modifying an immutable or invalid dictionary is ignored");
        return nullptr;
    }
    return dict;
}

} // namespace

CFTypeID CFArrayGetTypeID(void)
{
    return TypeArray;
}

// The caller owns the one reference to the new array. A null values pointer is accepted only with
// a count of zero.
CFArrayRef CFArrayCreate(CFAllocatorRef, const void **values, CFIndex numValues, const CFArrayCallBacks *callBacks)
{
    if (numValues < 0 || (!values && numValues > 0))
        return nullptr;
    // Built as immutable and filled directly through values, since CFArrayAppendValue would refuse
    // it.
    auto *array = new __CFArray(policyFor(callBacks), false);
    for (CFIndex i = 0; i < numValues; ++i)
        array->values.push_back(array->policy.acquire(values[i]));
    return array;
}

// The capacity argument is ignored; the array grows as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks *callBacks)
{
    return new __CFArray(policyFor(callBacks), true);
}

void CFArrayAppendValue(CFMutableArrayRef array, const void *value)
{
    if (auto *a = mutableArray(array))
        a->values.push_back(a->policy.acquire(value));
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const auto *a = as<__CFArray>(array, TypeArray);
    return a ? CFIndex(a->values.size()) : 0;
}

// The element is borrowed, so a caller who keeps it must retain it. Null means a bad array, an
// index out of range or a stored null.
const void *CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const auto *a = as<__CFArray>(array, TypeArray);
    if (!a || index < 0 || size_t(index) >= a->values.size())
        return nullptr;
    return a->values[size_t(index)];
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void *value)
{
    const auto *a = as<__CFArray>(array, TypeArray);
    if (!a || range.location < 0 || range.length < 0)
        return false;
    // The range is cut to the array: with 3 elements, location 1 and length 10, end is 3 and
    // indexes 1 and 2 are checked. A location past the end checks nothing.
    const size_t end = std::min(a->values.size(), size_t(range.location + range.length));
    for (size_t i = size_t(range.location); i < end; ++i) {
        if (a->policy.same(a->values[i], value))
            return true;
    }
    return false;
}

CFTypeID CFDictionaryGetTypeID(void)
{
    return TypeDictionary;
}

// Pairs go through set, so a repeated key keeps its first position and takes the last value: keys
// a, b, a with values 1, 2, 3 give a=3, b=2.
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void **keys, const void **values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks *keyCallBacks,
                                   const CFDictionaryValueCallBacks *valueCallBacks)
{
    if (numValues < 0 || ((!keys || !values) && numValues > 0))
        return nullptr;
    auto *dict = new __CFDictionary(policyFor(keyCallBacks), policyFor(valueCallBacks), false);
    for (CFIndex i = 0; i < numValues; ++i)
        dict->set(keys[i], values[i]);
    return dict;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks *keyCallBacks,
                                                 const CFDictionaryValueCallBacks *valueCallBacks)
{
    return new __CFDictionary(policyFor(keyCallBacks), policyFor(valueCallBacks), true);
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict)
{
    const auto *d = as<__CFDictionary>(dict, TypeDictionary);
    return d ? CFIndex(d->entries.size()) : 0;
}

// Returns a borrowed value. Null can mean either a missing key or a stored null;
// CFDictionaryGetValueIfPresent tells them apart.
const void *CFDictionaryGetValue(CFDictionaryRef dict, const void *key)
{
    const auto *d = as<__CFDictionary>(dict, TypeDictionary);
    const auto *entry = d ? d->find(key) : nullptr;
    return entry ? entry->second : nullptr;
}

// When the key is missing, *value is left untouched.
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void *key, const void **value)
{
    const auto *d = as<__CFDictionary>(dict, TypeDictionary);
    const auto *entry = d ? d->find(key) : nullptr;
    if (entry && value)
        *value = entry->second;
    return entry != nullptr;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void *key)
{
    return CFDictionaryGetValueIfPresent(dict, key, nullptr);
}

// Each array passed must have room for CFDictionaryGetCount entries; either may be null to skip
// it. Keys and values line up by index, and the references are borrowed.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void **keys, const void **values)
{
    const auto *d = as<__CFDictionary>(dict, TypeDictionary);
    if (!d)
        return;
    for (size_t i = 0; i < d->entries.size(); ++i) {
        if (keys)
            keys[i] = d->entries[i].first;
        if (values)
            values[i] = d->entries[i].second;
    }
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void *key, const void *value)
{
    if (auto *d = mutableDictionary(dict))
        d->set(key, value);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void *key)
{
    auto *d = mutableDictionary(dict);
    if (!d)
        return;
    for (auto it = d->entries.begin(); it != d->entries.end(); ++it) {
        if (d->keyPolicy.same(it->first, key)) {
            // The pair is copied out because erase destroys it, and dropped last, since a drop may
            // delete an object. By then the dictionary no longer refers to it. Keys are unique, so
            // the search can stop here.
            const auto entry = *it;
            d->entries.erase(it);
            d->keyPolicy.drop(entry.first);
            d->valuePolicy.drop(entry.second);
            return;
        }
    }
}
