/*
 * Runs the mount command and the service's mount call against a simulated Mac, then compares what
 * that machine lists as mounted with the expected mount. Command tests go through runCfg, which
 * builds the argument vector and hands back the result, errno and the captured error text. Each
 * test enters its own TestSysroot and adds a stick as disk 4 before mounting; the ntfs type is
 * registered first too, except where the kextload fallback is the subject. Successful mounts are
 * read back with onlyMount, and the argument record is taken apart by byte offset.
 */
#include "NtfsMount.h"
#include "StderrCapture.h"
#include "TestSysroot.h"
#include "ntfsservice.h"
#include "sim/SimState.h"

#include <mac/mount.h>

#include <QtTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Outcome of one ntfs_cfg call. The value of errno is kept here because later calls in the test
// may overwrite it.
struct CfgRun
{
    int result = 0;
    int error = 0;
    QString err;
};

// Runs ntfs_cfg on "BrindlemoorNTFS.d ARGS...".
CfgRun runCfg(const QStringList &args, int mountFlags, bool spotlight = false, bool saveAccessTime = false,
              bool force = false)
{
    // Owns the bytes that argv points to, so it must outlive the call and must not change once the
    // pointers are taken. The first entry is the program name, which option parsing skips.
    QList<QByteArray> storage{"BrindlemoorNTFS.d"};
    for (const QString &a : args)
        storage << a.toUtf8();
    QVector<char *> argv;
    // The loop variable is a non-const reference so that data() yields writable pointers into
    // storage itself. With a copy the pointers would dangle after each turn.
    for (QByteArray &bytes : storage)
        argv << bytes.data();
    // An argument vector ends with a null pointer that is not counted, hence size() - 1 in the
    // call. For two operands argv holds four entries and the count passed is 3.
    argv << nullptr;
    StderrCapture capture;
    // Successful calls need not reset errno, so clearing it keeps a value left by the setup out of
    // run.error.
    errno = 0;
    CfgRun run;
    run.result = ntfs_cfg(argv.size() - 1, argv.data(), mountFlags, spotlight, saveAccessTime, force);
    // Read straight after the call: taking the captured text below does work of its own that could
    // change errno.
    run.error = errno;
    run.err = QString::fromUtf8(capture.take());
    return run;
}

// Reads a T in host byte order at a byte offset. Copying avoids a misaligned access through a cast
// pointer. The caller must make sure that offset + sizeof(T) lies within the record, as nothing is
// checked here.
template <typename T>
T field(const QByteArray &record, int offset)
{
    T value;
    memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// Writes an executable shell script and creates its parent directories. QVERIFY returns from this
// helper only: a failure is recorded for the running test, but the caller goes on.
void writeScript(const QString &path, const QByteArray &body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing flushes the text to disk and ends the write access, which would keep the system from
    // executing the file.
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                | QFile::ReadGroup | QFile::ExeOther | QFile::ReadOther));
}

} // namespace

// Mounting through the kernel extension on a simulated Mac: the mount command, its argument
// record, the kextload fallback, and mount points.
class MountNtfsTest : public QObject
{
    Q_OBJECT

    static Sim::MountRecord onlyMount(const TestSysroot &mac)
    {
        // With no mount or with several, an empty record is returned, so the caller's comparison
        // of the mount point fails instead of reading a wrong or absent entry.
        const QList<Sim::MountRecord> mounts = mac.machine().mounts();
        return mounts.size() == 1 ? mounts.first() : Sim::MountRecord();
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all test functions of the class, so none of them has to
        // check for root itself.
        if (geteuid() != 0)
            QSKIP("mount(2) takes root");
    }

