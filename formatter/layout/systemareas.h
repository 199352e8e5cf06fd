#pragma once

// The fixed system areas of the new volume ($Boot, the $MFT bitmap, $MFT, $MFTMirr, $LogFile,
// $BadClus), laid out from the computed geometry.

#include "layout/geometry.h"

namespace marrowfen {

// Sizes, buffers, runlists and cluster reservations of the system areas; false after logging.
bool marrowfen_formatter_layout(const VolumeGeometry &g);

// Frees the six runlists of the system areas.
void free_runlists();

} // namespace marrowfen
