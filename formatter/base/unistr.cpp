// The formatter's Unicode layer: UTF-8 to UTF-16LE, name comparison and collation, and the
// upcase table built from three fixed tables.
#include "base/unistr.h"


#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace marrowfen {

namespace {

// Longest name, in UTF-16 code units, that ntfs_mbstoucs converts.
constexpr int kMaxConvertedUnits = 1023;
// Longest name an NTFS $FILE_NAME or attribute name holds.
constexpr int kMaxNameUnits = 255;

// Upper case is the code plus delta: 0x0061 with -32 gives 0x0041.
struct UpcaseRun {
    u16 first;
    u16 end; // exclusive
    int delta;
};

// Each pair is an upper-case code followed by its lower case, counted from first, so first also
// fixes whether the capitals are even or odd: from 0x0139 on, 0x013A maps to 0x0139.
struct UpcasePairs {
    u16 first;
    u16 end; // exclusive
};

struct UpcaseSingle {
    u16 code;
    u16 value;
};

// Ranges whose upper case lies at a fixed distance.
const UpcaseRun uc_run_table[] = {
    {0x0061, 0x007B, -32},  {0x00E0, 0x00F7, -32},  {0x00F8, 0x00FF, -32},
    {0x0256, 0x0258, -205}, {0x028A, 0x028C, -217}, {0x037B, 0x037E, 130},
    {0x03AC, 0x03AD, -38},  {0x03AD, 0x03B0, -37},  {0x03B1, 0x03C2, -32},
    {0x03C2, 0x03C3, -31},  {0x03C3, 0x03CC, -32},  {0x03CC, 0x03CD, -64},
    {0x03CD, 0x03CF, -63},  {0x0430, 0x0450, -32},  {0x0450, 0x0460, -80},
    {0x0561, 0x0587, -48},  {0x1F00, 0x1F08, 8},    {0x1F10, 0x1F16, 8},
    {0x1F20, 0x1F28, 8},    {0x1F30, 0x1F38, 8},    {0x1F40, 0x1F46, 8},
    {0x1F51, 0x1F52, 8},    {0x1F53, 0x1F54, 8},    {0x1F55, 0x1F56, 8},
    {0x1F57, 0x1F58, 8},    {0x1F60, 0x1F68, 8},    {0x1F70, 0x1F72, 74},
    {0x1F72, 0x1F76, 86},   {0x1F76, 0x1F78, 100},  {0x1F78, 0x1F7A, 128},
    {0x1F7A, 0x1F7C, 112},  {0x1F7C, 0x1F7E, 126},  {0x1F80, 0x1F88, 8},
    {0x1F90, 0x1F98, 8},    {0x1FA0, 0x1FA8, 8},    {0x1FB0, 0x1FB2, 8},
    {0x1FB3, 0x1FB4, 9},    {0x1FCC, 0x1FCD, -9},   {0x1FD0, 0x1FD2, 8},
    {0x1FE0, 0x1FE2, 8},    {0x1FE5, 0x1FE6, 7},    {0x1FFC, 0x1FFD, -9},
    {0x2170, 0x2180, -16},  {0x24D0, 0x24EA, -26},  {0x2C30, 0x2C5F, -48},
    {0x2D00, 0x2D26, -7264}, {0xFF41, 0xFF5B, -32},
};

// Ranges of upper/lower pairs that sit next to each other.
const UpcasePairs uc_dup_table[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0149}, {0x014A, 0x0178}, {0x0179, 0x017E},
    {0x01A0, 0x01A6}, {0x01B3, 0x01B7}, {0x01CD, 0x01DD}, {0x01DE, 0x01EF}, {0x01F4, 0x01F5},
    {0x01F8, 0x01F9}, {0x01FA, 0x0220}, {0x0222, 0x0234}, {0x023B, 0x023C}, {0x0241, 0x0242},
    {0x0246, 0x024F}, {0x03D8, 0x03EF}, {0x03F7, 0x03F8}, {0x03FA, 0x03FB}, {0x0460, 0x0481},
    {0x048A, 0x04BF}, {0x04C1, 0x04C4}, {0x04C5, 0x04C8}, {0x04C9, 0x04CE}, {0x04EC, 0x04ED},
    {0x04D0, 0x04EB}, {0x04EE, 0x04F5}, {0x04F6, 0x0513}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EF9},
    {0x2183, 0x2184}, {0x2C60, 0x2C61}, {0x2C67, 0x2C6C}, {0x2C75, 0x2C76}, {0x2C80, 0x2CE3},
};

