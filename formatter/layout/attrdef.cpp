// The $AttrDef table of an NTFS 3.1 volume: 16 entries of 160 bytes, the last all zero.
#include "layout/structures.h"


namespace marrowfen {

namespace {

// Turns kRows into the bytes of the table while compiling: build_attrdef gives each row a slot of
// kEntrySize bytes, put_le lays out the numbers, and the result initializes the exported array.
// Slots follow the order of the rows, which here ascend by type.
struct AttrDefRow {
    const char *name;
    u32 type;
    u32 flags;
    s64 min_size;
    s64 max_size; // -1: no limit
};

constexpr AttrDefRow kRows[] = {
    {"$STANDARD_INFORMATION", 0x10, 0x40, 48, 72},
    {"$ATTRIBUTE_LIST", 0x20, 0x80, 0, -1},
    {"$FILE_NAME", 0x30, 0x42, 68, 578},
    {"$OBJECT_ID", 0x40, 0x40, 0, 256},
    {"$SECURITY_DESCRIPTOR", 0x50, 0x80, 0, -1},
    {"$VOLUME_NAME", 0x60, 0x40, 2, 256},
    {"$VOLUME_INFORMATION", 0x70, 0x40, 12, 12},
    {"$DATA", 0x80, 0x00, 0, -1},
    {"$INDEX_ROOT", 0x90, 0x40, 0, -1},
    {"$INDEX_ALLOCATION", 0xA0, 0x80, 0, -1},
    {"$BITMAP", 0xB0, 0x80, 0, -1},
    {"$REPARSE_POINT", 0xC0, 0x80, 0, 16384},
    {"$EA_INFORMATION", 0xD0, 0x40, 8, 8},
    {"$EA", 0xE0, 0x00, 0, 65536},
    {"$LOGGED_UTILITY_STREAM", 0x100, 0x80, 0, 65536},
};

constexpr size_t kEntrySize = 160;
constexpr size_t kNameBytes = 128;

// Shifting the bytes out makes the result independent of the host's byte order: 0x100 in 4 bytes
// becomes 00 01 00 00.
constexpr void put_le(std::array<u8, 2560> &a, size_t ofs, u64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        a[ofs + i] = static_cast<u8>(v >> (8 * i));
}

constexpr std::array<u8, 2560> build_attrdef()
{
    std::array<u8, 2560> a{};
    size_t base = 0;
    for (const AttrDefRow &row : kRows) {
        // Writes the low byte of each 16-bit character; the zeroed array supplies the high bytes
        // and the padding.
        for (size_t j = 0; row.name[j]; ++j)
            a[base + 2 * j] = static_cast<u8>(row.name[j]);
        put_le(a, base + kNameBytes, row.type, 4);
        // display rule and collation rule stay 0
        put_le(a, base + kNameBytes + 12, row.flags, 4);
        put_le(a, base + kNameBytes + 16, static_cast<u64>(row.min_size), 8);
        // A limit of -1 turns into eight 0xFF bytes.
        put_le(a, base + kNameBytes + 24, static_cast<u64>(row.max_size), 8);
        base += kEntrySize;
    }
    return a;
}

// 15 rows take 2400 bytes; a 16th would reach 2560 and stop the build.
static_assert(sizeof kRows / sizeof *kRows * kEntrySize < 2560, "the last entry stays zero");

} // namespace

const std::array<u8, 2560> attrdef_ntfs3x_array = build_attrdef();

} // namespace marrowfen
