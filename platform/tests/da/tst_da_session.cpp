// DiskArbitration sessions driven by the simulated machine: macsim attach, rename, mount,
// unmount and detach, and mounts through mount(2), turn into appeared / description-changed /
// disappeared callbacks on the session's run-loop thread.
#include <DiskArbitration/DiskArbitration.h>
#include <mac/mount.h>

#include "TestSysroot.h"
#include "platform/CFQt.h"
#include "platform/Platform.h"

#include <QtTest>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Attaches an image-backed stick (nothing to release on the host) and returns its whole disk's
// BSD name, empty on failure.
QString attachStick(TestSysroot &mac, const QString &fs, const QStringList &extra = {})
{
    // Counts across the whole test program, so no two sticks share an image file name. The number
    // is unrelated to the BSD name: the first image is disk1.img, while the disk made from it is
    // disk2.
    static int images = 0;
    const QString image = mac.image(QStringLiteral("disk%1.img").arg(++images), 32 * 1024 * 1024);
    // The extra options follow the fixed ones, so a test can add a name, a serial number or
    // --internal to the same kind of stick.
    return mac.attach(QStringList{QStringLiteral("--image"), image, QStringLiteral("--fs"), fs,
                                  QStringLiteral("--backing"), QStringLiteral("image")}
                      + extra);
}

// The names are sorted because the order in which a change lists its keys is not part of what the
// tests check. A change of name and path together would read "DAVolumeName,DAVolumePath".
QString keyList(CFArrayRef keys)
{
    QStringList names;
    for (CFIndex i = 0; i < CFArrayGetCount(keys); ++i)
        names << Platform::fromCFString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, i)));
    names.sort();
    return names.join(QLatin1Char(','));
}

// Runs a DiskArbitration session on a thread of its own, the way the service's watcher does,
// and records every callback as "appeared disk2s1", "changed disk2s1 DAVolumeName",
// "disappeared disk2".
class Recorder
{
public:
    using Setup = std::function<void(DASessionRef, Recorder *)>;

