// Security descriptors of the new volume: the system-file and root directory descriptors, and the
// two shared descriptors of $Secure ($SDS) with their $SDH and $SII indexes.
#include "layout/security.h"

#include "layout/index.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace marrowfen {

namespace {

// Writes security descriptors byte by byte at fixed offsets and indexes the shared ones.
// init_secure_sds lays out two $SDS entries, and initialize_secure later reads their headers back
// to build one $SDH and one $SII entry for each. That needs both index roots in the record first.
// The descriptors for system files and the root live in static buffers, so a result lasts until
// the next call of the same function.
constexpr u32 kSystemFileSdSize = 100;
constexpr u32 kRootSdSize = 4140;
constexpr u32 kSdsEntryHeaderSize = 20;
constexpr u32 kSdsDescriptorSize = 104;
constexpr u32 kSdhEntrySize = 48;
constexpr u32 kSiiEntrySize = 40;

constexpr u32 kMaskReadOnly = 0x00120089;  // read data/EAs/attributes, read control, synchronize
constexpr u32 kMaskReadWrite = 0x0012019F; // and write data/append/EAs/attributes

constexpr u8 kAceInherit = 0x0B; // object inherit, container inherit, inherit only

const ntfschar kSDH[] = {'$', 'S', 'D', 'H', 0};
const ntfschar kSII[] = {'$', 'S', 'I', 'I', 0};

// Little-endian writer over a descriptor image.
class Writer
{
public:
    // The buffer belongs to the caller and offsets are not checked, so the fixed layouts below
    // must fit their images.
    explicit Writer(u8 *base) : m_base(base) {}
    void u8at(u32 ofs, u8 v) { m_base[ofs] = v; }
    void u16at(u32 ofs, u16 v) { std::memcpy(m_base + ofs, &v, sizeof v); }
    void u32at(u32 ofs, u32 v) { std::memcpy(m_base + ofs, &v, sizeof v); }
    void u64at(u32 ofs, u64 v) { std::memcpy(m_base + ofs, &v, sizeof v); }

    // S-1-5-<subs...>; returns its size.
    u32 sid(u32 ofs, std::initializer_list<u32> subs)
    {
        u8at(ofs, 1);
        u8at(ofs + 1, static_cast<u8>(subs.size()));
        // The authority is a 6-byte big-endian number, so five zero bytes come before the 5. With
        // {32, 544} the SID takes 8 + 2 * 4 = 16 bytes.
        std::memset(m_base + ofs + 2, 0, 5);
        u8at(ofs + 7, 5);
        u32 at = ofs + 8;
        for (u32 sub : subs) {
            u32at(at, sub);
            at += 4;
        }
        return at - ofs;
    }

    // An access-allowed ACE; returns its size.
    u32 ace(u32 ofs, u8 flags, u32 mask, std::initializer_list<u32> subs)
    {
        u8at(ofs, 0);
        u8at(ofs + 1, flags);
        u32at(ofs + 4, mask);
        const u32 size = 8 + sid(ofs + 8, subs);
        // The size is known only after the SID is written: 20 bytes for SYSTEM, 24 for
        // Administrators.
        u16at(ofs + 2, static_cast<u16>(size));
        return size;
    }

    void header(u32 owner, u32 group)
    {
        u8at(0, 1);
        u8at(1, 0);
        u16at(2, 0x8004); // self-relative, DACL present
        u32at(4, owner);
        u32at(8, group);
        u32at(12, 0);
        u32at(16, 20);
    }

    void acl(u32 ofs, u16 size, u16 count)
    {
        u8at(ofs, 2);
        u8at(ofs + 1, 0);
        u16at(ofs + 2, size);
        u16at(ofs + 4, count);
        u16at(ofs + 6, 0);
    }

private:
    u8 *m_base;
};

const std::initializer_list<u32> kLocalSystem = {18};
const std::initializer_list<u32> kAuthenticatedUsers = {11};
const std::initializer_list<u32> kAdministrators = {32, 544};
const std::initializer_list<u32> kUsers = {32, 545};

// A descriptor whose DACL grants `mask` to SYSTEM and Administrators, owned by `owner`, with the
// group Administrators right after the owner.
void write_system_descriptor(u8 *sd, u32 mask, std::initializer_list<u32> owner)
{
    Writer w(sd);
    // The DACL spans 20 to 72: 8 bytes of header, then ACEs of 20 and 24. An owner SYSTEM puts the
    // group at 84 and the end at 100; an owner Administrators gives 88 and 104, which match the
    // size constants.
    const u32 group = 72 + w.sid(72, owner);
    w.sid(group, kAdministrators);
    w.header(72, group);
    w.acl(20, 52, 2);
    u32 at = 28;
    at += w.ace(at, 0, mask, kLocalSystem);
    w.ace(at, 0, mask, kAdministrators);
}

// An $SDS entry: its header, then the 104-byte descriptor owned by Administrators.
void write_sds_entry(u8 *entry, u32 security_id, u32 offset, u32 mask)
{
    write_system_descriptor(entry + kSdsEntryHeaderSize, mask, kAdministrators);
    Writer w(entry);
    // The hash covers the finished descriptor, so that has to be written first.
    w.u32at(0, security_hash(entry + kSdsEntryHeaderSize, kSdsDescriptorSize));
    w.u32at(4, security_id);
    w.u64at(8, offset);
    w.u32at(16, kSdsEntryHeaderSize + kSdsDescriptorSize);
}

} // namespace

