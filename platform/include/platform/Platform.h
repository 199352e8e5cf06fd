#pragma once

#include <QString>

// Every absolute macOS path a program uses goes through Platform::path. On macOS the path is
// returned unchanged; on Linux it is placed under the simulated Mac's root, named by the
// environment variable BRINDLEMOOR_SYSROOT, so nothing touches the host's /Volumes or /usr/local.
namespace Platform {

inline constexpr const char *kSysrootVariable = "BRINDLEMOOR_SYSROOT";

// The simulated Mac's root without a trailing slash; empty on macOS or when unset.
QString sysroot();

// True when programs run on the simulated Mac rather than on macOS.
bool isSimulated();

// Maps an absolute macOS path ("/Volumes/X", "/usr/local/BrindlemoorNTFS/") into the sysroot.
// A trailing slash is kept; relative paths are returned unchanged.
QString path(const QString &macPath);

// The inverse of path(): a path inside the sysroot back to its macOS form; other paths unchanged.
QString macPath(const QString &hostPath);

// Programs call this first: on Linux without a usable sysroot it prints why to standard error
// and returns false, and the program must end.
bool requireSysroot(const char *program);

} // namespace Platform
