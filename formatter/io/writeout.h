#pragma once

// The write-out of the volume built in memory. Cluster 0 and the backup boot sector's place hold
// no boot sector until the very end, so a run that stops half way never leaves one in front of
// half-written metadata.

namespace marrowfen {

// Zeros over $Boot's clusters, before anything else of the volume is written; false after logging.
bool clear_boot_area();

// Everything built in memory to the device and synced, then the backup and the primary boot
// sector and a last sync; true when the volume is complete.
bool marrowfen_formatter_write_out();

} // namespace marrowfen
