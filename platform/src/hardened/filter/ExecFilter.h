#pragma once

// A seccomp filter denying, with a chosen error, what would run code that is not a file the loader
// mapped: execve and execveat, executable memory that is anonymous or shared (mmap with PROT_EXEC
// and MAP_ANONYMOUS or MAP_SHARED: a JIT's pages, or one file mapped both writable and executable),
// mprotect and pkey_mprotect adding PROT_EXEC, and System V shared memory attached with SHM_EXEC.
// The loader maps a library's segments privately from its file with their final protection, so
// admitted libraries keep loading. Only x86_64 system calls are judged: a call through another
// architecture's entry ends the process, and the x32 calls are all denied.
namespace Platform {

class ExecFilter
{
public:
    // Sets no-new-privileges and adds the filter, to every thread of the process when allThreads
    // is set. Async-signal-safe. False when the kernel refused it or the build is not x86_64.
    static bool install(int error, bool allThreads);
};

} // namespace Platform