    void commandLineErrors_data()
    {
        // DEV, DIR, FILE and MISSING are placeholders. The sysroot's path is not known until the
        // test function has created it, so the real paths are put in there.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mountFlags");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("error");

        QTest::newRow("unknown option") << QStringList{"-x", "DEV", "DIR"} << 0 << "Parameter error!" << EINVAL;
        QTest::newRow("help") << QStringList{"-h", "DEV", "DIR"} << 0 << "Parameter error!" << EINVAL;
        QTest::newRow("one operand") << QStringList{"-o", "rw", "DEV"} << 0 << "Parameter error!" << EINVAL;
        QTest::newRow("three operands") << QStringList{"DEV", "DIR", "DIR"} << 0 << "Parameter error!" << EINVAL;
        // Options have to come before the operands; a -s behind them is refused, not applied.
        QTest::newRow("option after the operands") << QStringList{"DEV", "DIR", "-s"} << 0 << "Parameter error!"
                                                    << EINVAL;
        QTest::newRow("unknown user") << QStringList{"-u", "no-such-user-x", "DEV", "DIR"} << 0
                                      << "unknown user id: no-such-user-x" << EINVAL;
        QTest::newRow("unknown group") << QStringList{"-g", "no-such-group-x", "DEV", "DIR"} << 0
                                       << "unknown group id: no-such-group-x" << EINVAL;
        // 4294967295 is 2^32 - 1, the same bits as a 32-bit user id of -1, which chown takes as
        // "leave unchanged". The empty message matches any error text, so this row checks only the
        // result and errno.
        QTest::newRow("user -1") << QStringList{"-u", "4294967295", "DEV", "DIR"} << 0 << "" << EINVAL;
        // About 10^20, which does not fit in 64 bits either; the number must be refused and not
        // cut down to some other user's id.
        QTest::newRow("user beyond 32 bits") << QStringList{"-u", "99999999999999999999", "DEV", "DIR"} << 0 << ""
                                             << EINVAL;
        QTest::newRow("group -1") << QStringList{"-g", "4294967295", "DEV", "DIR"} << 0 << "" << EINVAL;
        // A read-only request with words the table does not know is not mounted read-write.
        QTest::newRow("unknown mount option, read-only")
            << QStringList{"-o", "ro,bogus", "DEV", "DIR"} << 1 << "-o bogus: option not supported" << EINVAL;
        QTest::newRow("unknown mount option") << QStringList{"-o", "bogus", "DEV", "DIR"} << 0 << "bogus" << EINVAL;
        QTest::newRow("missing directory") << QStringList{"DEV", "MISSING"} << 0 << ": not a path" << ENOENT;
        QTest::newRow("directory is a file") << QStringList{"DEV", "FILE"} << 0 << "FILE: not a directory"
                                             << ENOTDIR;
    }

