// DiskArbitration sessions: registrations, scheduling on a run loop, and the run-loop source
// that turns changes of the machine state into disk callbacks.
#include "da/DADescription.h"

#include "cf/CFObject.h"
#include "cf/RunLoopSource.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QMutex>
#include <QRecursiveMutex>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

using bmcf::CFPtr;
using bmda::Description;

// Keeps the root path, not its session, so a disk that outlives the session can still have its
// description read.
struct __DADisk : bmcf::CFObject
{
    __DADisk(const QString &bsdName, Description description, const QString &sysroot)
        : CFObject(bmcf::TypeDADisk), bsdName(bsdName.toUtf8()), description(std::move(description)), sysroot(sysroot)
    {
    }
    // Held as UTF-8 bytes because DADiskGetBSDName hands out a pointer into them, which stays
    // valid as long as the disk does.
    const QByteArray bsdName;
    const Description description; // null for a disk made from its name: read when copied
    const QString sysroot;
};

namespace {

enum class Kind { Appeared, Disappeared, Changed };

struct Registration
{
    quint64 id;
    Kind kind;
    // Type-erased; kind decides which function type deliver() casts it back to, so the two must be
    // set together.
    void *callback;
    void *context;
    CFPtr<CFDictionaryRef> match;
    CFPtr<CFArrayRef> watch;
    bool initialPending; // an appeared callback that has not yet seen the disks present
};

struct Event
{
    Kind kind;
    QString bsdName;
    // For a disappeared disk the last description seen, otherwise the new one.
    Description description;
    CFPtr<CFArrayRef> keys; // changed keys
};

// One planned call. It copies the callback and context because the calls run without the mutex,
// when a callback may already have altered the registrations.
struct Delivery
{
    quint64 registration;
    Kind kind;
    void *callback;
    void *context;
    // An index and not a pointer, since events still grows after the first deliveries are planned
    // and may reallocate.
    size_t event; // index into the events of the same delivery
};

const char *const kStateFileName = "state.json";

class SessionSource;

} // namespace

struct __DASession : bmcf::CFObject
{
    explicit __DASession(const QString &root) : CFObject(bmcf::TypeDASession), sim(root) {}
    ~__DASession() override;

    void registerCallback(Kind kind, void *callback, void *context, CFDictionaryRef match, CFArrayRef watch);
    void unregisterCallback(void *callback, void *context);
    void schedule(CFRunLoopRef rl);
    void unschedule();
    // On the run loop's thread: diffs the state against the disks seen before and calls back.
    void deliver(bool stateChanged);

    SimState sim;
    QMutex mutex; // guards everything below
    std::vector<Registration> registrations;
    quint64 nextId = 1;
    // The baseline of the next diff and the list of disks that initial appeared callbacks report.
    bmda::Snapshot known;
    // Tells a snapshot not yet taken from one that holds no disks.
    bool haveKnown = false;
    // Non-null exactly while scheduled; the session holds a reference to it from schedule() to
    // unschedule().
    CFRunLoopRef runLoop = nullptr;
    std::shared_ptr<SessionSource> source;
};