u32 security_hash(const u8 *sd, u32 length)
{
    u32 hash = 0;
    // Works on whole 32-bit words and lets the sum wrap; a tail shorter than four bytes is left
    // out. The 104-byte descriptor gives 26 rounds.
    for (u32 i = 0; i + 4 <= length; i += 4) {
        u32 word;
        std::memcpy(&word, sd + i, sizeof word);
        hash = ((hash << 3) | (hash >> 29)) + word;
    }
    return hash;
}

void init_system_file_sd(int sys_file_no, u8 **sd_val, int *sd_val_len)
{
    static u8 sd_array[kSystemFileSdSize];
    *sd_val = sd_array;
    if (sys_file_no < 0) {
        *sd_val_len = 0;
        return;
    }
    *sd_val_len = kSystemFileSdSize;
    std::memset(sd_array, 0, sizeof sd_array);
    const u32 mask = sys_file_no == FILE_AttrDef || sys_file_no == FILE_Boot ? kMaskReadOnly
                                                                             : kMaskReadWrite;
    write_system_descriptor(sd_array, mask, kLocalSystem);
}

void init_root_sd(u8 **sd_val, int *sd_val_len)
{
    static u8 sd_array[kRootSdSize];
    std::memset(sd_array, 0, sizeof sd_array);
    Writer w(sd_array);
    w.header(4116, 4128);
    // The ACL claims 4096 bytes, though its eight ACEs take 176 and end at 204. The owner
    // therefore starts at 4116 and the group at 4128, 12 bytes each, up to 4140.
    w.acl(20, 4096, 8);
    u32 at = 28;
    at += w.ace(at, 0, 0x001F01FF, kAdministrators);
    // Each trustee gets one ACE for the root itself and an inherit-only one that passes generic
    // rights to its children.
    at += w.ace(at, kAceInherit, 0x10000000, kAdministrators);
    at += w.ace(at, 0, 0x001F01FF, kLocalSystem);
    at += w.ace(at, kAceInherit, 0x10000000, kLocalSystem);
    at += w.ace(at, 0, 0x001301BF, kAuthenticatedUsers);
    at += w.ace(at, kAceInherit, 0xE0010000, kAuthenticatedUsers);
    at += w.ace(at, 0, 0x001200A9, kUsers);
    w.ace(at, kAceInherit, 0xA0000000, kUsers);
    w.sid(4116, kLocalSystem);
    w.sid(4128, kLocalSystem);
    *sd_val = sd_array;
    *sd_val_len = kRootSdSize;
}

void init_secure_sds(char *sd_val)
{
    auto *sds = reinterpret_cast<u8 *>(sd_val);
    // The ids must match those that std_info_for hands out. The second entry starts at 128, the
    // 124 bytes of the first rounded up to a multiple of 16.
    write_sds_entry(sds, 0x100, 0, kMaskReadOnly);
    write_sds_entry(sds + 128, 0x101, 128, kMaskReadWrite);
}

int initialize_secure(char *sds, u32 sds_size, MFT_RECORD *m)
{
    auto *sdh = static_cast<INDEX_ENTRY *>(::ntfs_calloc(kSdhEntrySize));
    auto *sii = static_cast<INDEX_ENTRY *>(::ntfs_calloc(kSiiEntrySize));
    int err = 0;
    if (!sdh || !sii) {
        err = -errno;
        std::free(sdh);
        std::free(sii);
        return err;
    }
    for (u32 pos = 0; pos < sds_size;) {
        const u8 *header = reinterpret_cast<const u8 *>(sds) + pos;
        u32 length;
        std::memcpy(&length, header + 16, sizeof length);
        // A zero length ends the list; without the test pos would not move on.
        if (!length)
            break;

        std::memset(sdh, 0, kSdhEntrySize);
        Writer h(reinterpret_cast<u8 *>(sdh));
        // The data starts at 24, after the 16-byte entry header and the 8-byte key, and its 20
        // bytes end at 44, leaving 4 to reach 48.
        h.u16at(0, 24);
        h.u16at(2, kSdsEntryHeaderSize);
        h.u16at(8, kSdhEntrySize);
        h.u16at(10, 8);
        std::memcpy(reinterpret_cast<u8 *>(sdh) + 16, header, 8); // hash, security id
        std::memcpy(reinterpret_cast<u8 *>(sdh) + 24, header, kSdsEntryHeaderSize);
        h.u32at(44, 0x00490049); // "II" padding, as Windows writes it
        err = insert_index_entry_in_res_dir_index(sdh, kSdhEntrySize, m,
                                                  const_cast<ntfschar *>(kSDH), 4, AT_UNUSED);
        if (err)
            break;

        std::memset(sii, 0, kSiiEntrySize);
        Writer s(reinterpret_cast<u8 *>(sii));
        // Here the key is the 4-byte id alone, so the data runs from 20 to 40 and needs no
        // padding.
        s.u16at(0, 20);
        s.u16at(2, kSdsEntryHeaderSize);
        s.u16at(8, kSiiEntrySize);
        s.u16at(10, 4);
        std::memcpy(reinterpret_cast<u8 *>(sii) + 16, header + 4, 4); // security id
        std::memcpy(reinterpret_cast<u8 *>(sii) + 20, header, kSdsEntryHeaderSize);
        err = insert_index_entry_in_res_dir_index(sii, kSiiEntrySize, m,
                                                  const_cast<ntfschar *>(kSII), 4, AT_UNUSED);
        if (err)
            break;
        pos += (length + 15) & ~15u;
    }
    std::free(sdh);
    std::free(sii);
    return err;
}

} // namespace marrowfen