// Single code points with an upper case of their own.
const UpcaseSingle uc_byte_table[] = {
    {0x00FF, 0x0178}, {0x0180, 0x0243}, {0x0183, 0x0182}, {0x0185, 0x0184}, {0x0188, 0x0187},
    {0x018C, 0x018B}, {0x0192, 0x0191}, {0x0195, 0x01F6}, {0x0199, 0x0198}, {0x019A, 0x023D},
    {0x019E, 0x0220}, {0x01A8, 0x01A7}, {0x01AD, 0x01AC}, {0x01B0, 0x01AF}, {0x01B9, 0x01B8},
    {0x01BD, 0x01BC}, {0x01BF, 0x01F7}, {0x01C6, 0x01C4}, {0x01C9, 0x01C7}, {0x01CC, 0x01CA},
    {0x01DD, 0x018E}, {0x01F3, 0x01F1}, {0x023A, 0x2C65}, {0x023E, 0x2C66}, {0x0253, 0x0181},
    {0x0254, 0x0186}, {0x0259, 0x018F}, {0x025B, 0x0190}, {0x0260, 0x0193}, {0x0263, 0x0194},
    {0x0268, 0x0197}, {0x0269, 0x0196}, {0x026B, 0x2C62}, {0x026F, 0x019C}, {0x0272, 0x019D},
    {0x0275, 0x019F}, {0x027D, 0x2C64}, {0x0280, 0x01A6}, {0x0283, 0x01A9}, {0x0288, 0x01AE},
    {0x0289, 0x0244}, {0x028C, 0x0245}, {0x0292, 0x01B7}, {0x03F2, 0x03F9}, {0x04CF, 0x04C0},
    {0x1D7D, 0x2C63}, {0x214E, 0x2132},
};

static_assert(sizeof uc_run_table / sizeof *uc_run_table == 47, "47 run rows");
static_assert(sizeof uc_dup_table / sizeof *uc_dup_table == 35, "35 pair rows");
static_assert(sizeof uc_byte_table / sizeof *uc_byte_table == 47, "47 single rows");

// True for bytes of the form 10xxxxxx. The terminating zero fails this test, so utf8_decode, which
// checks its bytes in order, stops at the end of a cut-off sequence.
bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Code units that the text needs, or -1 with errno.
int utf8_units(const unsigned char *s)
{
    int count = 0;
    while (*s) {
        const unsigned char lead = *s++;
        // Leads from 0xF5 up would encode values above 0x10FFFF, which UTF-16 cannot hold.
        if (lead >= 0xF5) {
            errno = EILSEQ;
            return -1;
        }
        if (lead >= 0xC0) {
            int extra = 1 + (lead >= 0xE0) + (lead >= 0xF0);
            // The test of *s keeps a sequence cut off by the end of the text from carrying the
            // pointer past the terminator.
            while (extra-- && *s)
                ++s;
            count += lead >= 0xF0 ? 2 : 1;
        } else {
            ++count;
        }
    }
    // Exactly 1023 units still pass, so ntfs_mbstoucs allocates at most 2 * 1024 = 2048 bytes.
    if (count > kMaxConvertedUnits) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return count;
}

// Decodes one UTF-8 sequence into UTF-16 units; returns the units written (1 or 2), or 0 for an
// invalid sequence. *s moves past the sequence.
int utf8_decode(const unsigned char *&s, ntfschar *out)
{
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        out[0] = lead;
        s += 1;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only be overlong forms of ASCII. The bytes C3
    // A9 give (3 << 6) | 0x29 = 0x00E9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (!is_continuation(s[1]))
            return 0;
        out[0] = static_cast<ntfschar>(((lead & 0x1F) << 6) | (s[1] & 0x3F));
        s += 2;
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!is_continuation(s[1]) || !is_continuation(s[2]))
            return 0;
        const u32 value = ((lead & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        // Values below 0x0800 are overlong, and 0xD800 to 0xDFFF are surrogates, which must not be
        // encoded on their own: ED A0 80 would give 0xD800 and is refused.
        if (value < 0x0800 || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        out[0] = static_cast<ntfschar>(value);
        s += 3;
        return 1;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!is_continuation(s[1]) || !is_continuation(s[2]) || !is_continuation(s[3]))
            return 0;
        const u32 value = ((lead & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6)
            | (s[3] & 0x3F);
        if (value < 0x10000 || value > 0x10FFFF)
            return 0;
        // 0x1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits 0xDE00.
        // The low unit needs no subtraction, as 0x10000 has its low ten bits clear.
        out[0] = static_cast<ntfschar>(0xD800 + ((value - 0x10000) >> 10));
        out[1] = static_cast<ntfschar>(0xDC00 + (value & 0x3FF));
        s += 4;
        return 2;
    }
    // Stray continuation bytes and leads outside the ranges above end here; as with the other
    // failures, s has not moved.
    return 0;
}

// upcase_size counts entries, not bytes. A code beyond the table stands for itself, and with size
// 0 the table is not read.
ntfschar upcased(ntfschar c, const ntfschar *upcase, u32 upcase_size)
{
    return c < upcase_size ? upcase[c] : c;
}

} // namespace

