#pragma once

// What the simulated Mac's frameworks schedule on a CoreFoundation run loop: a source wakes the
// run loop through a file descriptor becoming readable, or by being signalled from any thread.

#include <CoreFoundation/CoreFoundation.h>

#include <memory>

namespace bmcf {

class RunLoopSource
{
public:
    virtual ~RunLoopSource() = default;
    // A descriptor the run loop polls for input, or -1 for none.
    virtual int fd() const { return -1; }
    // Called on the run loop's thread when the descriptor is readable or the source was signalled.
    virtual void perform() = 0;
};

void runLoopAddSource(CFRunLoopRef rl, const std::shared_ptr<RunLoopSource> &source);
void runLoopRemoveSource(CFRunLoopRef rl, const RunLoopSource *source);
// Marks the source as having work and wakes the run loop; safe from any thread.
void runLoopSignal(CFRunLoopRef rl, const RunLoopSource *source);

} // namespace bmcf