    // Returns only once the thread has registered its callbacks or failed to get a session, so a
    // test may change the machine right after construction. The setup function decides which
    // callbacks exist; without one, registerAll is used.
    explicit Recorder(Setup setup = registerAll)
    {
        // Started in the constructor's body, after the other members are initialised: m_thread is
        // declared first, and the thread uses the members declared after it. It also holds on to
        // this, so a recorder must stay where it was built.
        m_thread = std::thread([this, setup] {
            DASessionRef session = DASessionCreate(kCFAllocatorDefault);
            // m_started is set on failure too, or the constructor would wait forever. m_session
            // and m_loop stay null, which makes running() false and lets the destructor go
            // straight to the join.
            if (!session) {
                m_started = true;
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_session = session;
                m_loop = CFRunLoopGetCurrent();
                // The destructor uses the loop from another thread, so the recorder needs a
                // reference of its own.
                CFRetain(m_loop);
            }
            DASessionScheduleWithRunLoop(session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
            // Registration happens on the session's own thread before its loop runs; the events
            // for the disks already present are delivered once CFRunLoopRun is under way.
            setup(session, this);
            // Must come before CFRunLoopRun, which does not return until the destructor stops the
            // loop.
            m_started = true;
            CFRunLoopRun();
            // Undoes the scheduling with the same loop and mode before the session is released.
            DASessionUnscheduleFromRunLoop(session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
            CFRelease(session);
        });
        // The wait is short and happens once per recorder, so it yields in a loop and needs no
        // condition variable.
        while (!m_started)
            std::this_thread::yield();
    }
    // The order matters: stop the loop so the thread can finish, join it, and only then release
    // the descriptions. After the join no callback can run, so the map is read without the lock.
    ~Recorder()
    {
        if (m_loop) {
            CFRunLoopStop(m_loop);
            CFRelease(m_loop);
        }
        m_thread.join();
        for (auto &entry : m_descriptions) {
            // An entry may be null, because DADiskCopyDescription returns null for a disk it can
            // no longer describe.
            if (entry.second)
                CFRelease(entry.second);
        }
    }

    // Reads m_session without the lock. The thread writes it before it sets m_started, and the
    // constructor returns only after seeing that flag.
    bool running() const { return m_session != nullptr; }
    DASessionRef session() const { return m_session; }
    // Returns a copy and leaves the record as it is, so EXPECT_EVENTS can poll it until the list
    // matches and only then clear it with take().
    QStringList events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Events since the last call.
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reading and clearing under one lock means an event arriving at the same moment lands
        // either in this result or in the next one, never in neither.
        return std::exchange(m_events, {});
    }
    // The description of the latest event for a disk (owned by the recorder).
    CFDictionaryRef description(const QString &bsd) const
    {
        // The result is not retained for the caller. It stays valid until the next event for the
        // same disk replaces it or the recorder goes away, so tests fetch it anew after a change.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_descriptions.find(bsd);
        return it == m_descriptions.end() ? nullptr : it->second;
    }
    // The context is the recorder passed at registration; a static function is needed because
    // DiskArbitration takes plain function pointers.
    static void appeared(DADiskRef disk, void *context)
    {
        static_cast<Recorder *>(context)->record(QStringLiteral("appeared"), disk);
    }
    // A function of its own with a word of its own, so events from a second registration can be
    // told from the first, and so DAUnregisterCallback can name just this one.
    static void appearedAgain(DADiskRef disk, void *context)
    {
        static_cast<Recorder *>(context)->record(QStringLiteral("appeared-late"), disk);
    }
    static void disappeared(DADiskRef disk, void *context)
    {
        static_cast<Recorder *>(context)->record(QStringLiteral("disappeared"), disk);
    }
    static void changed(DADiskRef disk, CFArrayRef keys, void *context)
    {
        static_cast<Recorder *>(context)->record(QStringLiteral("changed"), disk, keyList(keys));
    }
    // A null match dictionary lets any disk through and a null watch list any key. The recorder is
    // the context for the three callbacks.
    static void registerAll(DASessionRef session, Recorder *r)
    {
        DARegisterDiskAppearedCallback(session, nullptr, appeared, r);
        DARegisterDiskDisappearedCallback(session, nullptr, disappeared, r);
        DARegisterDiskDescriptionChangedCallback(session, nullptr, nullptr, changed, r);
    }

private:
    // Shared by the four callbacks. The name and description are fetched before the lock is taken,
    // so a test polling events() is not held up by DiskArbitration.
    void record(const QString &what, DADiskRef disk, const QString &detail = QString())
    {
        const QString bsd = QString::fromUtf8(DADiskGetBSDName(disk));
        CFDictionaryRef description = DADiskCopyDescription(disk);
        std::lock_guard<std::mutex> lock(m_mutex);
        QString line = what + QLatin1Char(' ') + bsd;
        if (!detail.isEmpty())
            line += QLatin1Char(' ') + detail;
        // The line and the description are stored under one lock, so a test that has seen an event
        // also finds a description at least as new as that event.
        m_events << line;
        // The first event for a disk creates a null slot here. Later ones release the old
        // description before the new one, already owned through the Copy call, takes its place.
        auto &slot = m_descriptions[bsd];
        if (slot)
            CFRelease(slot);
        slot = description;
    }

    std::thread m_thread;
    // Atomic because the constructor polls it without the mutex.
    std::atomic<bool> m_started{false};
    // Guards the event list and the descriptions, which the callbacks write while the test reads.
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    // Borrowed from the thread, which releases the session after its loop ends. It can be used
    // from outside until the destructor stops that loop.
    DASessionRef m_session = nullptr;
    CFRunLoopRef m_loop = nullptr;
    QStringList m_events;
    // Keyed by BSD name; the recorder owns one reference per entry. Entries remain after a disk
    // disappears, so its last description can still be checked.
    std::map<QString, CFDictionaryRef> m_descriptions;
};

} // namespace

namespace {

// A missing key and an empty text both come out as an empty string, so tests that care about the
// difference also ask CFDictionaryContainsKey.
QString text(CFDictionaryRef description, CFStringRef key)
{
    return Platform::fromCFString(static_cast<CFStringRef>(CFDictionaryGetValue(description, key)));
}

// Casts without checking the type, so it is only for keys whose value is a CFBoolean.
bool flag(CFDictionaryRef description, CFStringRef key)
{
    return CFBooleanGetValue(static_cast<CFBooleanRef>(CFDictionaryGetValue(description, key)));
}

QString volumePath(CFDictionaryRef description)
{
    auto url = static_cast<CFURLRef>(CFDictionaryGetValue(description, kDADiskDescriptionVolumePathKey));
    return url ? Platform::fromCFURL(url).path(QUrl::FullyDecoded) : QStringLiteral("<none>");
}

// After the expected events have arrived, nothing further (a repeat) may follow.
#define EXPECT_EVENTS(recorder, ...)                                    \
    do {                                                                \
        const QStringList expected{__VA_ARGS__};                        \
        QTRY_COMPARE_WITH_TIMEOUT((recorder).events(), expected, 10000); \
        QTest::qWait(300);                                              \
        QCOMPARE((recorder).take(), expected);                          \
    } while (0)

} // namespace