namespace {

// Wakes the run loop when the state file is replaced, and delivers pending initial callbacks
// when signalled. It outlives its session while the run loop still holds it, so it forgets the
// session under a lock before the session goes.
class SessionSource : public bmcf::RunLoopSource
{
public:
    SessionSource(__DASession *session, int inotifyFd) : m_session(session), m_fd(inotifyFd) {}
    ~SessionSource() override { close(m_fd); }
    int fd() const override { return m_fd; }
    void perform() override
    {
        // Held through the whole delivery, so detach() on another thread cannot return while the
        // session is in use. The lock order is this guard first, then the session's mutex.
        QMutexLocker lock(&m_guard);
        // Drained even after detach(), or the descriptor would stay readable with events nobody
        // consumes.
        const bool changed = drain();
        if (m_session)
            m_session->deliver(changed);
    }
    void detach()
    {
        QMutexLocker lock(&m_guard);
        m_session = nullptr;
    }

private:
    // Reads every pending inotify event; true when one concerns the state file.
    bool drain()
    {
        bool stateChanged = false;
        // Aligned for the cast below. One event needs at most 16 + 256 = 272 bytes with the
        // longest file name, so a read does not fail for want of room.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            // The descriptor is non-blocking: an empty queue gives -1 and ends the loop instead of
            // stalling the run loop.
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t off = 0; off < n;) {
                const auto *ev = reinterpret_cast<const inotify_event *>(buffer + off);
                // A lost queue or a vanished directory may hide a change: look at the state again.
                const bool unknown = ev->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF);
                if (unknown || (ev->len && std::strcmp(ev->name, kStateFileName) == 0))
                    stateChanged = true;
                // len counts the name's zero padding. "state.json" takes 11 bytes with its
                // terminator and is padded to 16, so the step is 16 + 16 = 32.
                off += ssize_t(sizeof(inotify_event) + ev->len);
            }
        }
        return stateChanged;
    }

    // Recursive: a callback may unschedule its own session on this thread.
    QRecursiveMutex m_guard;
    __DASession *m_session;
    const int m_fd;
};

} // namespace

// The run loop may still hold the source, so it has to forget this session before the members go.
__DASession::~__DASession()
{
    unschedule();
}

void __DASession::registerCallback(Kind kind, void *callback, void *context, CFDictionaryRef match, CFArrayRef watch)
{
    if (!callback)
        return;
    QMutexLocker lock(&mutex);
    // Registering the same callback and context twice makes two entries with their own ids, and
    // both are called. Only appeared callbacks start pending, as only they report disks already
    // present.
    registrations.push_back({nextId++, kind, callback, context, CFPtr<CFDictionaryRef>::retain(match),
                             CFPtr<CFArrayRef>::retain(watch), kind == Kind::Appeared});
    // Without a run loop the registration just waits, because schedule() signals the new source at
    // its end.
    if (kind == Kind::Appeared && runLoop)
        bmcf::runLoopSignal(runLoop, source.get());
}

void __DASession::unregisterCallback(void *callback, void *context)
{
    QMutexLocker lock(&mutex);
    // Removes each entry with this pair, whatever its kind. Calls already planned by a running
    // deliver() are dropped there by id.
    for (auto it = registrations.begin(); it != registrations.end();) {
        if (it->callback == callback && it->context == context)
            it = registrations.erase(it);
        else
            ++it;
    }
}

void __DASession::schedule(CFRunLoopRef rl)
{
    QMutexLocker lock(&mutex);
    // A session sits on one run loop at a time; a second call is ignored until unschedule() has
    // run.
    if (runLoop || !rl)
        return;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        qWarning("DiskArbitration: inotify_init1 failed: %s", strerror(errno));
        return;
    }
    // Watch before reading, so no change between the two is missed.
    const QByteArray dir = QFile::encodeName(sim.directory());
    // The directory is watched, not the file: a watch on the file would stay with the old inode
    // once a new file is renamed over it. If this fails, the session is still scheduled and
    // initial callbacks work, but changes go unnoticed.
    if (inotify_add_watch(fd, dir.constData(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM) < 0)
        qWarning("DiskArbitration: cannot watch %s: %s", dir.constData(), strerror(errno));
    if (!haveKnown) {
        known = bmda::snapshot(sim.load());
        haveKnown = true;
    }
    // The source now owns fd and closes it when its last holder, session or run loop, lets go.
    source = std::make_shared<SessionSource>(this, fd);
    runLoop = rl;
    CFRetain(runLoop);
    bmcf::runLoopAddSource(runLoop, source);
    bmcf::runLoopSignal(runLoop, source.get());
}

void __DASession::unschedule()
{
    std::shared_ptr<SessionSource> oldSource;
    CFRunLoopRef oldLoop = nullptr;
    {
        // Only the handover happens under the mutex. detach() below waits for the guard, which a
        // running delivery holds while it takes this mutex, so keeping the mutex until then would
        // deadlock.
        QMutexLocker lock(&mutex);
        oldSource = std::move(source);
        oldLoop = std::exchange(runLoop, nullptr);
    }
    if (!oldLoop)
        return;
    bmcf::runLoopRemoveSource(oldLoop, oldSource.get());
    oldSource->detach(); // waits for a delivery running on the run loop's thread
    CFRelease(oldLoop);
}