    void commandLineErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mountFlags);
        QFETCH(QString, message);
        QFETCH(int, error);

        TestSysroot mac;

        QVERIFY(mac.enter());
        mac.addStick(4, QStringLiteral("USB"));
        // With the type registered and a matching stick present, the command line is the only
        // thing left that can make the mount fail.
        mac.setNtfsRegistered(true);
        const QString dir = mac.path(QStringLiteral("/Volumes/USB"));
        const QString file = mac.path(QStringLiteral("/Volumes/file"));
        QVERIFY(QDir().mkpath(dir));
        QFile(file).open(QIODevice::WriteOnly);
        // Changes the test's own copy of the row. The replacement works on substrings and minds
        // the case, so options such as -o or ro pass through untouched.
        for (QString &a : args) {
            a.replace(QLatin1String("DEV"), QLatin1String("/dev/disk4s1"));
            a.replace(QLatin1String("MISSING"), mac.path(QStringLiteral("/Volumes/missing")));
            a.replace(QLatin1String("FILE"), file);
            a.replace(QLatin1String("DIR"), dir);
        }
        message.replace(QLatin1String("FILE"), file);

        const CfgRun run = runCfg(args, mountFlags);
        QCOMPARE(run.result, -1);
        QCOMPARE(run.error, error);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused command line must not have mounted anything on the way to its error.
        QVERIFY(mac.machine().mounts().isEmpty());
    }

    void argumentRecord_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("mountFlags");
        QTest::addColumn<bool>("spotlight");
        QTest::addColumn<bool>("saveAccessTime");
        QTest::addColumn<bool>("force");
        // The record's flag word adds up from the switches: -s gives 0x01, access times 0x10,
        // spotlight and force together 0x22. With everything on that is 0x01 + 0x10 + 0x22 = 0x33.
        QTest::addColumn<uint>("recordFlags");
        QTest::addColumn<int>("mntFlags");
        QTest::addColumn<uint>("uid");
        QTest::addColumn<uint>("gid");

        // The mount directory belongs to 123:456.
        QTest::newRow("read-write") << QStringList{"-o", "rw,auto"} << 0 << false << false << false << 0x0u << 0
                                    << 123u << 456u;
        // Read-only travels in the mount flags alone; the record's flag word stays 0.
        QTest::newRow("read-only") << QStringList{"-o", "ro,auto"} << 1 << false << false << false << 0x0u
                                   << MNT_RDONLY << 123u << 456u;
        QTest::newRow("spotlight and force") << QStringList{"-o", "rw,auto"} << 0 << true << false << true << 0x22u
                                             << 0 << 123u << 456u;
        QTest::newRow("spotlight, force and -s") << QStringList{"-s", "-o", "rw,auto"} << 0 << true << false << true
                                                 << 0x23u << 0 << 123u << 456u;
        QTest::newRow("access times") << QStringList() << 0 << false << true << false << 0x10u << 0 << 123u << 456u;
        QTest::newRow("everything") << QStringList{"-s"} << 0 << true << true << true << 0x33u << 0 << 123u << 456u;
        // The option string overrides the caller's flags: 1 is MNT_RDONLY on entry, and rw takes
        // it away again.
        QTest::newRow("rw clears read-only") << QStringList{"-o", "rw"} << 1 << false << false << false << 0x0u << 0
                                             << 123u << 456u;
        QTest::newRow("rdonly sets it") << QStringList{"-o", "rdonly,auto"} << 0 << false << false << false << 0x0u
                                        << MNT_RDONLY << 123u << 456u;
        QTest::newRow("numeric owner") << QStringList{"-u", "1000", "-g", "2000"} << 0 << false << false << false
                                       << 0x0u << 0 << 1000u << 2000u;
        // Owner and group are settled separately: root resolves to 0, while the group that was not
        // given comes from the directory, 456.
        QTest::newRow("owner by name, group from the directory") << QStringList{"-u", "root"} << 0 << false << false
                                                                 << false << 0x0u << 0 << 0u << 456u;
    }

    void argumentRecord()
    {
        QFETCH(QStringList, options);
        QFETCH(int, mountFlags);
        QFETCH(bool, spotlight);
        QFETCH(bool, saveAccessTime);
        QFETCH(bool, force);
        QFETCH(uint, recordFlags);
        QFETCH(int, mntFlags);
        QFETCH(uint, uid);
        QFETCH(uint, gid);

        TestSysroot mac;

        QVERIFY(mac.enter());
        mac.addStick(4, QStringLiteral("USB"));
        mac.setNtfsRegistered(true);
        const QString dir = mac.path(QStringLiteral("/Volumes/USB"));
        QVERIFY(QDir().mkpath(dir));
        // Two different ids, neither of them root's, so that swapped fields or a fallback to 0
        // would show up in the record.
        QCOMPARE(chown(QFile::encodeName(dir).constData(), 123, 456), 0);

        const CfgRun run = runCfg(options + QStringList{"/dev/disk4s1", dir}, mountFlags, spotlight, saveAccessTime,
                                  force);
        QVERIFY2(run.result == 0, qPrintable(run.err + strerror(run.error)));
        const Sim::MountRecord mount = onlyMount(mac);
        // The simulated machine reports paths as the Mac would see them, without the sysroot's
        // prefix that dir carries.
        QCOMPARE(mount.mountPoint, QStringLiteral("/Volumes/USB"));
        QCOMPARE(mount.device, QStringLiteral("/dev/disk4s1"));
        QCOMPARE(mount.fsType, QStringLiteral("ntfs"));
        QCOMPARE(mount.flags, mntFlags);
        const QByteArray record = QByteArray::fromHex(mount.argsHex.toLatin1());
        // Layout checked below: 2 bytes at 8, 6 reserved at 10, three 4-byte fields at 16, 20 and
        // 24, and 72 reserved from 28, which ends at 100. The first 8 bytes are not compared.
        QCOMPARE(record.size(), 100);
        QCOMPARE(field<quint16>(record, 8), quint16(3));
        QCOMPARE(field<quint32>(record, 16), recordFlags);
        QCOMPARE(field<quint32>(record, 20), uid);
        QCOMPARE(field<quint32>(record, 24), gid);
        // Every reserved byte is zero.
        QCOMPARE(record.mid(10, 6), QByteArray(6, '\0'));
        QCOMPARE(record.mid(28), QByteArray(72, '\0'));
    }

    void kextloadFallback_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no kextload at all
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");

        // The fake loader notes its arguments for the check below, then registers the file system
        // in the simulated machine. Through exec, that program's exit status becomes the loader's
        // own.
        QTest::newRow("loads the extension")
            << QByteArray("echo \"$*\" > \"$BRINDLEMOOR_SYSROOT/kextload.args\"\nexec " BM_MACSIM_BIN
                          " kext register")
            << 0 << QString();
        // The loader's exit status is worded as if it were an errno value, so status 1 is reported
        // with the text of strerror(1).
        QTest::newRow("fails") << QByteArray("exit 1") << -1
                               << QStringLiteral("/sbin/kextload command failed: %1\n").arg(strerror(1));
        // The shell sends the signal to itself, so the loader ends by signal 11 and has no exit
        // status to report.
        QTest::newRow("killed") << QByteArray("kill -SEGV $$") << -1
                                << QStringLiteral("/sbin/kextload command aborted by signal 11.\n");
        // A loader that never ends does not hold the mount (and the service) forever.
        QTest::newRow("hangs") << QByteArray("exec sleep 600") << -1
                               << QStringLiteral("/sbin/kextload command timed out after %1 ms.\n").arg(kKextloadTimeoutMs);
        // Success of the loader is not taken on trust: the file system type must be there
        // afterwards. No message is expected, and the empty string matches any output.
        QTest::newRow("exits 0 but loads nothing") << QByteArray("exit 0") << -1 << QString();
        QTest::newRow("missing") << QByteArray() << -1
                                 << QStringLiteral("Execv /sbin/kextload failed: No such file or directory\n");
    }

    void kextloadFallback()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, result);
        QFETCH(QString, message);

        TestSysroot mac;

        QVERIFY(mac.enter());
        // Unlike the other tests, this one does not register the ntfs type, which is what sends
        // ntfs_cfg to the loader.
        mac.addStick(4, QStringLiteral("USB"));
        if (!script.isEmpty())
            writeScript(mac.path(QStringLiteral("/sbin/kextload")), script);
        const QString dir = mac.path(QStringLiteral("/Volumes/USB"));
        QVERIFY(QDir().mkpath(dir));

        const CfgRun run = runCfg({"-o", "rw,auto", "/dev/disk4s1", dir}, 0);
        QCOMPARE(run.result, result);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (result == 0) {
            QCOMPARE(onlyMount(mac).mountPoint, QStringLiteral("/Volumes/USB"));
            QFile args(mac.path(QStringLiteral("/kextload.args")));
            QVERIFY(args.open(QIODevice::ReadOnly));
            // The loader gets the extension's path as its one argument; trimmed() removes the line
            // end that echo adds.
            QCOMPARE(args.readAll().trimmed(), QByteArray("/usr/local/BrindlemoorNTFS/ntfs.kext"));
        } else {
            // The lookup that failed last tells why: no "ntfs" file-system type.
            QCOMPARE(run.error, ENOENT);
            QVERIFY(mac.machine().mounts().isEmpty());
        }
    }

    void mountPointOfTheVolume_data()
    {
        QTest::addColumn<QString>("volumeName");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("mountPoint");

        // These rows cover the choice of name together with the real directories on disk; the
        // naming rules themselves are tested in tst_mountpoint.cpp.
        QTest::newRow("fresh") << "USB" << QStringList() << "/Volumes/USB";
        QTest::newRow("no name, Untitled taken") << "" << QStringList{"Untitled", "Untitled 1"}
                                                 << "/Volumes/Untitled 2";
        QTest::newRow("name of a directory in use") << "USB" << QStringList{"USB"} << "/Volumes/USB 1";
        // Each slash becomes a colon, so the label stays one directory name below /Volumes and
        // cannot lead out of it.
        QTest::newRow("climbing label") << "../../etc" << QStringList() << "/Volumes/..:..:etc";
    }

    void mountPointOfTheVolume()
    {
        QFETCH(QString, volumeName);
        QFETCH(QStringList, present);
        QFETCH(QString, mountPoint);

        TestSysroot mac;

        QVERIFY(mac.enter());
        mac.addStick(4, volumeName);
        mac.setNtfsRegistered(true);
        // Someone else's directories, each holding a file that must survive.
        for (const QString &name : present) {
            QVERIFY(QDir().mkpath(mac.path("/Volumes/" + name)));
            QFile(mac.path("/Volumes/" + name + "/keep")).open(QIODevice::WriteOnly);
        }
        ntfsservice service;
        // The 1 asks for a read-only mount, which the flags check below expects to find as
        // MNT_RDONLY.
        QVERIFY(service.mountNtfs(QStringLiteral("/dev/disk4s1"), volumeName, 1, false, false, false));
        const Sim::MountRecord mount = onlyMount(mac);
        QCOMPARE(mount.mountPoint, mountPoint);
        QCOMPARE(mount.flags, MNT_RDONLY);
        // The service has to create the directory itself, since none of the rows prepares the one
        // it expects.
        QVERIFY(QFileInfo(mac.path(mountPoint)).isDir());
        for (const QString &name : present)
            QVERIFY(QFile::exists(mac.path("/Volumes/" + name + "/keep")));
        QVERIFY(!QFile::exists(mac.path("/etc")));
    }

    void failedMountLeavesNothingBehind()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        // The stick is formatted as msdos while the ntfs type is registered, so the attempt gets
        // as far as the mount and is turned down there.
        mac.addStick(4, QStringLiteral("USB"), QStringLiteral("msdos"));
        mac.setNtfsRegistered(true);
        // The plain name is taken, so the service needs a directory of its own, such as "USB 1".
        // Exactly "USB" in the listing below proves that this one was removed again and the older
        // one left alone.
        QVERIFY(QDir().mkpath(mac.path("/Volumes/USB")));
        QFile(mac.path("/Volumes/USB/keep")).open(QIODevice::WriteOnly);

        ntfsservice service;
        errno = 0;
        QVERIFY(!service.mountNtfs(QStringLiteral("/dev/disk4s1"), QStringLiteral("USB"), 0, false, false, false));
        // The kernel extension's answer for a volume that is not NTFS, kept through the cleanup.
        QCOMPARE(errno, EINVAL);
        QVERIFY(mac.machine().mounts().isEmpty());
        QCOMPARE(QDir(mac.path("/Volumes")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"USB"});
        QVERIFY(QFile::exists(mac.path("/Volumes/USB/keep")));
    }
};

QTEST_GUILESS_MAIN(MountNtfsTest)
#include "tst_mountntfs.moc"
