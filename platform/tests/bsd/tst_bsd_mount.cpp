// getvfsbyname, mount(2), unmount(2) and statfs(2) of the simulated Mac against its machine state.
#include <mac/mount.h>

#include "TestSysroot.h"
#include "sim/SimState.h"

#include <QtTest>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The NTFS kernel extension's 100-byte argument record.
std::vector<unsigned char> ntfsArgs(const char *device, uint32_t flags = 0x22, uint16_t kind = 3)
{
    // Starting from zeros matters: the bytes not set below must stay zero, as the mount test
    // compares the whole tail of the record.
    std::vector<unsigned char> record(100, 0);
    // This stores the pointer, not the characters, in bytes 0 to 7. The caller must keep the
    // string alive until the mount call is over; a null device leaves eight zero bytes.
    std::memcpy(record.data(), &device, sizeof device);
    std::memcpy(record.data() + 8, &kind, sizeof kind);
    std::memcpy(record.data() + 16, &flags, sizeof flags);
    const uint32_t uid = 501, gid = 20;
    std::memcpy(record.data() + 20, &uid, sizeof uid);
    std::memcpy(record.data() + 24, &gid, sizeof gid);
    return record;
}

} // namespace

// Each test builds its own TestSysroot and enters it before making calls, so no test relies on
// what another one mounted. Effects are read back from the machine state, not just from return
// values.
class TestBsdMount : public QObject
{
    Q_OBJECT
private slots:
    void getvfsbynameFollowsTheKernelExtension()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        struct vfsconf conf;
        errno = 0;
        QCOMPARE(getvfsbyname("ntfs", &conf), -1);
        QCOMPARE(errno, ENOENT);

        mac.setNtfsRegistered(true);
        // The filler makes sure that the name and the zero count checked below were written by the
        // call.
        std::memset(&conf, 0x55, sizeof conf);
        QCOMPARE(getvfsbyname("ntfs", &conf), 0);
        QCOMPARE(QByteArray(conf.vfc_name), QByteArray("ntfs"));
        QCOMPARE(conf.vfc_refcount, 0);
        QCOMPARE(getvfsbyname("msdos", &conf), 0);
        QCOMPARE(getvfsbyname("NTFS", &conf), -1);
        QCOMPARE(getvfsbyname("", &conf), -1);

