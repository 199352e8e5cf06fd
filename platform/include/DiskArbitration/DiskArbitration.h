#pragma once

// DiskArbitration for the simulated Mac: sessions, disks and their descriptions, and the
// appeared / disappeared / description-changed callbacks, driven by the machine state.
//
// A session scheduled on a run loop watches the state file; whenever it changes, the run loop
// compares the disks with those it saw before and calls back on the run loop's thread:
// disappeared (partitions before their whole disk), description changed (with the array of
// changed keys), appeared (whole disk before its partitions). Every disk-appeared callback also
// gets one "appeared" for each disk present when it is registered (or when its session is
// scheduled), delivered by the run loop.
//
// Description keys (CF type; when the key is present):
//   kDADiskDescriptionMediaBSDNameKey     CFString  always ("disk4s1")
//   kDADiskDescriptionMediaNameKey        CFString  when the media has a name
//   kDADiskDescriptionMediaContentKey     CFString  when known ("Windows_NTFS")
//   kDADiskDescriptionMediaSizeKey        CFNumber  always (bytes)
//   kDADiskDescriptionMediaBlockSizeKey   CFNumber  always
//   kDADiskDescriptionMediaWholeKey       CFBoolean always
//   kDADiskDescriptionMediaLeafKey        CFBoolean always (false for a whole disk with partitions)
//   kDADiskDescriptionMediaRemovableKey   CFBoolean always
//   kDADiskDescriptionMediaEjectableKey   CFBoolean always
//   kDADiskDescriptionMediaWritableKey    CFBoolean always
//   kDADiskDescriptionDeviceInternalKey   CFBoolean always
//   kDADiskDescriptionDeviceProtocolKey   CFString  when known ("USB")
//   kDADiskDescriptionDeviceVendorKey     CFString  when known
//   kDADiskDescriptionVolumeMountableKey  CFBoolean always (true when it holds a file system)
//   kDADiskDescriptionVolumeKindKey       CFString  when it holds a file system ("ntfs")
//   kDADiskDescriptionVolumeNameKey       CFString  when it holds a file system; "" for no label
//   kDADiskDescriptionVolumePathKey       CFURL     only while mounted (a directory URL, macOS path)
//   kDADiskDescriptionVolumeUUIDKey       CFString  when the file system has a UUID

#include <CoreFoundation/CoreFoundation.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __DASession *DASessionRef;
typedef struct __DADisk *DADiskRef;

typedef void (*DADiskAppearedCallback)(DADiskRef disk, void *context);
typedef void (*DADiskDisappearedCallback)(DADiskRef disk, void *context);
typedef void (*DADiskDescriptionChangedCallback)(DADiskRef disk, CFArrayRef keys, void *context);

extern const CFStringRef kDADiskDescriptionMediaBSDNameKey;
extern const CFStringRef kDADiskDescriptionMediaNameKey;
extern const CFStringRef kDADiskDescriptionMediaContentKey;
extern const CFStringRef kDADiskDescriptionMediaSizeKey;
extern const CFStringRef kDADiskDescriptionMediaBlockSizeKey;
extern const CFStringRef kDADiskDescriptionMediaWholeKey;
extern const CFStringRef kDADiskDescriptionMediaLeafKey;
extern const CFStringRef kDADiskDescriptionMediaRemovableKey;
extern const CFStringRef kDADiskDescriptionMediaEjectableKey;
extern const CFStringRef kDADiskDescriptionMediaWritableKey;
extern const CFStringRef kDADiskDescriptionDeviceInternalKey;
extern const CFStringRef kDADiskDescriptionDeviceProtocolKey;
extern const CFStringRef kDADiskDescriptionDeviceVendorKey;
extern const CFStringRef kDADiskDescriptionVolumeMountableKey;
extern const CFStringRef kDADiskDescriptionVolumeKindKey;
extern const CFStringRef kDADiskDescriptionVolumeNameKey;
extern const CFStringRef kDADiskDescriptionVolumePathKey;
extern const CFStringRef kDADiskDescriptionVolumeUUIDKey;

CFTypeID DASessionGetTypeID(void);
// NULL when there is no simulated Mac (BRINDLEMOOR_SYSROOT unset, or no machine state in it)
// or when the fault "DASessionCreate" is set with a non-zero exit code.
DASessionRef DASessionCreate(CFAllocatorRef allocator);
void DASessionScheduleWithRunLoop(DASessionRef session, CFRunLoopRef runLoop, CFStringRef runLoopMode);
void DASessionUnscheduleFromRunLoop(DASessionRef session, CFRunLoopRef runLoop, CFStringRef runLoopMode);

// match: only disks whose description holds every key of it with an equal value (NULL: all).
// watch: only changes of these keys (NULL: any key).
void DARegisterDiskAppearedCallback(DASessionRef session, CFDictionaryRef match, DADiskAppearedCallback callback,
                                    void *context);
void DARegisterDiskDisappearedCallback(DASessionRef session, CFDictionaryRef match,
                                       DADiskDisappearedCallback callback, void *context);
void DARegisterDiskDescriptionChangedCallback(DASessionRef session, CFDictionaryRef match, CFArrayRef watch,
                                              DADiskDescriptionChangedCallback callback, void *context);
void DAUnregisterCallback(DASessionRef session, void *callback, void *context);

CFTypeID DADiskGetTypeID(void);
// A disk of the session by BSD name ("disk4s1" or "/dev/disk4s1"); its description is read
// when copied.
DADiskRef DADiskCreateFromBSDName(CFAllocatorRef allocator, DASessionRef session, const char *name);
// Valid as long as the disk.
const char *DADiskGetBSDName(DADiskRef disk);
// The description as of the event the disk was delivered with; NULL when the disk is gone.
CFDictionaryRef DADiskCopyDescription(DADiskRef disk);

#ifdef __cplusplus
}
#endif
