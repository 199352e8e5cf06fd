/*
 * Turns simulated disks into CoreFoundation dictionaries keyed like DiskArbitration descriptions,
 * and compares and filters such dictionaries. describe fills one dictionary per disk through
 * Builder, and snapshot does so for each disk that has a BSD name. changedKeys lists the
 * differences between two descriptions, and watched tests such a list against the keys someone
 * cares about. matches checks a description against a set of required values. Absent keys carry
 * meaning throughout: unknown values are mostly left out rather than stored empty.
 */
#include "da/DADescription.h"

#include "platform/CFQt.h"

#include <QRegularExpression>
#include <vector>

const CFStringRef kDADiskDescriptionMediaBSDNameKey = CFSTR("DAMediaBSDName");
const CFStringRef kDADiskDescriptionMediaNameKey = CFSTR("DAMediaName");
const CFStringRef kDADiskDescriptionMediaContentKey = CFSTR("DAMediaContent");
const CFStringRef kDADiskDescriptionMediaSizeKey = CFSTR("DAMediaSize");
const CFStringRef kDADiskDescriptionMediaBlockSizeKey = CFSTR("DAMediaBlockSize");
const CFStringRef kDADiskDescriptionMediaWholeKey = CFSTR("DAMediaWhole");
const CFStringRef kDADiskDescriptionMediaLeafKey = CFSTR("DAMediaLeaf");
const CFStringRef kDADiskDescriptionMediaRemovableKey = CFSTR("DAMediaRemovable");
const CFStringRef kDADiskDescriptionMediaEjectableKey = CFSTR("DAMediaEjectable");
const CFStringRef kDADiskDescriptionMediaWritableKey = CFSTR("DAMediaWritable");
const CFStringRef kDADiskDescriptionDeviceInternalKey = CFSTR("DADeviceInternal");
const CFStringRef kDADiskDescriptionDeviceProtocolKey = CFSTR("DADeviceProtocol");
const CFStringRef kDADiskDescriptionDeviceVendorKey = CFSTR("DADeviceVendor");
const CFStringRef kDADiskDescriptionVolumeMountableKey = CFSTR("DAVolumeMountable");
const CFStringRef kDADiskDescriptionVolumeKindKey = CFSTR("DAVolumeKind");
const CFStringRef kDADiskDescriptionVolumeNameKey = CFSTR("DAVolumeName");
const CFStringRef kDADiskDescriptionVolumePathKey = CFSTR("DAVolumePath");
const CFStringRef kDADiskDescriptionVolumeUUIDKey = CFSTR("DAVolumeUUID");

namespace bmda {

namespace {

// (disk number, partition number) of "diskNsM"; a whole disk has partition 0.
std::pair<qint64, qint64> bsdNumbers(const QString &name, bool *ok)
{
    // "disk3s2" gives (3, 2). In "disk3" the second group is unmatched and its empty text converts
    // to 0. A longer name such as "disk1s2s1" does not match, so callers must test ok before using
    // the numbers.
    static const QRegularExpression pattern(QStringLiteral("^disk(\\d+)(?:s(\\d+))?$"));
    const auto m = pattern.match(name);
    *ok = m.hasMatch();
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong()};
}

// Holds the dictionary as a bare reference with no destructor to release it. finish passes that
// reference on to the Description, so it must be called exactly once.
class Builder
{
public:
    // The type callbacks make the dictionary retain its keys and values, which lets the setters
    // drop their own references straight away. A capacity of 0 sets no limit.
    Builder()
        : m_dict(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks))
    {
    }
    void text(CFStringRef key, const QString &value)
    {
        const bmcf::CFPtr<CFStringRef> s = bmcf::CFPtr<CFStringRef>::adopt(Platform::toCFString(value));
        CFDictionarySetValue(m_dict, key, s.get());
    }
    // Leaves the key out for an empty value, so a reader finds it missing instead of finding an
    // empty string.
    void textIfKnown(CFStringRef key, const QString &value)
    {
        if (!value.isEmpty())
            text(key, value);
    }
    void number(CFStringRef key, qint64 value)
    {
        const auto n = bmcf::CFPtr<CFNumberRef>::adopt(CFNumberCreate(nullptr, kCFNumberSInt64Type, &value));
        CFDictionarySetValue(m_dict, key, n.get());
    }
    void flag(CFStringRef key, bool value) { CFDictionarySetValue(m_dict, key, value ? kCFBooleanTrue : kCFBooleanFalse); }
    // path must not be empty, because creating the URL then returns null and there would be
    // nothing to store.
    void directory(CFStringRef key, const QString &path)
    {
        const QByteArray bytes = path.toUtf8();
        const auto url = bmcf::CFPtr<CFURLRef>::adopt(CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8 *>(bytes.constData()), bytes.size(), true));
        CFDictionarySetValue(m_dict, key, url.get());
    }
    Description finish() { return Description::adopt(m_dict); }

private:
    CFMutableDictionaryRef m_dict;
};

} // namespace

// Orders by number rather than by text: disk2 comes before disk10, and a whole disk, as partition
// 0, comes before its partitions.
bool BsdOrder::operator()(const QString &a, const QString &b) const
{
    bool okA = false, okB = false;
    const auto na = bsdNumbers(a, &okA);
    const auto nb = bsdNumbers(b, &okB);
    if (okA && okB)
        return na < nb;
    // Putting all usual names ahead of all others keeps the order consistent; mixing numeric and
    // text comparison could produce cycles that break sorted containers.
    if (okA != okB)
        return okA; // names of the usual form first
    return a < b;
}

