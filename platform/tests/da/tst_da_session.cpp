// DiskArbitration sessions driven by the simulated machine: macsim attach, rename, mount,
// unmount and detach, and mounts through mount(2), turn into appeared / description-changed /
// disappeared callbacks on the session's run-loop thread.
#include <DiskArbitration/DiskArbitration.h>
#include <mac/mount.h>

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

// A simulated Mac set up with macsim in a fresh sysroot; disks are image-backed, so nothing is
// left to release on the host.
class Machine
{
public:
    Machine() : m_dir(QStringLiteral("/tmp/bm.XXXXXX"))
    {
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_dir.path()));
        m_ready = macsim({QStringLiteral("init")}).isEmpty() == false;
    }
    ~Machine() { qunsetenv(Platform::kSysrootVariable); }
    bool ready() const { return m_ready; }
    QString root() const { return m_dir.path(); }

    // Runs macsim and returns its standard output, trimmed; empty on failure.
    QString macsim(const QStringList &args) const
    {
        QProcess p;
        p.start(QStringLiteral(BM_MACSIM), args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            qWarning() << "macsim" << args << "failed:" << p.readAllStandardError();
            return QString();
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return out.isEmpty() ? QStringLiteral("ok") : out;
    }
    // Attaches an image-backed stick and returns its whole disk's BSD name.
    QString attach(const QString &fs, const QStringList &extra = {})
    {
        const QString image = root() + QStringLiteral("/disk%1.img").arg(++m_images);
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(32 * 1024 * 1024))
            return QString();
        f.close();
        return macsim(QStringList{QStringLiteral("attach"), QStringLiteral("--image"), image, QStringLiteral("--fs"), fs,
                                  QStringLiteral("--backing"), QStringLiteral("image")}
                      + extra);
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
    int m_images = 0;
};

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

    explicit Recorder(Setup setup = registerAll)
    {
        m_thread = std::thread([this, setup] {
            DASessionRef session = DASessionCreate(kCFAllocatorDefault);
            if (!session) {
                m_started = true;
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_session = session;
                m_loop = CFRunLoopGetCurrent();
                CFRetain(m_loop);
            }
            DASessionScheduleWithRunLoop(session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
            setup(session, this);
            m_started = true;
            CFRunLoopRun();
            DASessionUnscheduleFromRunLoop(session, CFRunLoopGetCurrent(), kCFRunLoopCommonModes);
            CFRelease(session);
        });
        while (!m_started)
            std::this_thread::yield();
    }
    ~Recorder()
    {
        if (m_loop) {
            CFRunLoopStop(m_loop);
            CFRelease(m_loop);
        }
        m_thread.join();
        for (auto &entry : m_descriptions) {
            if (entry.second)
                CFRelease(entry.second);
        }
    }

    bool running() const { return m_session != nullptr; }
    DASessionRef session() const { return m_session; }
    QStringList events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Events since the last call.
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_events, {});
    }
    // The description of the latest event for a disk (owned by the recorder).
    CFDictionaryRef description(const QString &bsd) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_descriptions.find(bsd);
        return it == m_descriptions.end() ? nullptr : it->second;
    }
    static void appeared(DADiskRef disk, void *context)
    {
        static_cast<Recorder *>(context)->record(QStringLiteral("appeared"), disk);
    }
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
    static void registerAll(DASessionRef session, Recorder *r)
    {
        DARegisterDiskAppearedCallback(session, nullptr, appeared, r);
        DARegisterDiskDisappearedCallback(session, nullptr, disappeared, r);
        DARegisterDiskDescriptionChangedCallback(session, nullptr, nullptr, changed, r);
    }

