#pragma once

// Owns one reference to a CF object.

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

namespace bmcf {

template<typename T>
class CFPtr
{
public:
    CFPtr() = default;
    // Takes over a reference the caller owns (from a Create or Copy function).
    static CFPtr adopt(T ref) { return CFPtr(ref); }
    // Adds a reference of its own.
    static CFPtr retain(T ref)
    {
        if (ref)
            CFRetain(ref);
        return CFPtr(ref);
    }
    CFPtr(const CFPtr &other) : m_ref(other.m_ref)
    {
        if (m_ref)
            CFRetain(m_ref);
    }
    CFPtr(CFPtr &&other) noexcept : m_ref(std::exchange(other.m_ref, nullptr)) {}
    CFPtr &operator=(CFPtr other) noexcept
    {
        std::swap(m_ref, other.m_ref);
        return *this;
    }
    ~CFPtr()
    {
        if (m_ref)
            CFRelease(m_ref);
    }
    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }

private:
    explicit CFPtr(T ref) : m_ref(ref) {}
    T m_ref = nullptr;
};

} // namespace bmcf
