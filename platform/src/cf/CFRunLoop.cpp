// One run loop per thread, waiting in poll(2) on an eventfd (wake-ups and stops from other
// threads) and on the descriptors of its sources.
#include "cf/CFObject.h"
#include "cf/RunLoopSource.h"

#include <QDeadlineTimer>
#include <QMutex>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

using namespace bmcf;

// wakeFd is fixed at construction, so other threads may write to it without the mutex; the source
// list and stop flag need the lock.
struct __CFRunLoop : CFObject
{
    // The non-blocking flag matters for drainWake: reading an eventfd whose counter is zero then
    // returns at once instead of hanging the loop's thread.
    __CFRunLoop() : CFObject(TypeRunLoop), wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (wakeFd < 0)
            qFatal("CFRunLoop: eventfd failed: %s", strerror(errno));
    }
    ~__CFRunLoop() override { close(wakeFd); }

    // Adds one to the eventfd counter. The counter stays readable until drained, so a wake sent
    // just before poll starts is not lost, and several wakes merge into one.
    void wake() const
    {
        const uint64_t one = 1;
        ssize_t ignored = write(wakeFd, &one, sizeof one);
        (void)ignored;
    }
    // A single read resets the counter to zero however many wakes were added. Without it each
    // later poll would return immediately and the loop would spin.
    void drainWake() const
    {
        uint64_t count = 0;
        ssize_t ignored = read(wakeFd, &count, sizeof count);
        (void)ignored;
    }

    struct Entry
    {
        // Shared ownership keeps a registered source alive even if whoever added it lets go.
        std::shared_ptr<RunLoopSource> source;
        bool signalled = false;
    };

    const int wakeFd;
    mutable QMutex mutex;
    std::vector<Entry> sources; // guarded by mutex
    bool stopped = false;       // guarded by mutex
};

namespace {

// The calling thread's run loop, created on first use and released when the thread ends.
struct ThreadRunLoop
{
    // Drops the thread's own reference; another thread that keeps using the loop must hold one
    // itself.
    ~ThreadRunLoop()
    {
        if (rl)
            CFRelease(rl);
    }
    __CFRunLoop *rl = nullptr;
};
thread_local ThreadRunLoop t_runLoop;

__CFRunLoop *current()
{
    if (!t_runLoop.rl)
        t_runLoop.rl = new __CFRunLoop;
    return t_runLoop.rl;
}

// A pass that neither handled a source nor has a reason to end the run.
constexpr SInt32 kIdle = 0;

// One pass: handles sources that have work, else waits up to the deadline for some. Returns
// kCFRunLoopRunHandledSource, Stopped, Finished, TimedOut or kIdle.
SInt32 runOnce(__CFRunLoop *rl, const QDeadlineTimer &deadline)
{
    std::vector<std::shared_ptr<RunLoopSource>> ready;
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<RunLoopSource>> polled;
    {
        QMutexLocker lock(&rl->mutex);
        // The flag is consumed here, so one stop ends one run, and a stop made before the run
        // starts ends it on its first pass. It is tested first and so wins over pending sources.
        if (rl->stopped) {
            rl->stopped = false;
            return kCFRunLoopRunStopped;
        }
        if (rl->sources.empty())
            return kCFRunLoopRunFinished;
        for (auto &e : rl->sources) {
            if (e.signalled) {
                // Cleared before perform is called, so a signal that arrives during perform is
                // kept for the next pass.
                e.signalled = false;
                ready.push_back(e.source);
            }
        }
        if (ready.empty()) {
            // The wake descriptor takes slot 0, which is why fds[i] belongs to polled[i - 1]
            // below.
            fds.push_back({rl->wakeFd, POLLIN, 0});
            for (const auto &e : rl->sources) {
                if (e.source->fd() >= 0) {
                    fds.push_back({e.source->fd(), POLLIN, 0});
                    polled.push_back(e.source);
                }
            }
        }
    }
    if (ready.empty()) {
        // Signalled sources are handled even when the deadline has passed; only waiting is
        // refused.
        if (deadline.hasExpired())
            return kCFRunLoopRunTimedOut;
        const qint64 left = deadline.remainingTime();
        // A deadline of Forever reports -1, which poll takes as no limit. Longer waits are cut to
        // 1 << 30 ms, about 12 days, to fit an int; run then simply goes round again.
        const int timeout = left < 0 ? -1 : int(std::min<qint64>(left, 1 << 30));
        const int n = poll(fds.data(), nfds_t(fds.size()), timeout);
        if (n < 0 && errno != EINTR)
            qFatal("CFRunLoop: poll failed: %s", strerror(errno));
        // Covers both a timeout and an interrupting signal (EINTR); the deadline decides which
        // result to give.
        if (n <= 0)
            return deadline.hasExpired() ? kCFRunLoopRunTimedOut : kIdle;
        if (fds[0].revents)
            rl->drainWake();
        for (size_t i = 1; i < fds.size(); ++i) {
            // Any event counts, since poll also reports hang-ups and errors that were not asked
            // for.
            if (fds[i].revents)
                ready.push_back(polled[i - 1]);
        }
        if (ready.empty())
            return kIdle; // woken without work: look again
    }
    // The mutex is not held here, so perform may add, remove or signal sources or stop the loop
    // without deadlocking. The shared pointers keep a source alive if it is removed meanwhile.
    for (const auto &source : ready)
        source->perform();
    return kCFRunLoopRunHandledSource;
}

// Repeats passes against one fixed deadline, so time spent in earlier passes counts towards it.
// Idle passes never end the run.
SInt32 run(QDeadlineTimer deadline, bool returnAfterSourceHandled)
{
    __CFRunLoop *rl = current();
    for (;;) {
        const SInt32 r = runOnce(rl, deadline);
        if (r == kCFRunLoopRunHandledSource && returnAfterSourceHandled)
            return r;
        if (r == kCFRunLoopRunStopped || r == kCFRunLoopRunFinished || r == kCFRunLoopRunTimedOut)
            return r;
    }
}

} // namespace

