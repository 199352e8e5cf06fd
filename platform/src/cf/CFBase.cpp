/*
 * Implements reference counting and the type-independent CoreFoundation calls on top of CFObject.
 * The C functions cast the opaque reference to CFObject and dispatch to its methods, so a
 * reference must really point at one. Retaining or releasing null aborts, while the query
 * functions accept it.
 */
#include "cf/CFObject.h"

#include <QtGlobal>
#include <climits>

namespace bmcf {

void CFObject::retain() const
{
    // Relaxed order is enough, because the caller already holds a reference that keeps the object
    // alive.
    if (!m_immortal)
        m_refs.fetch_add(1, std::memory_order_relaxed);
}

void CFObject::release() const
{
    if (m_immortal)
        return;
    // Acquire-release order makes other threads' earlier writes visible to the thread that deletes
    // the object.
    const long before = m_refs.fetch_sub(1, std::memory_order_acq_rel);
    // Releasing an object nobody owns is a caller bug that would otherwise free memory twice.
    if (before <= 0)
        qFatal("CFRelease: object %p released more often than retained", static_cast<const void *>(this));
    if (before == 1)
        delete this;
}

CFIndex CFObject::retainCount() const
{
    return m_immortal ? CFIndex(LONG_MAX) : CFIndex(m_refs.load(std::memory_order_relaxed));
}

} // namespace bmcf

using bmcf::CFObject;

const CFAllocatorRef kCFAllocatorDefault = nullptr;

CFTypeRef CFRetain(CFTypeRef cf)
{
    if (!cf)
        qFatal("CFRetain called with NULL");
    static_cast<const CFObject *>(cf)->retain();
    return cf;
}

void CFRelease(CFTypeRef cf)
{
    if (!cf)
        qFatal("CFRelease called with NULL");
    static_cast<const CFObject *>(cf)->release();
}

CFIndex CFGetRetainCount(CFTypeRef cf)
{
    return cf ? static_cast<const CFObject *>(cf)->retainCount() : 0;
}

CFTypeID CFGetTypeID(CFTypeRef cf)
{
    return cf ? static_cast<const CFObject *>(cf)->typeId() : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const auto *x = static_cast<const CFObject *>(a);
    const auto *y = static_cast<const CFObject *>(b);
    // Types are compared first because equals overrides cast their argument unchecked.
    return x->typeId() == y->typeId() && x->equals(*y);
}

CFHashCode CFHash(CFTypeRef cf)
{
    return cf ? static_cast<const CFObject *>(cf)->hash() : 0;
}
