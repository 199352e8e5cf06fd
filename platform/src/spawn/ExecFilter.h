#pragma once

// A seccomp filter denying execve and execveat with a chosen error. Only x86_64 system calls are
// judged: a call through another architecture's entry ends the process, and the x32 calls are
// denied like the two.
namespace Platform {

class ExecFilter
{
public:
    // Sets no-new-privileges and adds the filter, to every thread of the process when allThreads
    // is set. Async-signal-safe. False when the kernel refused it or the build is not x86_64.
    static bool install(int error, bool allThreads);
};

} // namespace Platform