const CFStringRef kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
const CFStringRef kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");

CFTypeID CFRunLoopGetTypeID(void)
{
    return TypeRunLoop;
}

CFRunLoopRef CFRunLoopGetCurrent(void)
{
    return current();
}

void CFRunLoopRun(void)
{
    run(QDeadlineTimer(QDeadlineTimer::Forever), false);
}

SInt32 CFRunLoopRunInMode(CFStringRef, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    // 0.25 seconds becomes 250 ms; zero or a negative time becomes an already expired deadline, so
    // the run does not wait.
    const qint64 ms = seconds <= 0 ? 0 : qint64(seconds * 1000.0);
    return run(QDeadlineTimer(ms), returnAfterSourceHandled);
}

void CFRunLoopStop(CFRunLoopRef rl)
{
    if (!rl)
        return;
    {
        QMutexLocker lock(&rl->mutex);
        rl->stopped = true;
    }
    rl->wake();
}

void CFRunLoopWakeUp(CFRunLoopRef rl)
{
    if (rl)
        rl->wake();
}

namespace bmcf {

// rl must not be null. Adding a source twice has no effect, and the wake makes a waiting poll
// start over with the new descriptor in its list.
void runLoopAddSource(CFRunLoopRef rl, const std::shared_ptr<RunLoopSource> &source)
{
    {
        QMutexLocker lock(&rl->mutex);
        for (const auto &e : rl->sources) {
            if (e.source == source)
                return;
        }
        rl->sources.push_back({source, false});
    }
    rl->wake();
}

void runLoopRemoveSource(CFRunLoopRef rl, const RunLoopSource *source)
{
    {
        QMutexLocker lock(&rl->mutex);
        for (auto it = rl->sources.begin(); it != rl->sources.end(); ++it) {
            if (it->source.get() == source) {
                rl->sources.erase(it);
                break;
            }
        }
    }
    rl->wake();
}

// A source that is not registered matches no entry, so its signal is not remembered for a later
// add.
void runLoopSignal(CFRunLoopRef rl, const RunLoopSource *source)
{
    {
        QMutexLocker lock(&rl->mutex);
        for (auto &e : rl->sources) {
            if (e.source.get() == source)
                e.signalled = true;
        }
    }
    rl->wake();
}

} // namespace bmcf