// Works in two phases: under the mutex it plans the calls from the diff and the pending
// registrations, then it makes them unlocked, so callbacks can register, unregister or unschedule.
void __DASession::deliver(bool stateChanged)
{
    std::vector<Event> events;
    std::vector<Delivery> deliveries;
    {
        QMutexLocker lock(&mutex);
        if (stateChanged) {
            QString error;
            const Sim::State state = sim.load(&error);
            // A state that cannot be read leaves known as it was. Otherwise a bad read would look
            // like every disk vanishing, and the next good one like all of them returning.
            if (error.isEmpty()) {
                bmda::Snapshot now = bmda::snapshot(state);
                // Backwards, so partitions go before their whole disk. With known {disk0, disk2,
                // disk2s1} and now {disk0, disk3}, the events are disk2s1 gone, disk2 gone, then
                // disk3 appeared.
                for (auto it = known.rbegin(); it != known.rend(); ++it) {
                    if (!now.count(it->first))
                        events.push_back({Kind::Disappeared, it->first, it->second, {}});
                }
                for (const auto &[name, description] : now) {
                    const auto before = known.find(name);
                    if (before == known.end())
                        continue;
                    CFPtr<CFArrayRef> keys = bmda::changedKeys(before->second.get(), description.get());
                    if (CFArrayGetCount(keys.get()) > 0)
                        events.push_back({Kind::Changed, name, description, keys});
                }
                for (const auto &[name, description] : now) {
                    if (!known.count(name))
                        events.push_back({Kind::Appeared, name, description, {}});
                }
                known = std::move(now);
            } else {
                qWarning("DiskArbitration: %s", qPrintable(error));
            }
        }
        for (size_t i = 0; i < events.size(); ++i) {
            const Event &e = events[i];
            for (const Registration &r : registrations) {
                // A pending registration is skipped here because the full list below already
                // includes new disks; it would otherwise hear of them twice.
                if (r.kind != e.kind || r.initialPending || !bmda::matches(e.description.get(), r.match.get()))
                    continue;
                if (e.kind == Kind::Changed && !bmda::watched(e.keys.get(), r.watch.get()))
                    continue;
                deliveries.push_back({r.id, r.kind, r.callback, r.context, i});
            }
        }
        // Callbacks registered since the last delivery learn the disks present now.
        const size_t firstInitial = events.size();
        // Appended after the diff events: with 3 of those and 2 known disks, the initial events
        // are indices 3 and 4.
        for (const auto &[name, description] : known)
            events.push_back({Kind::Appeared, name, description, {}});
        for (Registration &r : registrations) {
            if (!r.initialPending)
                continue;
            // Cleared even when no disk matches, so the initial list is offered once per
            // registration.
            r.initialPending = false;
            for (size_t i = firstInitial; i < events.size(); ++i) {
                if (bmda::matches(events[i].description.get(), r.match.get()))
                    deliveries.push_back({r.id, r.kind, r.callback, r.context, i});
            }
        }
    }
    const QString root = sim.sysroot();
    for (const Delivery &d : deliveries) {
        {
            // A callback may have unregistered this one.
            QMutexLocker lock(&mutex);
            // Checked again before each call, and by id: if a callback unregisters a pair and
            // registers it anew, the new entry has another id and the old planned calls are
            // dropped.
            bool live = false;
            for (const Registration &r : registrations)
                live = live || r.id == d.registration;
            if (!live)
                continue;
        }
        const Event &e = events[d.event];
        // Carries the event's own description, so even a disappeared disk can be described. The
        // reference is released after the call; a callback that keeps the disk must retain it.
        auto *disk = new __DADisk(e.bsdName, e.description, root);
        switch (d.kind) {
        case Kind::Appeared:
            reinterpret_cast<DADiskAppearedCallback>(d.callback)(disk, d.context);
            break;
        case Kind::Disappeared:
            reinterpret_cast<DADiskDisappearedCallback>(d.callback)(disk, d.context);
            break;
        case Kind::Changed:
            reinterpret_cast<DADiskDescriptionChangedCallback>(d.callback)(disk, e.keys.get(), d.context);
            break;
        }
        CFRelease(disk);
    }
}