        // Registration is looked up on each call, so a lookup that worked before fails once the
        // extension is gone.
        mac.setNtfsRegistered(false);
        QCOMPARE(getvfsbyname("ntfs", &conf), -1);
        QCOMPARE(errno, ENOENT);
    }

    void mountRecordsTheMountAndUnmountForgetsIt()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        mac.addStick(4, QStringLiteral("USB"));
        mac.setNtfsRegistered(true);
        // Leaves exactly 1000000000 bytes free, which is deliberately not a multiple of the
        // 4096-byte block.
        mac.setDisk(QStringLiteral("disk4s1"), [](Sim::Disk &d) { d.usedBytes = 64022208512 - 1000000000;  });
        QVERIFY(QDir().mkpath(mac.path(QStringLiteral("/Volumes/USB"))));
        // Named variable because the record built below points into its bytes.
        const QByteArray device = QFile::encodeName(mac.path(QStringLiteral("/dev/disk4s1")));
        const QByteArray dir = QFile::encodeName(mac.path(QStringLiteral("/Volumes/USB")));
        auto args = ntfsArgs(device.constData());

        QCOMPARE(mac_mount("ntfs", dir.constData(), MNT_RDONLY, args.data()), 0);

        const Sim::State s = mac.machine().load();
        QCOMPARE(s.mounts.size(), 1);
        const Sim::MountRecord &m = s.mounts.first();
        // The call was given host paths, but the state holds them in macOS form, without the
        // sysroot prefix.
        QCOMPARE(m.mountPoint, QStringLiteral("/Volumes/USB"));
        QCOMPARE(m.device, QStringLiteral("/dev/disk4s1"));
        QCOMPARE(m.fsType, QStringLiteral("ntfs"));
        QCOMPARE(m.flags, qint64(MNT_RDONLY));
        // 100 bytes make 200 hex digits. The first 16 digits are the device pointer, which differs
        // from run to run, so comparison starts after them. Numbers are little-endian: 501 is
        // 0x1f5 and appears as f5010000.
        QCOMPARE(m.argsHex.size(), 200);
        // Everything after the device pointer: kind 3, flags 0x22, uid 501, gid 20, zeros.
        QCOMPARE(m.argsHex.mid(16, 40), QStringLiteral("030000000000000022000000f501000014000000"));
        // The remaining 144 digits are bytes 28 to 99, which ntfsArgs left at zero.
        QCOMPARE(m.argsHex.mid(56), QString(144, QLatin1Char('0')));
        const Sim::Disk *disk = s.disk(QStringLiteral("disk4s1"));
        // A mount shows in two places, the mount list and the disk's own entry, and they must
        // agree.
        QCOMPARE(disk->mountPoint, QStringLiteral("/Volumes/USB"));
        QVERIFY(disk->readOnly);
        struct vfsconf conf;
        QCOMPARE(getvfsbyname("ntfs", &conf), 0);
        // The reference count follows live mounts: 0 in the test above, 1 after this mount.
        QCOMPARE(conf.vfc_refcount, 1);

        // Volume space comes from the state, for the mount point and for paths inside it.
        for (const QByteArray &path : {dir, QByteArray("/Volumes/USB"), dir + "/folder/file"}) {
            // This test never creates folder/file, so the volume is found by comparing paths, not
            // by looking up the file.
            struct mac_statfs st;
            QCOMPARE(mac_statfs(path.constData(), &st), 0);
            QCOMPARE(st.f_bsize, 4096u);
            QCOMPARE(st.f_blocks * st.f_bsize, 64022208512ull);
            // Free space is rounded down to whole blocks: 1000000000 / 4096 gives 244140, and
            // 244140 * 4096 = 999997440.
            QCOMPARE(st.f_bfree * st.f_bsize, 999997440ull);
            QCOMPARE(QByteArray(st.f_mntonname), QByteArray("/Volumes/USB"));
            QCOMPARE(QByteArray(st.f_mntfromname), QByteArray("/dev/disk4s1"));
            QCOMPARE(QByteArray(st.f_fstypename), QByteArray("ntfs"));
            QVERIFY(st.f_flags & MNT_RDONLY);
        }
        struct mac_statfs st;
        // "/Volumes/USB2" begins with the text of the mount point but is not inside it, so
        // matching must stop at a path separator.
        QCOMPARE(mac_statfs("/Volumes/USB2", &st), -1);
        QCOMPARE(errno, ENOENT);

        QCOMPARE(mac_unmount(dir.constData(), 0), 0);
        QVERIFY(mac.machine().mounts().isEmpty());
        QVERIFY(!mac.machine().disk(QStringLiteral("disk4s1"))->mounted());
        QCOMPARE(mac_unmount(dir.constData(), 0), -1);
        QCOMPARE(errno, EINVAL);
        // The directory still exists, but with no mount covering it there is no volume to report.
        QCOMPARE(mac_statfs(dir.constData(), &st), -1);
        QVERIFY(QFileInfo(mac.path(QStringLiteral("/Volumes/USB"))).isDir()); // the directory is the caller's
    }

    void mountAcceptsTheDeviceInEitherForm()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        mac.addStick(4, QStringLiteral("USB"));
        mac.setNtfsRegistered(true);
        QVERIFY(QDir().mkpath(mac.path(QStringLiteral("/Volumes/USB"))));
        const QByteArray dir = QFile::encodeName(mac.path(QStringLiteral("/Volumes/USB")));
        // Here the device is in macOS form while the directory is a host path; the two may be
        // mixed.
        auto args = ntfsArgs("/dev/disk4s1");
        QCOMPARE(mac_mount("ntfs", dir.constData(), 0, args.data()), 0);
        // Without MNT_RDONLY the disk stays writable, the counterpart of the read-only mount
        // above.
        QVERIFY(!mac.machine().disk(QStringLiteral("disk4s1"))->readOnly);
        QCOMPARE(mac_unmount("/Volumes/USB", 0), 0); // macOS form as well
    }

    void mountFailuresChangeNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("dir");     // macOS form; "host:" prefix for a host path
        QTest::addColumn<QString>("device");  // macOS form
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("expectedErrno");
        const QString usb = QStringLiteral("/Volumes/USB");
        const QString dev = QStringLiteral("/dev/disk4s1");
        QTest::newRow("extension not loaded") << "ntfs" << usb << dev << 0 << 3 << "unregistered" << ENODEV;
        // msdos is a type that getvfsbyname knows, so the error differs from that of the unknown
        // zfs in the next row.
        QTest::newRow("other type") << "msdos" << usb << dev << 0 << 3 << "" << ENOTSUP;
        QTest::newRow("unknown type") << "zfs" << usb << dev << 0 << 3 << "" << ENODEV;
        QTest::newRow("no directory") << "ntfs" << "/Volumes/Gone" << dev << 0 << 3 << "" << ENOENT;
        QTest::newRow("directory is a file") << "ntfs" << "/Volumes/file" << dev << 0 << 3 << "" << ENOTDIR;
        QTest::newRow("directory on the host") << "ntfs" << "host:/tmp" << dev << 0 << 3 << "" << EPERM;
        // A kind of -1 is never seen by the call; it tells the test to pass a null record.
        QTest::newRow("no record") << "ntfs" << usb << dev << 0 << -1 << "" << EFAULT;
        // An empty device becomes a null pointer inside an otherwise valid record.
        QTest::newRow("no device") << "ntfs" << usb << "" << 0 << 3 << "" << EFAULT;
        QTest::newRow("wrong kind") << "ntfs" << usb << dev << 0 << 2 << "" << EINVAL;
        QTest::newRow("unknown device") << "ntfs" << usb << "/dev/disk9s1" << 0 << 3 << "" << ENXIO;
        // disk5s1 is the msdos stick that the test adds next to the NTFS one.
        QTest::newRow("not ntfs") << "ntfs" << usb << "/dev/disk5s1" << 0 << 3 << "" << EINVAL;
        QTest::newRow("whole disk") << "ntfs" << usb << "/dev/disk4" << 0 << 3 << "" << EINVAL;
        // The two busy cases differ: here the volume is already mounted elsewhere, in the next row
        // another volume occupies the wanted directory.
        QTest::newRow("already mounted") << "ntfs" << usb << dev << 0 << 3 << "mounted" << EBUSY;
        QTest::newRow("mount point taken") << "ntfs" << usb << dev << 0 << 3 << "taken" << EBUSY;
        QTest::newRow("read-only media") << "ntfs" << usb << dev << 0 << 3 << "locked" << EROFS;
        QTest::newRow("injected errno") << "ntfs" << usb << dev << 0 << 3 << "fault" << EIO;
    }
    void mountFailuresChangeNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, dir);
        QFETCH(QString, device);
        QFETCH(int, flags);
        QFETCH(int, kind);
        QFETCH(QString, setup);
        QFETCH(int, expectedErrno);

        TestSysroot mac;

        QVERIFY(mac.enter());
        mac.addStick(4, QStringLiteral("USB"));
        mac.addStick(5, QStringLiteral("FAT"), QStringLiteral("msdos"), QStringLiteral("BB22"));
        // Every row but one needs the extension registered, otherwise ENODEV would hide the error
        // it is after.
        mac.setNtfsRegistered(setup != QLatin1String("unregistered"));
        QVERIFY(QDir().mkpath(mac.path(QStringLiteral("/Volumes/USB"))));
        // Gives the ENOTDIR row a path that exists but is not a directory.
        QFile file(mac.path(QStringLiteral("/Volumes/file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the disk entry is edited and no mount record is added, so the check for an empty
        // mount list holds for this row too.
        if (setup == QLatin1String("mounted"))
            mac.setDisk(QStringLiteral("disk4s1"), [](Sim::Disk &d) { d.mountPoint = QStringLiteral("/Volumes/Other"); });
        if (setup == QLatin1String("taken"))
            mac.setDisk(QStringLiteral("disk5s1"), [](Sim::Disk &d) { d.mountPoint = QStringLiteral("/Volumes/USB"); });
        if (setup == QLatin1String("locked"))
            mac.setDisk(QStringLiteral("disk4s1"), [](Sim::Disk &d) { d.writable = false; });
        if (setup == QLatin1String("fault")) {
            Sim::Fault fault;
            // For a system call the fault's exit code is what comes back as errno.
            fault.exitCode = EIO;
            mac.machine().setFault(QStringLiteral("mount(2)"), fault);
        }
        // "host:/tmp" becomes plain "/tmp", outside the sysroot; other values are mapped into it.
        const QByteArray hostDir = QFile::encodeName(
            dir.startsWith(QLatin1String("host:")) ? dir.mid(5) : mac.path(dir));
        // Must outlive the mount call, since the record stores a pointer to these bytes; a
        // temporary would be gone after the next statement.
        const QByteArray deviceBytes = device.toUtf8();
        auto args = ntfsArgs(device.isEmpty() ? nullptr : deviceBytes.constData(), 0, uint16_t(kind));
        // Taken after the setup edits, so any difference at the end comes from the failed mount
        // alone.
        const auto disksBefore = QJsonDocument(mac.machine().loadJson().value(QStringLiteral("disks")).toArray()).toJson();

        errno = 0;
        QCOMPARE(mac_mount(type.toUtf8().constData(), hostDir.constData(), flags, kind < 0 ? nullptr : args.data()), -1);
        QCOMPARE(errno, expectedErrno);
        QVERIFY(mac.machine().mounts().isEmpty());
        QCOMPARE(QJsonDocument(mac.machine().loadJson().value(QStringLiteral("disks")).toArray()).toJson(), disksBefore);
    }

    void unmountFault()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        Sim::Fault fault;
        fault.exitCode = EBUSY;
        mac.machine().setFault(QStringLiteral("unmount(2)"), fault);
        // Nothing is mounted here, which would normally give EINVAL as in the second unmount
        // above. Getting EBUSY shows that the fault is applied before the mount is looked up.
        QCOMPARE(mac_unmount("/Volumes/USB", 0), -1);
        QCOMPARE(errno, EBUSY);
    }
};

QTEST_GUILESS_MAIN(TestBsdMount)
#include "tst_bsd_mount.moc"