// The tests that attach disks each build a simulated machine of their own, which is why the
// numbering starts at disk2 again in each.
class TestDASession : public QObject
{
    Q_OBJECT
private slots:
    // Goes from no machine at all, to a folder that is none, to a machine told to fail, to one
    // that works, so each refusal has a different cause.
    void sessionNeedsASimulatedMac()
    {
        qunsetenv(Platform::kSysrootVariable);
        QVERIFY(DASessionCreate(kCFAllocatorDefault) == nullptr);

        QTemporaryDir bare(QStringLiteral("/tmp/bm.XXXXXX"));
        qputenv(Platform::kSysrootVariable, QFile::encodeName(bare.path()));
        QVERIFY(DASessionCreate(kCFAllocatorDefault) == nullptr); // no machine state in it

        TestSysroot mac;
        QVERIFY2(mac.init() && mac.enter(), qPrintable(mac.error()));
        // Makes DASessionCreate fail although the machine exists, to reach the recorder's path for
        // a missing session.
        QCOMPARE(mac.macsim({QStringLiteral("fault"), QStringLiteral("DASessionCreate"), QStringLiteral("--exit"),
                             QStringLiteral("1")}).exitCode, 0);
        {
            // The inner scope ends the recorder, and with it the thread, before the fault is
            // cleared.
            Recorder failing;
            QVERIFY(!failing.running());
        }
        QCOMPARE(mac.macsim({QStringLiteral("fault"), QStringLiteral("DASessionCreate"), QStringLiteral("--clear")}).exitCode, 0);
        // The same call succeeds once the fault is gone, so the fault alone caused the failure
        // above.
        DASessionRef session = DASessionCreate(kCFAllocatorDefault);
        QVERIFY(session);
        QCOMPARE(CFGetTypeID(session), DASessionGetTypeID());
        CFRelease(session);
    }

