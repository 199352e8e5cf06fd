// The cluster reservation list of the new volume and the $Bitmap bytes generated from it.
#include "layout/clusterbitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace marrowfen {

// Reserved cluster ranges live in one global linked list sorted by lcn. Allocation inserts or
// extends nodes, release trims, splits or frees them, and bitmap_fill renders a window of the list
// as bits. Allocation, lookup and fill stop at the first node past their target, so they rely on
// that order.
Allocation *g_allocation;

// Returns 1 on success and 0 on failure; a zero length succeeds without adding a node.
int bitmap_allocate(s64 lcn, s64 length)
{
    if (!length)
        return 1;
    Allocation *prev = nullptr;
    for (Allocation *a = g_allocation; a && a->lcn <= lcn; a = a->next)
        prev = a;
    Allocation *next = prev ? prev->next : g_allocation;
    bool ok = true;
    if ((prev && prev->lcn + prev->length > lcn) || (next && lcn + length > next->lcn)) {
        ntfs_log_error("Bitmap allocation error\n");
        ok = false;
    }
    // Only the preceding node is extended, so a range that merely touches the next one stays a
    // separate node.
    if (prev && prev->lcn + prev->length == lcn) {
        prev->length += length;
        return ok;
    }
    auto *node = static_cast<Allocation *>(std::malloc(sizeof(Allocation)));
    if (!node) {
        ntfs_log_perror("Not enough memory");
        return 0;
    }
    node->lcn = lcn;
    node->length = length;
    node->next = next;
    if (prev)
        prev->next = node;
    else
        g_allocation = node;
    return ok;
}

void bitmap_release(s64 lcn, s64 length)
{
    const s64 end = lcn + length;
    // Holding the address of the incoming pointer lets the head be unlinked like any other node.
    Allocation **link = &g_allocation;
    while (Allocation *a = *link) {
        const s64 a_end = a->lcn + a->length;
        if (a_end <= lcn || a->lcn >= end) {
            link = &a->next;
            continue;
        }
        // Releasing 4 clusters at 13 from 10..19 leaves 10..12 and a new tail 17..19.
        if (a->lcn < lcn && a_end > end) { // split around the released range
            auto *tail = static_cast<Allocation *>(std::malloc(sizeof(Allocation)));
            if (!tail)
                return;
            tail->lcn = end;
            tail->length = a_end - end;
            tail->next = a->next;
            a->length = lcn - a->lcn;
            a->next = tail;
            return;
        }
        if (a->lcn < lcn) {
            a->length = lcn - a->lcn;
            link = &a->next;
        } else if (a_end > end) {
            a->length = a_end - end;
            a->lcn = end;
            link = &a->next;
        } else {
            *link = a->next;
            std::free(a);
        }
    }
}

bool bitmap_is_allocated(s64 lcn)
{
    for (const Allocation *a = g_allocation; a && a->lcn <= lcn; a = a->next)
        if (lcn < a->lcn + a->length)
            return true;
    return false;
}

void bitmap_release_all()
{
    while (g_allocation) {
        Allocation *next = g_allocation->next;
        std::free(g_allocation);
        g_allocation = next;
    }
}

void bitmap_fill(u8 *buf, s64 first_bit, s64 len)
{
    std::memset(buf, 0, len);
    // len counts bytes: first_bit 4096 with len 512 covers clusters 4096..8191.
    const s64 end_bit = first_bit + 8 * len;
    for (const Allocation *a = g_allocation; a && a->lcn < end_bit; a = a->next) {
        // A node wholly before the window gets to <= from, so it sets no bits.
        const s64 from = std::max(a->lcn, first_bit);
        const s64 to = std::min(a->lcn + a->length, end_bit);
        for (s64 bit = from; bit < to; ++bit)
            buf[(bit - first_bit) >> 3] |= static_cast<u8>(1u << ((bit - first_bit) & 7));
    }
}

} // namespace marrowfen