// Returns the length without the terminator, or -1 with errno set. If *outs is null, a block is
// allocated that the caller must free; otherwise the caller's buffer must hold all units plus the
// terminator, as its size is not checked here.
int ntfs_mbstoucs(const char *ins, ntfschar **outs)
{
    if (!ins || !outs) {
        errno = EINVAL;
        return -1;
    }
    const auto *s = reinterpret_cast<const unsigned char *>(ins);
    const int units = utf8_units(s);
    if (units < 0)
        return -1;
    const bool allocated = !*outs;
    if (allocated) {
        *outs = static_cast<ntfschar *>(::ntfs_malloc(2 * (units + 1)));
        if (!*outs)
            return -1;
    }
    ntfschar *out = *outs;
    int written = 0;
    while (*s) {
        const int n = utf8_decode(s, out + written);
        if (!n) {
            // Only a block allocated here is freed. A caller's own buffer stays with the caller,
            // and may hold the units converted before the bad sequence, without a terminator.
            if (allocated) {
                std::free(*outs);
                *outs = nullptr;
            }
            errno = EILSEQ;
            return -1;
        }
        written += n;
    }
    out[written] = 0;
    return written;
}

// A null or empty string gives AT_UNNAMED with length 0, so release the result with ntfs_ucsfree,
// not free. A null result means failure.
ntfschar *ntfs_str2ucs(const char *s, int *len)
{
    ntfschar *ucs = nullptr;
    if (s && (*len = ntfs_mbstoucs(s, &ucs)) == -1) {
        ntfs_log_perror("Couldn't convert '%s' to Unicode", s);
        return nullptr;
    }
    // 255 units pass and 256 fail. errno is set after the release so that freeing cannot disturb
    // it.
    if (s && *len > kMaxNameUnits) {
        ntfs_ucsfree(ucs);
        errno = ENAMETOOLONG;
        return nullptr;
    }
    if (!ucs || !*len) {
        // An empty string still got a block for its terminator, which has to go before the shared
        // name takes its place.
        std::free(ucs);
        ucs = AT_UNNAMED;
        *len = 0;
    }
    return ucs;
}

void ntfs_ucsfree(ntfschar *ucs)
{
    if (ucs && ucs != AT_UNNAMED)
        std::free(ucs);
}

// outs_len is the capacity of *outs in units and is ignored when *outs is null. An existing *outs
// must come from malloc, since it may be reallocated and moved.
int ntfs_mbstoucs_libntfscompat(const char *ins, ntfschar **outs, int outs_len)
{
    if (!outs) {
        errno = EINVAL;
        return -1;
    }
    if (!*outs)
        return ntfs_mbstoucs(ins, outs);
    // Converting into a temporary block first gives the length and leaves the caller's buffer
    // untouched if the text is invalid.
    ntfschar *tmp = nullptr;
    const int len = ntfs_mbstoucs(ins, &tmp);
    if (len < 0)
        return len;
    // Equal is too small as well: 5 units in a buffer of 5 leave no room for the terminator.
    if (len >= outs_len) {
        auto *bigger = static_cast<ntfschar *>(std::realloc(*outs, 2 * (len + 1)));
        // After a failed realloc the old block is still valid and still belongs to the caller, so
        // *outs is not changed.
        if (!bigger) {
            std::free(tmp);
            return -1;
        }
        *outs = bigger;
    }
    std::memcpy(*outs, tmp, 2 * (len + 1));
    std::free(tmp);
    return len;
}

u32 ntfs_ucsnlen(const ntfschar *s, u32 maxlen)
{
    u32 i = 0;
    // The limit is tested before the read, so a name without a terminator is fine if maxlen is its
    // length.
    while (i < maxlen && s[i])
        ++i;
    return i;
}

