#pragma once

// The simulated Mac's stand-in for the hardened runtime of the signed client. The installed
// client is set-group-ID to the product group (CodeSignature.h); while it holds the group only
// root's code may run in it. platform/PeerIdentity.md says what this guarantees and what it does not.
//
// A program that links bmhardenedruntime gets its own dlopen and dlmopen, exported from the
// executable so that every library's call reaches them first: while the process holds a group
// other than its real one, they load only libraries that RootOwnedPath::library trusts, only into
// the process's own namespace and never deep-bound (so their own loads come here too), and refuse
// the rest (dlerror names the refused file and why; each is logged once).
namespace Platform {

// Called first in main, before any library reads a file or a variable. Arms the load gate, and
// gives up the group the executable's file granted (real, effective and saved group all become
// the real one, saying why on standard error) unless the executable and its bundle lie where only
// root can change them (RootOwnedPath::executable): a hard link in a user's folder, a copy or a
// user's mount keeps nothing. Returns whether the process still holds the granted group.
bool enterHardenedRuntime();

// Whether the process runs with a group other than its real one.
bool holdsGrantedGroup();

} // namespace Platform
