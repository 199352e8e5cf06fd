#pragma once

// The object model behind the CoreFoundation stand-in: every CF object derives from CFObject,
// which holds the type id and an atomic reference count.

#include <CoreFoundation/CoreFoundation.h>

#include <QByteArray>
#include <QString>
#include <atomic>

namespace bmcf {

enum TypeId : CFTypeID {
    TypeString = 7,
    TypeNumber,
    TypeBoolean,
    TypeDate,
    TypeData,
    TypeArray,
    TypeDictionary,
    TypeURL,
    TypeError,
    TypeRunLoop,
    TypeDASession,
    TypeDADisk,
};

class CFObject
{
public:
    explicit CFObject(CFTypeID type) : m_type(type) {}
    virtual ~CFObject() = default;
    CFObject(const CFObject &) = delete;
    CFObject &operator=(const CFObject &) = delete;

    CFTypeID typeId() const { return m_type; }
    // Objects of the same type with the same contents; identity for types without contents.
    virtual bool equals(const CFObject &other) const { return this == &other; }
    virtual CFHashCode hash() const { return CFHashCode(reinterpret_cast<uintptr_t>(this)); }

    void retain() const;
    // Deletes the object when the last reference goes.
    void release() const;
    CFIndex retainCount() const;
    // Immortal objects (constant strings, booleans) ignore retain and release.
    void makeImmortal() { m_immortal = true; }

private:
    const CFTypeID m_type;
    mutable std::atomic<long> m_refs{1};
    bool m_immortal = false;
};

// The object behind a CF reference, or null when the reference is null or of another type.
template<typename T>
const T *as(CFTypeRef cf, CFTypeID type)
{
    const auto *object = static_cast<const CFObject *>(cf);
    if (!object || object->typeId() != type)
        return nullptr;
    return static_cast<const T *>(object);
}

// Text helpers shared by strings, URLs and property lists.
CFStringRef makeString(const QString &text);
QString stringValue(CFStringRef str);

} // namespace bmcf

struct __CFString : bmcf::CFObject
{
    explicit __CFString(const QString &text) : CFObject(bmcf::TypeString), text(text), utf8(text.toUtf8()) {}
    bool equals(const CFObject &other) const override;
    CFHashCode hash() const override;
    const QString text;
    const QByteArray utf8;
};
