#pragma once

// The running Mac's own version, from its system version file (on the simulated Mac, the
// simulated one, never the host's).
namespace MacOsVersion {

// The number before the first "." of the product version; 0 when the file or a number is
// missing.
int major();

} // namespace MacOsVersion
