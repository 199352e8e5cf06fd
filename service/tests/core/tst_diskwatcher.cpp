/*
 * Feeds DiskWatcher hand-made disk descriptions and counts the signals it emits. A Desc becomes a
 * Core Foundation dictionary in make(), plug and change hand that to the watcher, and QSignalSpy
 * objects record the outcome. arrivalsAndDepartures and mountsAndPaths each keep one watcher
 * throughout, so their steps build on one another and the spy counts add up; moving a step changes
 * the numbers expected after it. acceptRule instead starts afresh for every table row.
 */
#include "DiskWatcher.h"
#include "platform/CFQt.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A disk description as DiskArbitration hands it over; absent values leave their key out.
struct Desc
{
    QString bsdName;
    QString volumeName;
    QString volumeKind;
    QString volumePath; // macOS directory path of a mounted volume
    // 0 stores false and 1 stores true under the key.
    int internal = -1;  // -1: no internal key

    // Returns a dictionary that the caller owns and has to release. A null QString, which {}
    // gives, leaves the key out; an empty but non-null one would be stored as empty text.
    CFDictionaryRef make() const
    {
        CFMutableDictionaryRef dict =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        const auto setText = [dict](CFStringRef key, const QString &text) {
            if (text.isNull())
                return;
            CFStringRef value = Platform::toCFString(text);
            CFDictionarySetValue(dict, key, value);
            // The dictionary retains its values through the type callbacks, so the reference made
            // here is given back at once.
            CFRelease(value);
        };
        setText(kDADiskDescriptionMediaBSDNameKey, bsdName);
        setText(kDADiskDescriptionVolumeNameKey, volumeName);
        setText(kDADiskDescriptionVolumeKindKey, volumeKind);
        if (!volumePath.isNull()) {
            CFStringRef text = Platform::toCFString(volumePath);
            // The path goes in as a file URL, not as text; the last argument marks it as a
            // directory.
            CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, true);
            CFDictionarySetValue(dict, kDADiskDescriptionVolumePathKey, url);
            CFRelease(url);
            CFRelease(text);
        }
        if (internal >= 0)
            CFDictionarySetValue(dict, kDADiskDescriptionDeviceInternalKey, internal ? kCFBooleanTrue : kCFBooleanFalse);
        return dict;
    }
};

} // namespace

// Lets a Desc travel through the test table, from addColumn to QFETCH. The macro has to stand at
// global scope.
Q_DECLARE_METATYPE(Desc)

// The disk watcher's accept rule and bookkeeping, fed with descriptions built as DiskArbitration
// builds them; the run loop side is covered by the service's end-to-end tests.
class DiskWatcherTest : public QObject
{
    Q_OBJECT

    static void plug(DiskWatcher &watcher, const Desc &desc, bool appeared)
    {
        CFDictionaryRef dict = desc.make();
        watcher.processDiskPlug(dict, appeared);
        CFRelease(dict);
    }

    static void change(DiskWatcher &watcher, const Desc &desc)
    {
        CFDictionaryRef dict = desc.make();
        watcher.processDescriptionChange(dict);
        CFRelease(dict);
    }

private slots:
    // Each Desc lists BSD name, volume name, volume kind, volume path and the internal value, in
    // that order.
    void acceptRule_data()
    {
        QTest::addColumn<Desc>("desc");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("external NTFS partition") << Desc{"disk4s1", "USB", "ntfs", {}, 0} << true;
        // Neither a name nor a kind is present. The next two rows show that either one is enough
        // for an external partition.
        QTest::newRow("whole external disk") << Desc{"disk4", {}, {}, {}, 0} << false;
        QTest::newRow("external, kind only") << Desc{"disk4s1", {}, "msdos", {}, 0} << true;
        QTest::newRow("external, name only") << Desc{"disk4s1", "Stick", {}, {}, 0} << true;
        // A description that does not say whether the device is internal is accepted here just as
        // an external one is.
        QTest::newRow("external, no internal key") << Desc{"disk4s1", "Stick", "ntfs", {}, -1} << true;
        QTest::newRow("external, no BSD name") << Desc{{}, "Stick", "ntfs", {}, 0} << false;
        // From here to "VMs" the rows differ from the accepted "USB" row in the volume name alone,
        // so the name is what turns them away.
        QTest::newRow("My Data") << Desc{"disk4s1", "My Data", "ntfs", {}, 0} << false;
        QTest::newRow("Refill") << Desc{"disk4s1", "Refill", "ntfs", {}, 0} << false;
        QTest::newRow("VMs") << Desc{"disk4s1", "VMs", "ntfs", {}, 0} << false;
        QTest::newRow("Install macOS") << Desc{"disk4s1", "Install macOS", "hfs", {}, 0} << false;
        QTest::newRow("Base System") << Desc{"disk4s1", "Base System", "hfs", {}, 0} << false;
        QTest::newRow("internal Data volume")
            << Desc{"disk1s2", "Data", "apfs", "/System/Volumes/Data", 1} << false;
        // A name other than "Data" under the same parent directory, so the refusal does not hang
        // on that one name.
        QTest::newRow("internal under /System/Volumes")
            << Desc{"disk1s6", "Backups", "apfs", "/System/Volumes/Backups", 1} << false;
        // Being internal is no ground for refusal in itself: a mount at "/" passes, and so does
        // the next row, which has a name but no path.
        QTest::newRow("internal boot volume") << Desc{"disk1s1", "Macintosh HD", "apfs", "/", 1} << true;
        QTest::newRow("internal unmounted partition") << Desc{"disk0s3", "BOOTCAMP", "ntfs", {}, 1} << true;
        // The kind alone does not carry an internal disk, although it does carry the external
        // "msdos" row.
        QTest::newRow("internal, neither name nor path") << Desc{"disk0s4", {}, "ntfs", {}, 1} << false;
    }