extern "C" {

CFTypeID DASessionGetTypeID(void)
{
    return bmcf::TypeDASession;
}

DASessionRef DASessionCreate(CFAllocatorRef)
{
    const QString root = Platform::sysroot();
    if (root.isEmpty())
        return nullptr;
    SimState sim(root);
    if (!QFileInfo(sim.directory()).isDir())
        return nullptr;
    // A configured crash or hang is reported as a failed creation, not acted out. A fault with
    // exit code 0, or none, and neither flag lets the creation go on.
    if (const auto fault = sim.fault(QStringLiteral("DASessionCreate"))) {
        if (fault->exitCode.value_or(0) != 0 || fault->crash || fault->hang)
            return nullptr;
    }
    return new __DASession(root);
}

void DASessionScheduleWithRunLoop(DASessionRef session, CFRunLoopRef runLoop, CFStringRef)
{
    if (session)
        session->schedule(runLoop);
}

// The run loop and mode arguments are ignored: the session leaves whichever loop it is on.
void DASessionUnscheduleFromRunLoop(DASessionRef session, CFRunLoopRef, CFStringRef)
{
    if (session)
        session->unschedule();
}

void DARegisterDiskAppearedCallback(DASessionRef session, CFDictionaryRef match, DADiskAppearedCallback callback,
                                    void *context)
{
    if (session)
        session->registerCallback(Kind::Appeared, reinterpret_cast<void *>(callback), context, match, nullptr);
}

void DARegisterDiskDisappearedCallback(DASessionRef session, CFDictionaryRef match,
                                       DADiskDisappearedCallback callback, void *context)
{
    if (session)
        session->registerCallback(Kind::Disappeared, reinterpret_cast<void *>(callback), context, match, nullptr);
}

void DARegisterDiskDescriptionChangedCallback(DASessionRef session, CFDictionaryRef match, CFArrayRef watch,
                                              DADiskDescriptionChangedCallback callback, void *context)
{
    if (session)
        session->registerCallback(Kind::Changed, reinterpret_cast<void *>(callback), context, match, watch);
}

void DAUnregisterCallback(DASessionRef session, void *callback, void *context)
{
    if (session)
        session->unregisterCallback(callback, context);
}

CFTypeID DADiskGetTypeID(void)
{
    return bmcf::TypeDADisk;
}

DADiskRef DADiskCreateFromBSDName(CFAllocatorRef, DASessionRef session, const char *name)
{
    if (!session || !name)
        return nullptr;
    // The name is not looked up here, so a disk object can exist for an absent disk.
    // "/dev/disk2s1" and "disk2s1" both give "disk2s1".
    QString bsd = QString::fromUtf8(name);
    if (bsd.startsWith(QLatin1String("/dev/")))
        bsd = bsd.mid(5);
    return new __DADisk(bsd, Description(), session->sim.sysroot());
}

const char *DADiskGetBSDName(DADiskRef disk)
{
    return disk ? disk->bsdName.constData() : nullptr;
}

CFDictionaryRef DADiskCopyDescription(DADiskRef disk)
{
    if (!disk)
        return nullptr;
    if (disk->description)
        return static_cast<CFDictionaryRef>(CFRetain(disk->description.get()));
    // Read afresh on each call, so the answer follows the current state and is null once the disk
    // is gone.
    const Sim::State state = SimState(disk->sysroot).load();
    const Sim::Disk *d = state.disk(QString::fromUtf8(disk->bsdName));
    if (!d)
        return nullptr;
    Description description = bmda::describe(state, *d);
    // The local pointer drops its reference on return; this extra one belongs to the caller, who
    // must release it.
    return static_cast<CFDictionaryRef>(CFRetain(description.get()));
}

} // extern "C"