private:
    void record(const QString &what, DADiskRef disk, const QString &detail = QString())
    {
        const QString bsd = QString::fromUtf8(DADiskGetBSDName(disk));
        CFDictionaryRef description = DADiskCopyDescription(disk);
        std::lock_guard<std::mutex> lock(m_mutex);
        QString line = what + QLatin1Char(' ') + bsd;
        if (!detail.isEmpty())
            line += QLatin1Char(' ') + detail;
        m_events << line;
        auto &slot = m_descriptions[bsd];
        if (slot)
            CFRelease(slot);
        slot = description;
    }

    std::thread m_thread;
    std::atomic<bool> m_started{false};
    mutable std::mutex m_mutex;
    DASessionRef m_session = nullptr;
    CFRunLoopRef m_loop = nullptr;
    QStringList m_events;
    std::map<QString, CFDictionaryRef> m_descriptions;
};

} // namespace

namespace {

QString text(CFDictionaryRef description, CFStringRef key)
{
    return Platform::fromCFString(static_cast<CFStringRef>(CFDictionaryGetValue(description, key)));
}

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

class TestDASession : public QObject
{
    Q_OBJECT
private slots:
    void sessionNeedsASimulatedMac()
    {
        qunsetenv(Platform::kSysrootVariable);
        QVERIFY(DASessionCreate(kCFAllocatorDefault) == nullptr);

        QTemporaryDir bare(QStringLiteral("/tmp/bm.XXXXXX"));
        qputenv(Platform::kSysrootVariable, QFile::encodeName(bare.path()));
        QVERIFY(DASessionCreate(kCFAllocatorDefault) == nullptr); // no machine state in it

        Machine mac;
        QVERIFY(mac.ready());
        QVERIFY(!mac.macsim({QStringLiteral("fault"), QStringLiteral("DASessionCreate"), QStringLiteral("--exit"),
                             QStringLiteral("1")})
                     .isEmpty());
        {
            Recorder failing;
            QVERIFY(!failing.running());
        }
        QVERIFY(!mac.macsim({QStringLiteral("fault"), QStringLiteral("DASessionCreate"), QStringLiteral("--clear")})
                     .isEmpty());
        DASessionRef session = DASessionCreate(kCFAllocatorDefault);
        QVERIFY(session);
        QCOMPARE(CFGetTypeID(session), DASessionGetTypeID());
        CFRelease(session);
    }

    void callbacksFollowTheMachine()
    {
        Machine mac;
        QVERIFY(mac.ready());
        QCOMPARE(mac.attach(QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("USB")}),
                 QStringLiteral("disk2"));
        QCOMPARE(mac.attach(QStringLiteral("none")), QStringLiteral("disk3"));

        Recorder rec;
        QVERIFY(rec.running());
        // The disks present arrive once each, whole disks before their partitions.
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1", "appeared disk3", "appeared disk3s1");

        QCOMPARE(mac.attach(QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("My Disk")}),
                 QStringLiteral("disk4"));
        EXPECT_EVENTS(rec, "appeared disk4", "appeared disk4s1");

        QVERIFY(!mac.macsim({QStringLiteral("rename"), QStringLiteral("disk4s1"), QStringLiteral("Backup")}).isEmpty());
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumeName");
        QCOMPARE(text(rec.description(QStringLiteral("disk4s1")), kDADiskDescriptionVolumeNameKey),
                 QStringLiteral("Backup"));

        // Mounted by another process (diskutil, Finder): the volume path appears and goes.
        QVERIFY(!mac.macsim({QStringLiteral("mount"), QStringLiteral("disk4s1")}).isEmpty());
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumePath");
        QCOMPARE(volumePath(rec.description(QStringLiteral("disk4s1"))), QStringLiteral("/Volumes/Backup/"));
        QVERIFY(!mac.macsim({QStringLiteral("unmount"), QStringLiteral("disk4s1")}).isEmpty());
        EXPECT_EVENTS(rec, "changed disk4s1 DAVolumePath");
        QVERIFY(!CFDictionaryContainsKey(rec.description(QStringLiteral("disk4s1")), kDADiskDescriptionVolumePathKey));