    void acceptRule()
    {
        QFETCH(Desc, desc);
        QFETCH(bool, accepted);
        // A new watcher for each row, since several rows share the BSD name disk4s1 and a
        // remembered disk would not be announced again.
        DiskWatcher watcher;
        // The spy has to exist before the disk is plugged, as it records only signals emitted
        // after its construction.
        QSignalSpy added(&watcher, &DiskWatcher::diskAdded);
        plug(watcher, desc, true);
        QCOMPARE(added.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(added.at(0).at(0).toString(), desc.bsdName);
    }

    void arrivalsAndDepartures()
    {
        DiskWatcher watcher;
        QSignalSpy added(&watcher, &DiskWatcher::diskAdded);
        QSignalSpy removed(&watcher, &DiskWatcher::diskRemoved);
        const Desc stick{"disk4s1", "USB", "ntfs", {}, 0};

        plug(watcher, stick, true);
        // The same BSD name arriving again is already known, so the count stays at 1.
        plug(watcher, stick, true);
        QCOMPARE(added.count(), 1);

        // This disk never arrived, so its departure must not be signalled.
        plug(watcher, Desc{"disk9s1", "Other", "ntfs", {}, 0}, false);
        QCOMPARE(removed.count(), 0);

        // The departing description no longer passes the accept rule (its volume is gone), yet
        // the disk is forgotten, so the BSD name is new when it comes back.
        plug(watcher, Desc{"disk4s1", {}, {}, {}, 0}, false);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("disk4s1"));
        // Announced a second time, which shows that the departure above cleared the entry.
        plug(watcher, stick, true);
        QCOMPARE(added.count(), 2);

        // A rejected disk is never added, so its departure says nothing either.
        plug(watcher, Desc{"disk4", {}, {}, {}, 0}, true);
        plug(watcher, Desc{"disk4", {}, {}, {}, 0}, false);
        QCOMPARE(added.count(), 2);
        QCOMPARE(removed.count(), 1);
    }

    void mountsAndPaths()
    {
        DiskWatcher watcher;
        QSignalSpy mounted(&watcher, &DiskWatcher::diskMounted);
        QSignalSpy unmounted(&watcher, &DiskWatcher::diskUnmounted);
        QSignalSpy moved(&watcher, &DiskWatcher::diskPathChanged);
        // Arrives without a path, so the first path below counts as a mount and not as a move.
        plug(watcher, Desc{"disk4s1", "My USB", "ntfs", {}, 0}, true);

        change(watcher, Desc{"disk4s1", "My USB", "ntfs", "/Volumes/My USB", 0});
        QCOMPARE(mounted.count(), 1);
        QCOMPARE(mounted.at(0).at(0).toString(), QStringLiteral("disk4s1"));
        QCOMPARE(moved.count(), 0);

        // Losing the path is what signals the unmount; the disk itself stays known.
        change(watcher, Desc{"disk4s1", "My USB", "ntfs", {}, 0});
        QCOMPARE(unmounted.count(), 1);

        // The old path outlives the unmount. Mounting at another directory therefore reports the
        // move from the old to the new path and the mount as well, which brings `mounted` to 2.
        change(watcher, Desc{"disk4s1", "My USB", "ntfs", "/Volumes/My USB 1", 0});
        QCOMPARE(moved.count(), 1);
        // Paths are reported with a slash at the end, although the description has none.
        QCOMPARE(moved.at(0).at(0).toString(), QStringLiteral("/Volumes/My USB/"));
        QCOMPARE(moved.at(0).at(1).toString(), QStringLiteral("/Volumes/My USB 1/"));
        QCOMPARE(mounted.count(), 2);

        // A rename that keeps the mount directory: the same path twice, mounted again.
        change(watcher, Desc{"disk4s1", "Renamed", "ntfs", "/Volumes/My USB 1", 0});
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.at(1).at(0), moved.at(1).at(1));
        QCOMPARE(mounted.count(), 3);

        // A disk the accept rule turned away is still followed once it has a path.
        change(watcher, Desc{"disk1s2", "Data", "apfs", "/System/Volumes/Data", 1});
        // The count goes from 3 to 4 although this disk was never plugged in. Losing its path in
        // the next step is then reported too.
        QCOMPARE(mounted.count(), 4);
        change(watcher, Desc{"disk1s2", "Data", "apfs", {}, 1});
        QCOMPARE(unmounted.count(), 2);

        // Unknown disks losing a path, and descriptions without a BSD name, say nothing.
        change(watcher, Desc{"disk7s1", "X", "ntfs", {}, 0});
        change(watcher, Desc{{}, "X", "ntfs", "/Volumes/X", 0});
        QCOMPARE(unmounted.count(), 2);
        QCOMPARE(mounted.count(), 4);
    }

    void descriptionReaders()
    {
        // The readers are static and accept a null description, for which they return an empty
        // string.
        QCOMPARE(DiskWatcher::getBSDNameFromDesc(nullptr), QString());
        QCOMPARE(DiskWatcher::getPathFromDesc(nullptr), QString());
        CFDictionaryRef boot = Desc{"disk1s1", "Macintosh HD", "apfs", "/", 1}.make();
        // The root path stays a single slash; no second one is added.
        QCOMPARE(DiskWatcher::getPathFromDesc(boot), QStringLiteral("/"));
        CFRelease(boot);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DiskWatcherTest)
#include "tst_diskwatcher.moc"
