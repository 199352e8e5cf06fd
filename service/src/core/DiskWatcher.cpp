/*
 * Receives disk events from DiskArbitration on the watcher's own run loop and reduces them to
 * signals about BSD names. The static callbacks get the watcher back from the context pointer,
 * fetch the disk's description and pass it to processDiskPlug or processDescriptionChange. Both
 * work on m_diskPaths, which maps a BSD name to its last known mount path and decides whether an
 * event is news. The table is read and changed under m_pathMutex. initInThread must run on the
 * watcher's thread, since it binds the session to the current run loop and then blocks.
 */
#include "DiskWatcher.h"

#include "platform/CFQt.h"

#include <QDebug>
#include <QMutexLocker>
#include <QUrl>

namespace {

// Volumes of the system and of installers that are never shown, by part of their lower-case name.
const char *const kHiddenNameParts[] = {"appleapfsmedia", "preboot", "recovery", "vm",         "update",
                                        "efi",            "data",    "install",  "base system"};

QString stringValue(CFDictionaryRef desc, CFStringRef key)
{
    if (!desc)
        return QString();
    const void *value = CFDictionaryGetValue(desc, key);
    // CFDictionaryGetValue returns an untyped pointer, so the type is checked before the cast; a
    // missing or differently typed value counts as empty.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return QString();
    return Platform::fromCFString(static_cast<CFStringRef>(value));
}

bool boolValue(CFDictionaryRef desc, CFStringRef key)
{
    if (!desc)
        return false;
    const void *value = CFDictionaryGetValue(desc, key);
    if (!value || CFGetTypeID(value) != CFBooleanGetTypeID())
        return false;
    return CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

// Hands a copy of the disk's description to `handle`, when the disk still has one.
template <typename Handle>
void withDescription(DADiskRef disk, Handle handle)
{
    // The copy belongs to this function and is released after the handler returns, so a handler
    // must not keep `desc` or values taken from it without retaining them.
    CFDictionaryRef desc = DADiskCopyDescription(disk);
    if (!desc)
        return;
    handle(desc);
    CFRelease(desc);
}

} // namespace

DiskWatcher::DiskWatcher(QObject *parent) : QObject(parent) {}

DiskWatcher::~DiskWatcher()
{
    if (m_session) {
        DASessionUnscheduleFromRunLoop(m_session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
        CFRelease(m_session);
    }
}

QString DiskWatcher::getBSDNameFromDesc(CFDictionaryRef desc)
{
    return stringValue(desc, kDADiskDescriptionMediaBSDNameKey);
}

QString DiskWatcher::getPathFromDesc(CFDictionaryRef desc)
{
    if (!desc)
        return QString();
    const void *value = CFDictionaryGetValue(desc, kDADiskDescriptionVolumePathKey);
    if (!value || CFGetTypeID(value) != CFURLGetTypeID())
        return QString();
    // Decoding turns a URL path such as /Volumes/My%20Disk/ into the real directory name with a
    // space.
    return Platform::fromCFURL(static_cast<CFURLRef>(value)).path(QUrl::FullyDecoded).trimmed();
}

void DiskWatcher::initInThread()
{
    m_session = DASessionCreate(kCFAllocatorDefault);
    if (!m_session) {
        qInfo() << "DASessionCreate failed!";
        return;
    }
    // The session must be on the run loop before CFRunLoopRun, otherwise no callback would be
    // delivered.
    DASessionScheduleWithRunLoop(m_session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
    initDiskArbitration();
    // The thread's whole life: every callback runs inside this call.
    CFRunLoopRun();
}

void DiskWatcher::initDiskArbitration()
{
    // The null match dictionary means every disk is reported; filtering is left to accepts. `this`
    // goes along as a raw pointer, so the watcher must outlive the registrations.
    DARegisterDiskAppearedCallback(m_session, nullptr, diskAppearedCallback, this);
    DARegisterDiskDisappearedCallback(m_session, nullptr, diskDisappearedCallback, this);
    DARegisterDiskDescriptionChangedCallback(m_session, nullptr, nullptr, diskDescriptionChangedCallback, this);
}

void DiskWatcher::diskAppearedCallback(DADiskRef disk, void *context)
{
    auto *watcher = static_cast<DiskWatcher *>(context);
    withDescription(disk, [watcher](CFDictionaryRef desc) { watcher->processDiskPlug(desc, true); });
}

void DiskWatcher::diskDisappearedCallback(DADiskRef disk, void *context)
{
    auto *watcher = static_cast<DiskWatcher *>(context);
    withDescription(disk, [watcher](CFDictionaryRef desc) { watcher->processDiskPlug(desc, false); });
}

void DiskWatcher::diskDescriptionChangedCallback(DADiskRef disk, CFArrayRef keys, void *context)
{
    // Which keys changed doesn't matter: the mount state is worked out afresh from the whole
    // description.
    Q_UNUSED(keys)
    auto *watcher = static_cast<DiskWatcher *>(context);
    withDescription(disk, [watcher](CFDictionaryRef desc) { watcher->processDescriptionChange(desc); });
}

bool DiskWatcher::accepts(CFDictionaryRef desc)
{
    const QString bsdName = getBSDNameFromDesc(desc);
    const QString volumeName = stringValue(desc, kDADiskDescriptionVolumeNameKey);
    const QString volumePath = getPathFromDesc(desc);
    const QString lowerName = volumeName.toLower();
    const QString lowerPath = volumePath.toLower();
    const QString lowerKind = stringValue(desc, kDADiskDescriptionVolumeKindKey).toLower();

    // Matches anywhere in the name and applies to external disks too: "Backup Data" is refused
    // because it contains "data". An empty name matches nothing and goes on to the rules below.
    for (const char *part : kHiddenNameParts) {
        if (lowerName.contains(QLatin1String(part)))
            return false;
    }
    // An internal volume needs a name or a mount path, and must not be mounted below
    // /System/Volumes/; the comparison uses the lower-cased path.
    if (boolValue(desc, kDADiskDescriptionDeviceInternalKey))
        return (!volumeName.isEmpty() || !volumePath.isEmpty())
               && !lowerPath.startsWith(QLatin1String("/system/volumes/"));
    // An external disk needs a BSD name plus a volume name or a file-system kind, so a volume
    // without a name still passes when its kind is known.
    return !bsdName.isEmpty() && (!volumeName.isEmpty() || !lowerKind.isEmpty());
}

void DiskWatcher::processDiskPlug(CFDictionaryRef desc, bool appeared)
{
    // A departure is always taken out of the table: a BSD name reused by a later disk must be
    // seen as new, whatever its last description said.
    if (appeared && !accepts(desc))
        return;
    // The signals below are emitted with the mutex held. It is recursive, so a receiver called
    // directly on this thread could re-enter the watcher without deadlock.
    QMutexLocker lock(&m_pathMutex);
    const QString bsdName = getBSDNameFromDesc(desc);
    if (bsdName.isEmpty())
        return;
    if (appeared) {
        // A repeated arrival stops here and leaves the stored path as it is.
        if (m_diskPaths.contains(bsdName))
            return;
        // The path may still be empty when the disk appears before it is mounted;
        // processDescriptionChange fills it in later.
        m_diskPaths.insert(bsdName, getPathFromDesc(desc));
        emit diskAdded(bsdName);
    } else if (m_diskPaths.remove(bsdName) > 0) {
        emit diskRemoved(bsdName);
    }
}

void DiskWatcher::processDescriptionChange(CFDictionaryRef desc)
{
    // Presence of the key is tested separately from the path text: a key whose value gives no
    // usable path is ignored rather than taken for an unmount.
    const bool hasPathKey = CFDictionaryContainsKey(desc, kDADiskDescriptionVolumePathKey);
    QMutexLocker lock(&m_pathMutex);
    const QString bsdName = getBSDNameFromDesc(desc);
    if (bsdName.isEmpty())
        return;
    const QString path = getPathFromDesc(desc);
    if (hasPathKey) {
        if (path.isEmpty())
            return;
        // Unknown names and disks not mounted so far both give an empty text, and then only
        // diskMounted is sent.
        const QString previous = m_diskPaths.value(bsdName);
        m_diskPaths.insert(bsdName, path);
        if (!previous.isEmpty())
            emit diskPathChanged(previous, path);
        emit diskMounted(bsdName);
    } else if (m_diskPaths.contains(bsdName)) {
        // The entry keeps its old path after an unmount. If the volume returns at /Volumes/USB 1/
        // after /Volumes/USB/, diskPathChanged carries both paths, ahead of diskMounted.
        emit diskUnmounted(bsdName);
    }
}