        // Mounted through mount(2) by the service itself.
        QVERIFY(!mac.macsim({QStringLiteral("kext"), QStringLiteral("register")}).isEmpty());
        QVERIFY(QDir().mkpath(mac.root() + QStringLiteral("/Volumes/USB")));
        std::vector<unsigned char> args(100, 0);
        const char *device = "/dev/disk2s1";
        std::memcpy(args.data(), &device, sizeof device);
        args[8] = 3;
        const QByteArray dir = QFile::encodeName(mac.root() + QStringLiteral("/Volumes/USB"));
        QCOMPARE(mac_mount("ntfs", dir.constData(), MNT_RDONLY, args.data()), 0);
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");
        QCOMPARE(volumePath(rec.description(QStringLiteral("disk2s1"))), QStringLiteral("/Volumes/USB/"));
        QCOMPARE(mac_unmount(dir.constData(), 0), 0);
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");

        // A change that touches no disk is no event.
        QVERIFY(!mac.macsim({QStringLiteral("kext"), QStringLiteral("unregister")}).isEmpty());

        QVERIFY(!mac.macsim({QStringLiteral("detach"), QStringLiteral("disk4")}).isEmpty());
        EXPECT_EVENTS(rec, "disappeared disk4s1", "disappeared disk4");
        // The description of a departed disk is the last one it had.
        QCOMPARE(text(rec.description(QStringLiteral("disk4")), kDADiskDescriptionMediaBSDNameKey),
                 QStringLiteral("disk4"));
    }

    void eachAppearedCallbackGetsThePresentDisksOnce()
    {
        Machine mac;
        QVERIFY(mac.ready());
        QCOMPARE(mac.attach(QStringLiteral("ntfs")), QStringLiteral("disk2"));
        Recorder rec;
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1");

        // A callback registered later, from another thread, learns the same disks; the first
        // callback hears nothing again.
        DARegisterDiskAppearedCallback(rec.session(), nullptr, Recorder::appearedAgain, &rec);
        EXPECT_EVENTS(rec, "appeared-late disk2", "appeared-late disk2s1");
        DAUnregisterCallback(rec.session(), reinterpret_cast<void *>(Recorder::appearedAgain), &rec);

        QCOMPARE(mac.attach(QStringLiteral("ntfs")), QStringLiteral("disk3"));
        EXPECT_EVENTS(rec, "appeared disk3", "appeared disk3s1");
    }

    void descriptionKeys()
    {
        Machine mac;
        QVERIFY(mac.ready());
        QCOMPARE(mac.attach(QStringLiteral("ntfs"), {QStringLiteral("--serial"), QStringLiteral("S1")}),
                 QStringLiteral("disk2"));
        QCOMPARE(mac.attach(QStringLiteral("none"), {QStringLiteral("--internal")}), QStringLiteral("disk3"));
        Recorder rec;
        EXPECT_EVENTS(rec, "appeared disk2", "appeared disk2s1", "appeared disk3", "appeared disk3s1");

        // A whole disk: media keys only.
        CFDictionaryRef whole = rec.description(QStringLiteral("disk2"));
        QVERIFY(flag(whole, kDADiskDescriptionMediaWholeKey));
        QVERIFY(!flag(whole, kDADiskDescriptionMediaLeafKey));
        QVERIFY(!flag(whole, kDADiskDescriptionDeviceInternalKey));
        QVERIFY(flag(whole, kDADiskDescriptionMediaRemovableKey));
        QCOMPARE(text(whole, kDADiskDescriptionDeviceProtocolKey), QStringLiteral("USB"));
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumeKindKey));
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumeNameKey));
        QVERIFY(!CFDictionaryContainsKey(whole, kDADiskDescriptionVolumePathKey));

        // An NTFS volume without a label: the name key is there, and empty.
        CFDictionaryRef volume = rec.description(QStringLiteral("disk2s1"));
        QVERIFY(!flag(volume, kDADiskDescriptionMediaWholeKey));
        QVERIFY(flag(volume, kDADiskDescriptionMediaLeafKey));
        QCOMPARE(text(volume, kDADiskDescriptionMediaBSDNameKey), QStringLiteral("disk2s1"));
        QCOMPARE(text(volume, kDADiskDescriptionVolumeKindKey), QStringLiteral("ntfs"));
        QVERIFY(CFDictionaryContainsKey(volume, kDADiskDescriptionVolumeNameKey));
        QCOMPARE(text(volume, kDADiskDescriptionVolumeNameKey), QString());
        QVERIFY(flag(volume, kDADiskDescriptionVolumeMountableKey));
        QVERIFY(!CFDictionaryContainsKey(volume, kDADiskDescriptionVolumePathKey));
        int64_t size = 0;
        QVERIFY(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(volume, kDADiskDescriptionMediaSizeKey)),
                                 kCFNumberSInt64Type, &size));
        QVERIFY(size > 0);

        // An internal partition without a file system: no volume keys at all.
        CFDictionaryRef blank = rec.description(QStringLiteral("disk3s1"));
        QVERIFY(flag(blank, kDADiskDescriptionDeviceInternalKey));
        QVERIFY(!flag(blank, kDADiskDescriptionVolumeMountableKey));
        QVERIFY(!CFDictionaryContainsKey(blank, kDADiskDescriptionVolumeKindKey));
        QVERIFY(!CFDictionaryContainsKey(blank, kDADiskDescriptionVolumeNameKey));

        // A disk made from its name reads the current description; a departed one has none.
        DADiskRef byName = DADiskCreateFromBSDName(kCFAllocatorDefault, rec.session(), "/dev/disk2s1");
        QCOMPARE(QByteArray(DADiskGetBSDName(byName)), QByteArray("disk2s1"));
        CFDictionaryRef current = DADiskCopyDescription(byName);
        QVERIFY(CFEqual(current, volume));
        CFRelease(current);
        QVERIFY(!mac.macsim({QStringLiteral("detach"), QStringLiteral("disk2")}).isEmpty());
        QVERIFY(DADiskCopyDescription(byName) == nullptr);
        CFRelease(byName);
    }

    void matchAndWatchNarrowTheCallbacks()
    {
        Machine mac;
        QVERIFY(mac.ready());
        QCOMPARE(mac.attach(QStringLiteral("ntfs"), {QStringLiteral("--name"), QStringLiteral("USB")}),
                 QStringLiteral("disk2"));
        Recorder rec([](DASessionRef session, Recorder *r) {
            const void *keys[] = {kDADiskDescriptionMediaWholeKey};
            const void *values[] = {kCFBooleanFalse};
            CFDictionaryRef partitions = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
            const void *watched[] = {kDADiskDescriptionVolumePathKey};
            CFArrayRef pathOnly = CFArrayCreate(nullptr, watched, 1, &kCFTypeArrayCallBacks);
            DARegisterDiskAppearedCallback(session, partitions, Recorder::appeared, r);
            DARegisterDiskDescriptionChangedCallback(session, nullptr, pathOnly, Recorder::changed, r);
            CFRelease(partitions); // the session keeps its own references
            CFRelease(pathOnly);
        });
        EXPECT_EVENTS(rec, "appeared disk2s1");
        QVERIFY(!mac.macsim({QStringLiteral("rename"), QStringLiteral("disk2s1"), QStringLiteral("Other")}).isEmpty());
        QTest::qWait(300);
        QCOMPARE(rec.take(), QStringList());
        QVERIFY(!mac.macsim({QStringLiteral("mount"), QStringLiteral("disk2s1")}).isEmpty());
        EXPECT_EVENTS(rec, "changed disk2s1 DAVolumePath");
        QCOMPARE(mac.attach(QStringLiteral("ntfs")), QStringLiteral("disk3"));
        EXPECT_EVENTS(rec, "appeared disk3s1");
    }
};

QTEST_GUILESS_MAIN(TestDASession)
#include "tst_da_session.moc"
