#pragma once

// Path mapping of the BSD stand-ins: what the caller hands over (a path inside the sysroot or in
// macOS form) to the macOS form the machine state records.

#include "sim/SimState.h"

#include <QString>
#include <optional>

namespace bmbsd {

// The macOS form of a host path inside the sysroot (lexically and after resolving symbolic
// links); nullopt for a path outside it or when there is no sysroot.
std::optional<QString> macFormOfHostPath(const QString &hostPath);

// The disk a device path names: its macOS device node ("/dev/disk4s1"), that node inside the
// sysroot, or the host device or image file backing it.
const Sim::Disk *diskForDevice(const Sim::State &state, const QString &devicePath);

// The simulated machine of this process; nullopt without a sysroot or state.
std::optional<SimState> machine();

// The errno injected for a system call through the state's fault table (e.g. "mount(2)"), after
// the fault's delay; 0 when none is set.
int injectedErrno(const SimState &sim, const char *call);

} // namespace bmbsd