    void callbacksFollowTheMachine()
    {
        TestSysroot mac;
        QVERIFY2(mac.init() && mac.enter(), qPrintable(mac.error()));
        // The two sticks are attached before the recorder exists, so they must be reported as
        // disks already present. The second has no file system but still has a partition.
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("USB")}),
                 QStringLiteral("disk2"));
        QCOMPARE(attachStick(mac, QStringLiteral("none")), QStringLiteral("disk3"));

        Recorder rec;
        QVERIFY(rec.running());
        // The disks present arrive once each, whole disks before their partitions.
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1", "appeared disk3", "appeared disk3s1");

        // This one arrives while the session is running, and only its own two entries may follow:
        // the earlier disks are not announced again.
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("My Disk")}),
                 QStringLiteral("disk4"));
        EXPECT_EVENTS(rec, "appeared disk4", "appeared disk4s1");

        // The volume is not mounted yet, so the name is the only key that changes.
        QCOMPARE(mac.macsim({QStringLiteral("rename"), QStringLiteral("disk4s1"), QStringLiteral("Backup")}).exitCode, 0);
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumeName");
        QCOMPARE(text(rec.description(QStringLiteral("disk4s1")), kDADiskDescriptionVolumeNameKey),
                 QStringLiteral("Backup"));

        // Mounted by another process (diskutil, Finder): the volume path appears and goes.
        QCOMPARE(mac.macsim({QStringLiteral("mount"), QStringLiteral("disk4s1")}).exitCode, 0);
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumePath");
        // The mount point follows the new name, so the rename reached the machine's state and not
        // just the event.
        QCOMPARE(volumePath(rec.description(QStringLiteral("disk4s1"))), QStringLiteral("/Volumes/Backup/"));
        QCOMPARE(mac.macsim({QStringLiteral("unmount"), QStringLiteral("disk4s1")}).exitCode, 0);
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumePath");
        // Mounting and unmounting give the same event text. Only the description shows which
        // happened: the path key is gone, not left empty.
        QVERIFY(!CFDictionaryContainsKey(rec.description(QStringLiteral("disk4s1")), kDADiskDescriptionVolumePathKey));

        // Mounted through mount(2) by the service itself.
        QCOMPARE(mac.macsim({QStringLiteral("kext"), QStringLiteral("register")}).exitCode, 0);
        // mount(2) does not create its mount point, so the folder has to exist first.
        QVERIFY(QDir().mkpath(mac.root() + QStringLiteral("/Volumes/USB")));
        // The argument block begins with a pointer to the device name. On a 64-bit build that
        // fills bytes 0 to 7, and byte 8 comes right after it.
        std::vector<unsigned char> args(100, 0);
        // The block stores the address and not the text, so device must stay alive until mac_mount
        // returns.
        const char *device = "/dev/disk2s1";
        std::memcpy(args.data(), &device, sizeof device);
        args[8] = 3;
        const QByteArray dir = QFile::encodeName(mac.root() + QStringLiteral("/Volumes/USB"));
        QCOMPARE(mac_mount("ntfs", dir.constData(), MNT_RDONLY, args.data()), 0);
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");
        // The mount call was given the host path below the machine's root, while the description
        // reports the path as the simulated Mac sees it, without that root.
        QCOMPARE(volumePath(rec.description(QStringLiteral("disk2s1"))), QStringLiteral("/Volumes/USB/"));
        QCOMPARE(mac_unmount(dir.constData(), 0), 0);
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");

        // A change that touches no disk is no event.
        QCOMPARE(mac.macsim({QStringLiteral("kext"), QStringLiteral("unregister")}).exitCode, 0);

        QCOMPARE(mac.macsim({QStringLiteral("detach"), QStringLiteral("disk4")}).exitCode, 0);
        // Departure runs in the opposite order to arrival: the partition goes before its whole
        // disk.
        EXPECT_EVENTS(rec, "disappeared disk4s1", "disappeared disk4");
        // The description of a departed disk is the last one it had.
        QCOMPARE(text(rec.description(QStringLiteral("disk4")), kDADiskDescriptionMediaBSDNameKey),
                 QStringLiteral("disk4"));
    }

    void eachAppearedCallbackGetsThePresentDisksOnce()
    {
        TestSysroot mac;
        QVERIFY2(mac.init() && mac.enter(), qPrintable(mac.error()));
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs")), QStringLiteral("disk2"));
        Recorder rec;
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1");

        // A callback registered later, from another thread, learns the same disks; the first
        // callback hears nothing again.
        DARegisterDiskAppearedCallback(rec.session(), nullptr, Recorder::appearedAgain, &rec);
        EXPECT_EVENTS(rec, "appeared-late disk2", "appeared-late disk2s1");
        // Function and context together name the registration to remove. Were it still there, the
        // next stick would add "appeared-late" lines to the expected list.
        DAUnregisterCallback(rec.session(), reinterpret_cast<void *>(Recorder::appearedAgain), &rec);

        QCOMPARE(attachStick(mac, QStringLiteral("ntfs")), QStringLiteral("disk3"));
        EXPECT_EVENTS(rec, "appeared disk3", "appeared disk3s1");
    }

    void descriptionKeys()
    {
        TestSysroot mac;
        QVERIFY2(mac.init() && mac.enter(), qPrintable(mac.error()));
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs"), {QStringLiteral("--serial"), QStringLiteral("S1")}),
                 QStringLiteral("disk2"));
        // With --internal and without a file system, this stick gives the opposite answers to the
        // first one in the checks below.
        QCOMPARE(attachStick(mac, QStringLiteral("none"), {QStringLiteral("--internal")}), QStringLiteral("disk3"));
        Recorder rec;
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1", "appeared disk3", "appeared disk3s1");

        // A whole disk: media keys only.
        CFDictionaryRef whole = rec.description(QStringLiteral("disk2"));
        QVERIFY(flag(whole, kDADiskDescriptionMediaWholeKey));
        QVERIFY(!flag(whole, kDADiskDescriptionMediaLeafKey));
        QVERIFY(!flag(whole, kDADiskDescriptionDeviceInternalKey));
        QVERIFY(flag(whole, kDADiskDescriptionMediaRemovableKey));
        QCOMPARE(text(whole, kDADiskDescriptionDeviceProtocolKey), QStringLiteral("USB"));
        // Kind, name and path describe a file system, and that sits on the partition, not on the
        // whole disk.
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumeKindKey));
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumeNameKey));
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumePathKey));

        // An NTFS volume without a label: the name key is there, and empty.
        CFDictionaryRef volume = rec.description(QStringLiteral("disk2s1"));
        QVERIFY(!flag(volume, kDADiskDescriptionMediaWholeKey));
        QVERIFY(flag(volume, kDADiskDescriptionMediaLeafKey));
        QCOMPARE(text(volume, kDADiskDescriptionMediaBSDNameKey), QStringLiteral("disk2s1"));
        QCOMPARE(text(volume, kDADiskDescriptionVolumeKindKey), QStringLiteral("ntfs"));
        // Asked separately because text() returns an empty string for a missing key as well.
        QVERIFY(CFDictionaryContainsKey(volume, kDADiskDescriptionVolumeNameKey));
        QCOMPARE(text(volume, kDADiskDescriptionVolumeNameKey), QString());
        QVERIFY(flag(volume, kDADiskDescriptionVolumeMountableKey));
        QVERIFY(!CFDictionaryContainsKey(volume, kDADiskDescriptionVolumePathKey));
        // Read as 64 bits, since media sizes can exceed what 32 bits hold.
        int64_t size = 0;
        QVERIFY(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(volume, kDADiskDescriptionMediaSizeKey)),
                                 kCFNumberSInt64Type, &size));
        QVERIFY(size > 0);

        // An internal partition without a file system: no volume keys at all.
        CFDictionaryRef blank = rec.description(QStringLiteral("disk3s1"));
        QVERIFY(flag(blank, kDADiskDescriptionDeviceInternalKey));
        // The mountable flag is false here, in contrast to the NTFS volume above.
        QVERIFY(!flag(blank, kDADiskDescriptionVolumeMountableKey));
        QVERIFY(!CFDictionaryContainsKey(blank, kDADiskDescriptionVolumeKindKey));
        QVERIFY(!CFDictionaryContainsKey(blank, kDADiskDescriptionVolumeNameKey));

        // A disk made from its name reads the current description; a departed one has none.
        DADiskRef byName = DADiskCreateFromBSDName(kCFAllocatorDefault, rec.session(), "/dev/disk2s1");
        QCOMPARE(QByteArray(DADiskGetBSDName(byName)), QByteArray("disk2s1"));
        CFDictionaryRef current = DADiskCopyDescription(byName);
        // Compares contents, as these are two separate copies. It has to happen before the detach,
        // because the disappeared event replaces the recorder's description and volume would then
        // point to a released one.
        QVERIFY(CFEqual(current, volume));
        CFRelease(current);
        QCOMPARE(mac.macsim({QStringLiteral("detach"), QStringLiteral("disk2")}).exitCode, 0);
        // The disk object outlives the disk: it still has to be released below, but it has nothing
        // left to describe.
        QVERIFY(DADiskCopyDescription(byName) == nullptr);
        CFRelease(byName);
    }

    void matchAndWatchNarrowTheCallbacks()
    {
        TestSysroot mac;
        QVERIFY2(mac.init() && mac.enter(), qPrintable(mac.error()));
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("USB")}),
                 QStringLiteral("disk2"));
        // Replaces registerAll, so this recorder hears only partitions appearing and mount paths
        // changing; departures are not registered at all.
        Recorder rec([](DASessionRef session, Recorder *r) {
            // The match dictionary asks for "whole" to be false, which lets disk2s1 through and
            // keeps disk2 out.
            const void *keys[] = {kDADiskDescriptionMediaWholeKey};
            const void *values[] = {kCFBooleanFalse};
            CFDictionaryRef partitions = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
            // With this list a change is reported only if it touches the volume path. A rename
            // alone stays silent.
            const void *watched[] = {kDADiskDescriptionVolumePathKey};
            CFArrayRef pathOnly = CFArrayCreate(nullptr, watched, 1, &kCFTypeArrayCallBacks);
            DARegisterDiskAppearedCallback(session, partitions, Recorder::appeared, r);
            DARegisterDiskDescriptionChangedCallback(session, nullptr, pathOnly, Recorder::changed, r);
            CFRelease(partitions); // the session keeps its own references
            CFRelease(pathOnly);
        });
        EXPECT_EVENTS(rec, "appeared disk2s1");
        QCOMPARE(mac.macsim({QStringLiteral("rename"), QStringLiteral("disk2s1"), QStringLiteral("Other")}).exitCode, 0);
        // There is no event to wait for, so the test gives a wrong one the same 300 ms that
        // EXPECT_EVENTS allows for a repeat.
        QTest::qWait(300);
        QCOMPARE(rec.take(), QStringList());
        QCOMPARE(mac.macsim({QStringLiteral("mount"), QStringLiteral("disk2s1")}).exitCode, 0);
        // The rename from before must not be reported late: the event names the path only.
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");
        QCOMPARE(attachStick(mac, QStringLiteral("ntfs")), QStringLiteral("disk3"));
        // The match also applies to disks attached later, so the whole disk disk3 is missing here.
        EXPECT_EVENTS(rec, "appeared disk3s1");
    }
};

QTEST_GUILESS_MAIN(TestDASession)
#include "tst_da_session.moc"