Description describe(const Sim::State &state, const Sim::Disk &disk)
{
    Builder b;
    b.text(kDADiskDescriptionMediaBSDNameKey, disk.bsdName);
    b.textIfKnown(kDADiskDescriptionMediaNameKey, disk.mediaName);
    b.textIfKnown(kDADiskDescriptionMediaContentKey, disk.content);
    b.number(kDADiskDescriptionMediaSizeKey, disk.size);
    b.number(kDADiskDescriptionMediaBlockSizeKey, disk.blockSize);
    b.flag(kDADiskDescriptionMediaWholeKey, disk.whole);
    // A partition is always a leaf, while a whole disk is one only when the state lists no
    // partitions for it.
    b.flag(kDADiskDescriptionMediaLeafKey, !disk.whole || state.partitionsOf(disk.bsdName).isEmpty());
    b.flag(kDADiskDescriptionMediaRemovableKey, disk.removable);
    b.flag(kDADiskDescriptionMediaEjectableKey, disk.ejectable);
    b.flag(kDADiskDescriptionMediaWritableKey, disk.writable);
    b.flag(kDADiskDescriptionDeviceInternalKey, disk.internal);
    b.textIfKnown(kDADiskDescriptionDeviceProtocolKey, disk.protocol);
    b.textIfKnown(kDADiskDescriptionDeviceVendorKey, disk.vendorName);
    const bool hasFileSystem = !disk.fsKind.isEmpty();
    b.flag(kDADiskDescriptionVolumeMountableKey, hasFileSystem);
    // Without a file system the kind, name and UUID keys are absent. With one, the name is stored
    // even if empty, so an unnamed volume still has the key.
    if (hasFileSystem) {
        b.text(kDADiskDescriptionVolumeKindKey, disk.fsKind);
        b.text(kDADiskDescriptionVolumeNameKey, disk.volumeName);
        b.textIfKnown(kDADiskDescriptionVolumeUUIDKey, disk.volumeUuid);
    }
    // The key exists only while the disk is mounted, so mounting or unmounting shows up in
    // changedKeys as an added or removed key.
    if (disk.mounted())
        b.directory(kDADiskDescriptionVolumePathKey, disk.mountPoint);
    return b.finish();
}

Snapshot snapshot(const Sim::State &state)
{
    Snapshot out;
    for (const Sim::Disk &d : state.disks) {
        // The BSD name is the snapshot's key, so a disk without one cannot be listed.
        if (!d.bsdName.isEmpty())
            out[d.bsdName] = describe(state, d);
    }
    return out;
}

// Collects keys that are new or have another value, then keys that disappeared. From {A:1, B:2} to
// {B:3, C:4} the result holds B and C, in the dictionary's own order, followed by A. No key
// appears twice, since the second loop takes only keys missing from after.
bmcf::CFPtr<CFArrayRef> changedKeys(CFDictionaryRef before, CFDictionaryRef after)
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // result owns the array from here on; keys remains a mutable handle to the same object and
    // needs no release.
    auto result = bmcf::CFPtr<CFArrayRef>::adopt(keys);
    // The pointers are borrowed from the dictionary, which must stay alive and unchanged while
    // they are used.
    auto keysOf = [](CFDictionaryRef d) {
        std::vector<const void *> k(static_cast<size_t>(CFDictionaryGetCount(d)));
        CFDictionaryGetKeysAndValues(d, k.data(), nullptr);
        return k;
    };
    for (const void *key : keysOf(after)) {
        const void *old = nullptr;
        if (!CFDictionaryGetValueIfPresent(before, key, &old) || !CFEqual(old, CFDictionaryGetValue(after, key)))
            CFArrayAppendValue(keys, key);
    }
    for (const void *key : keysOf(before)) {
        if (!CFDictionaryContainsKey(after, key))
            CFArrayAppendValue(keys, key);
    }
    return result;
}

// Each entry of match must be present with an equal value; extra keys in the description are
// ignored. A null or empty match therefore accepts every disk.
bool matches(CFDictionaryRef description, CFDictionaryRef match)
{
    if (!match)
        return true;
    std::vector<const void *> keys(static_cast<size_t>(CFDictionaryGetCount(match)));
    std::vector<const void *> values(keys.size());
    CFDictionaryGetKeysAndValues(match, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i) {
        const void *have = nullptr;
        if (!CFDictionaryGetValueIfPresent(description, keys[i], &have) || !CFEqual(have, values[i]))
            return false;
    }
    return true;
}

// A null watch list means interest in everything and returns true without looking at changed. An
// empty list is different: it contains no key, so nothing is ever watched.
bool watched(CFArrayRef changed, CFArrayRef watch)
{
    if (!watch)
        return true;
    for (CFIndex i = 0; i < CFArrayGetCount(changed); ++i) {
        if (CFArrayContainsValue(watch, CFRangeMake(0, CFArrayGetCount(watch)), CFArrayGetValueAtIndex(changed, i)))
            return true;
    }
    return false;
}

} // namespace bmda
