#pragma once

// The cluster reservation list: every cluster range the new volume uses, kept sorted by first
// cluster. $Bitmap is generated from it while it is written, so no bitmap is held in memory.

#include "base/ntfs3g.h"

namespace marrowfen {

struct Allocation {
    Allocation *next;
    s64 lcn;
    s64 length;
};

extern Allocation *g_allocation;

// Records [lcn, lcn + length); 1 on success, 0 on an overlap (recorded all the same) or no memory.
int bitmap_allocate(s64 lcn, s64 length);
// Takes [lcn, lcn + length) out of the list, splitting ranges that only partly overlap.
void bitmap_release(s64 lcn, s64 length);
bool bitmap_is_allocated(s64 lcn);
// Frees every node; the list is empty afterwards.
void bitmap_release_all();

// The bytes [first_bit / 8, first_bit / 8 + len) of the $Bitmap value: bit n, least significant
// first in each byte, is set when cluster n is reserved.
void bitmap_fill(u8 *buf, s64 first_bit, s64 len);

} // namespace marrowfen