// The copy is terminated even if the source is not; the caller frees it. Null means the allocation
// failed.
ntfschar *ntfs_ucsndup(const ntfschar *s, u32 maxlen)
{
    const u32 len = ntfs_ucsnlen(s, maxlen);
    auto *dst = static_cast<ntfschar *>(::ntfs_malloc(2 * (len + 1)));
    if (dst) {
        std::memcpy(dst, s, 2 * len);
        dst[len] = 0;
    }
    return dst;
}

// Orders by 16-bit unit, not by code point: the surrogate 0xD83D sorts before 0xFF21. Strings that
// end together before n units are equal.
int ntfs_ucsncmp(const ntfschar *s1, const ntfschar *s2, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s1[i] != s2[i])
            return s1[i] < s2[i] ? -1 : 1;
        if (!s1[i])
            break;
    }
    return 0;
}

int ntfs_ucsncasecmp(const ntfschar *s1, const ntfschar *s2, size_t n, const ntfschar *upcase,
                     u32 upcase_size)
{
    for (size_t i = 0; i < n; ++i) {
        const ntfschar c1 = upcased(s1[i], upcase, upcase_size);
        const ntfschar c2 = upcased(s2[i], upcase, upcase_size);
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
        if (!c1)
            break;
    }
    return 0;
}

BOOL ntfs_names_are_equal(const ntfschar *s1, size_t s1_len, const ntfschar *s2, size_t s2_len,
                          IGNORE_CASE_BOOL ic, const ntfschar *upcase, u32 upcase_size)
{
    if (s1_len != s2_len)
        return FALSE;
    // Two empty names are equal without a look at either pointer or the table.
    if (!s1_len)
        return TRUE;
    const int cmp = ic == CASE_SENSITIVE ? ntfs_ucsncmp(s1, s2, s1_len)
                                         : ntfs_ucsncasecmp(s1, s2, s1_len, upcase, upcase_size);
    return cmp ? FALSE : TRUE;
}

// Folded units decide first, then length, then, only if case-sensitive, the raw units. So "abc"
// sorts before "ABD" in both modes, while "a" against "A" gives 1 if case-sensitive and 0 if not.
// The table is therefore needed in both modes.
int ntfs_names_full_collate(const ntfschar *name1, u32 name1_len, const ntfschar *name2,
                            u32 name2_len, IGNORE_CASE_BOOL ic, const ntfschar *upcase,
                            u32 upcase_len)
{
    const u32 n = name1_len < name2_len ? name1_len : name2_len;
    for (u32 i = 0; i < n; ++i) {
        const ntfschar c1 = upcased(name1[i], upcase, upcase_len);
        const ntfschar c2 = upcased(name2[i], upcase, upcase_len);
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
    if (name1_len != name2_len)
        return name1_len < name2_len ? -1 : 1;
    // The lengths are equal by now, so n covers both names in full.
    if (ic == CASE_SENSITIVE) {
        for (u32 i = 0; i < n; ++i) {
            if (name1[i] != name2[i])
                return name1[i] < name2[i] ? -1 : 1;
        }
    }
    return 0;
}

// uc_len is in bytes: 131072 fills all 65536 entries. Every entry starts as its own upper case,
// and the three tables then overwrite the exceptions; a shorter table takes just the codes that
// fit.
void ntfs_upcase_table_build(ntfschar *uc, u32 uc_len)
{
    std::memset(uc, 0, uc_len);
    const u32 entries = uc_len / 2 < 65536 ? uc_len / 2 : 65536;
    for (u32 c = 0; c < entries; ++c)
        uc[c] = static_cast<ntfschar>(c);
    for (const UpcaseRun &r : uc_run_table)
        for (u32 c = r.first; c < r.end && c < entries; ++c)
            uc[c] = static_cast<ntfschar>(c + r.delta);
    for (const UpcasePairs &r : uc_dup_table)
        for (u32 c = r.first; c < r.end && c + 1 < entries; c += 2)
            uc[c + 1] = static_cast<ntfschar>(c);
    for (const UpcaseSingle &r : uc_byte_table)
        if (r.code < entries)
            uc[r.code] = r.value;
}

// Reports failure for every input and leaves the output pointer unwritten.
int ntfs_macosx_normalize_utf8(const char *, char **, int)
{
    return -1;
}

} // namespace marrowfen
