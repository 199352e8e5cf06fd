#pragma once

#include <cstddef>
#include <cstdint>

// Mounting through the NTFS kernel extension: the argument record it receives with mount(2),
// and the mount command that fills it in.

// Flag bits of the argument record.
enum NtfsMountFlag : uint32_t {
    NTFS_MNT_OPT_S = 0x1,          // "-s" was given
    NTFS_MNT_SPOTLIGHT = 0x2,      // Spotlight indexing on
    NTFS_MNT_ACCESS_TIME = 0x10,   // record access times
    NTFS_MNT_FORCE = 0x20,         // force loading
};

#pragma pack(push, 1)
// The 100-byte, little-endian record the kernel extension receives as the data argument of
// mount(2).
struct ntfs_mount_args {
    uint64_t device;        // address of the zero-terminated device path, valid during the call
    uint16_t kind;          // always kNtfsMountArgsKind
    uint8_t reserved1[6];
    uint32_t flags;         // NtfsMountFlag bits
    uint32_t uid;           // owner of the mounted files
    uint32_t gid;
    uint8_t reserved2[8];
    uint8_t reserved3[64];
};
#pragma pack(pop)

constexpr uint16_t kNtfsMountArgsKind = 3;

static_assert(sizeof(ntfs_mount_args) == 100, "the kernel extension takes 100 bytes");
static_assert(offsetof(ntfs_mount_args, kind) == 8, "kind at 8");
static_assert(offsetof(ntfs_mount_args, flags) == 16, "flags at 16");
static_assert(offsetof(ntfs_mount_args, uid) == 20, "uid at 20");
static_assert(offsetof(ntfs_mount_args, gid) == 24, "gid at 24");
static_assert(offsetof(ntfs_mount_args, reserved3) == 36, "last reserved block at 36");

// Mounts the device of a mount command line "PROGRAM [-s] [-o WORDS] [-u USER] [-g GROUP] DEVICE
// DIRECTORY" with the "ntfs" file-system type, loading the kernel extension through kextload
// when the type is not registered. `mountFlags` are the mount(2) flags to start from (1 is
// MNT_RDONLY); the "-o" words change them, and words that cannot be parsed fail the mount, so a
// read-only request never turns into a read-write mount. Returns 0 after a successful mount(2),
// else -1 with errno telling why (EINVAL for a command line it cannot use).
int ntfs_cfg(int argc, char **argv, int mountFlags, bool spotlight, bool saveAccessTime, bool force);

// How long the kextload fallback may take before it is killed.
constexpr int kKextloadTimeoutMs = 30000;
