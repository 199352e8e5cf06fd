// fresh_ntfs refusals: every bad command line or unusable device gets its exact message on
// standard error, exit status 1, nothing on standard output, and the device keeps every byte.

#include "LoopDisk.h"
#include "Tools.h"
#include "Unprivileged.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Besides being the expected output, this text tells refusals() which rows may carry an extra
// getopt line.
const char kUsage[] = "fresh_ntfs - NTFS formatter for NTFS volumes.\n"
                      "\n"
                      "usage: fresh_ntfs [-v <volume_name>] <device>\n";

// 4 MiB, well above the 1 MiB minimum, so rows using it are not refused for their size.
constexpr qint64 kDeviceBytes = 4 << 20;

// How the test prepares the target before running the formatter.
enum class Target { LoopDevice, RegularFile, HeldExclusive, HeldLocked, Mounted };

// Keeps a device busy the way another program would, for as long as the object lives.
class DeviceHolder
{
public:
    // Undoes whichever hold was taken. MNT_DETACH takes the mount out of the directory tree at
    // once, even if something still uses it, so cleanup does not fail with a busy error.
    ~DeviceHolder()
    {
        if (!m_mountPoint.isEmpty())
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool holdExclusive(const QString &device)
    {
        // O_EXCL without O_CREAT has a special meaning for block devices on Linux: it claims the
        // device, and another exclusive open then fails with EBUSY.
        m_fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_EXCL | O_CLOEXEC);
        return m_fd >= 0;
    }
    bool holdLock(const QString &device)
    {
        // Opened for writing because a POSIX write lock needs a writable descriptor.
        m_fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_CLOEXEC);
        // Zeroed start and length fields, counted from SEEK_SET, make the lock cover the whole
        // device.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK fails at once instead of waiting. The lock belongs to this process and a child
        // does not inherit it, so the formatter started later meets it as a foreign lock.
        return m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &lock) == 0;
    }
    bool mountExt2(const QString &device, const QString &mountPoint, QString *error)
    {
        // The device needs a real filesystem before the kernel will mount it; this overwrites part
        // of the random data already there.
        const RunResult mk = runTool(QStringLiteral("mke2fs"), {QStringLiteral("-q"), device});
        if (!mk.finished || mk.exitCode != 0) {
            *error = mk.describe();
            return false;
        }
        // Read-only: a writable mount has the kernel rewrite its superblock whenever anything
        // syncs (another test's sync() included), which would change the bytes this test compares.
        if (::mount(QFile::encodeName(device).constData(),
                    QFile::encodeName(mountPoint).constData(), "ext2", MS_RDONLY, nullptr) != 0) {
            *error = QStringLiteral("mount: ") + QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        // Recorded only once the mount has succeeded, since a non-empty path is what makes the
        // destructor unmount. The sync then pushes out what mke2fs left in the cache, before the
        // caller takes its hash.
        m_mountPoint = mountPoint;
        ::sync();
        return true;
    }

private:
    int m_fd = -1;
    QString m_mountPoint;
};

} // namespace

class TestFreshNtfsCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void missingDevice();
    void tooLarge();
    void withoutRoot();
    void characterDevice();
};

void TestFreshNtfsCli::initTestCase()
{
    // A failure here makes Qt Test skip the other test functions, so a missing program is reported
    // once, with its path.
    QVERIFY2(QFile::exists(freshNtfsPath()), qPrintable(freshNtfsPath()));
}

void TestFreshNtfsCli::refusals_data()
{
    QTest::addColumn<QStringList>("args"); // DEV stands for the target's path
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<QString>("expected"); // DEV as above

    // The enum travels through the data table as an int, which needs no metatype registration;
    // refusals() casts it back.
    const int loop = int(Target::LoopDevice);
    const QString usage = QString::fromLatin1(kUsage);
    const QString notBlock =
        QStringLiteral("DEV is not a block device.\nRefusing to make a filesystem here!\n");
    // Shared by the exclusively held and the mounted rows, which expect the same error.
    const QString busy = QStringLiteral("Could not open DEV: Device or resource busy\n");

    QTest::newRow("no operand") << QStringList() << loop << 512 << kDeviceBytes << usage;
    QTest::newRow("two operands") << QStringList{"DEV", "DEV"} << loop << 512 << kDeviceBytes
                                  << usage;
    QTest::newRow("unknown option") << QStringList{"-x", "DEV"} << loop << 512 << kDeviceBytes
                                    << usage;
    // The option comes last, so no word is left to serve as its argument.
    QTest::newRow("-v without its argument") << QStringList{"DEV", "-v"} << loop << 512
                                             << kDeviceBytes << usage;
    QTest::newRow("regular file") << QStringList{"DEV"} << int(Target::RegularFile) << 512
                                  << kDeviceBytes << notBlock;
    // 2048 sectors leave 2047 after the backup boot sector: 1023 KiB.
    QTest::newRow("1 MiB of 512-byte sectors")
        << QStringList{"DEV"} << loop << 512 << qint64(2048 * 512)
        << QStringLiteral("Device is too small (1023kiB).  Minimum NTFS volume size is 1MiB.\n");
    // The sector set aside is 4 KiB here: 256 sectors leave 255, and 255 * 4 is 1020 KiB.
    QTest::newRow("1 MiB of 4096-byte sectors")
        << QStringList{"-m", "DEV"} << loop << 4096 << qint64(256 * 4096)
        << QStringLiteral("Device is too small (1020kiB).  Minimum NTFS volume size is 1MiB.\n");
    QTest::newRow("label of 129 units")
        << QStringList{"-v", QString(129, QLatin1Char('L')), "DEV"} << loop << 512 << kDeviceBytes
        << QStringLiteral("Couldn't create $Volume: File name too long\n");
    // 127 units plus a surrogate pair: 128 characters but 129 UTF-16 code units.
    QTest::newRow("label of 129 units with a pair")
        << QStringList{"-v", QString(127, QLatin1Char('L')) + QString::fromUtf8("\xF0\x9D\x84\x9E"),
                       "DEV"}
        << loop << 512 << kDeviceBytes
        << QStringLiteral("Couldn't create $Volume: File name too long\n");
    QTest::newRow("held open exclusively") << QStringList{"DEV"} << int(Target::HeldExclusive)
                                           << 512 << kDeviceBytes << busy;
    QTest::newRow("mounted") << QStringList{"DEV"} << int(Target::Mounted) << 512 << kDeviceBytes
                             << busy;
    // Two lines are expected: the failed lock is reported first, then the open that fails because
    // of it.
    QTest::newRow("write-locked by another process")
        << QStringList{"DEV"} << int(Target::HeldLocked) << 512 << kDeviceBytes
        << QStringLiteral("Failed to write lock 'DEV': Resource temporarily unavailable\n"
                          "Could not open DEV: Resource temporarily unavailable\n");
}

// Runs one row in a fixed order: create the target, fill it, apply the hold, hash it, run the
// formatter, then compare messages and hash. The hash must follow the hold because mke2fs changes
// the device.
void TestFreshNtfsCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, target);
    QFETCH(int, sectorSize);
    QFETCH(qint64, deviceBytes);
    QFETCH(QString, expected);

    LoopDisk disk;
    // Serves two kinds of row: it holds the regular image file, or acts as the mount point for the
    // ext2 volume.
    QTemporaryDir fileDir(LoopDisk::scratchBase() + QStringLiteral("/file.XXXXXX"));
    QString path;
    if (Target(target) == Target::RegularFile) {
        path = fileDir.filePath(QStringLiteral("image"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(deviceBytes));
    } else {
        // Asked only on this branch, so the regular-file row still runs where loop devices are
        // unavailable.
        const QString reason = LoopDisk::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        LoopDisk::Options opts;
        opts.size = deviceBytes;
        opts.sectorSize = sectorSize;
        QString error;
        QVERIFY2(disk.create(opts, &error), qPrintable(error));
        path = disk.device();
    }
    // Old contents that a stray write would change.
    QVERIFY(DiskBytes::fillRandom(path, deviceBytes, 7));

    // Declared after the disk and the directory, so it is destroyed before them: the mount and
    // descriptor are gone when the device and mount point are removed.
    DeviceHolder holder;
    QString error;
    switch (Target(target)) {
    case Target::HeldExclusive:
        QVERIFY(holder.holdExclusive(path));
        break;
    case Target::Mounted:
        QVERIFY2(holder.mountExt2(path, fileDir.path(), &error), qPrintable(error));
        break;
    default:
        break;
    }
    const QByteArray before = DiskBytes::sha256(path);
    // An empty hash means the device could not be read. Without this check two failed reads would
    // compare as equal.
    QVERIFY(!before.isEmpty());
    // Last: closing any descriptor of the device in this process drops a POSIX lock again.
    if (Target(target) == Target::HeldLocked)
        QVERIFY(holder.holdLock(path));

    args.replaceInStrings(QStringLiteral("DEV"), path);
    const RunResult r = runTool(freshNtfsPath(), args);
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QString err = r.err;
    expected.replace(QStringLiteral("DEV"), path);
    // The usage text has no DEV in capitals, so the replacement above leaves it unchanged and this
    // comparison still recognises it.
    if (expected == QLatin1String(kUsage)) {
        // getopt may name the bad option on a line of its own before the usage text.
        err.remove(QRegularExpression(QStringLiteral(
            "^[^\\n]*: (invalid option|option requires an argument) -- '?.'?\\n")));
    }
    QCOMPARE(err, expected);
    // Reading the device here may drop the POSIX lock, which no longer matters because the
    // formatter has finished.
    QCOMPARE(DiskBytes::sha256(path), before);
}

void TestFreshNtfsCli::missingDevice()
{
    QTemporaryDir dir(LoopDisk::scratchBase() + QStringLiteral("/missing.XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("no-such-disk"));
    const RunResult r = runTool(freshNtfsPath(), {path});
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err,
             QStringLiteral("Failed to access '%1': No such file or directory\n"
                            "The device doesn't exist; did you specify it correctly?\n")
                 .arg(path));
    // The refusal must not have created a plain file under the mistyped name.
    QVERIFY(!QFile::exists(path));
}

// Needs no loop device, so it has no skip. The message is the one a regular file gets.
void TestFreshNtfsCli::characterDevice()
{
    const RunResult r = runTool(freshNtfsPath(), {QStringLiteral("/dev/zero")});
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err,
             QStringLiteral("/dev/zero is not a block device.\nRefusing to make a filesystem here!\n"));
}

void TestFreshNtfsCli::tooLarge()
{
    // Only 64 MiB of memory is asked for, although the image is nominally 256 TiB, because it
    // stays sparse.
    const QString reason = LoopDisk::memoryUnavailableReason(64 << 20);
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // 2^32 clusters of 64 KiB once the backup boot sector is set aside: one cluster too many.
    // The sparse image lives on tmpfs, where a file may be that large.
    LoopDisk disk;
    LoopDisk::Options opts;
    // Taking away one 512-byte sector leaves 2^48 bytes, which is 2^32 clusters of 2^16 bytes.
    opts.size = (qint64(1) << 48) + 512;
    opts.inMemory = true;
    QString error;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));
    const RunResult r = runTool(freshNtfsPath(), {disk.device()});
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err,
             QByteArray("Device is too large to hold an NTFS volume (maximum size is 256TiB).\n"));
    ::sync();
    // Hashing 256 TiB is impractical, so allocation stands in for it: a write would have given the
    // sparse image blocks once the sync had flushed the device.
    QCOMPARE(DiskBytes::allocated(disk.imagePath()), qint64(0));
}

// Creates and fills the device with the test's own rights, then starts only the formatter through
// setpriv, so the refusal comes from the formatter's open.
void TestFreshNtfsCli::withoutRoot()
{
    const QString reason = LoopDisk::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    LoopDisk disk;
    LoopDisk::Options opts;
    opts.size = kDeviceBytes;
    QString error;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));
    QVERIFY(DiskBytes::fillRandom(disk.device(), kDeviceBytes, 9));
    const QByteArray before = DiskBytes::sha256(disk.device());
    const RunResult r = runTool(QStringLiteral("setpriv"), nobodyArgs(freshNtfsPath(), {disk.device()}));
    // This prefix marks a message from setpriv itself: the formatter never ran, so the row is
    // skipped, not failed.
    if (r.err.startsWith("setpriv:"))
        QSKIP(qPrintable(QStringLiteral("cannot run the formatter as nobody: ") + r.err));
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err,
             QStringLiteral("Could not open %1: Permission denied\n").arg(disk.device()));
    QCOMPARE(DiskBytes::sha256(disk.device()), before);
}

QTEST_GUILESS_MAIN(TestFreshNtfsCli)
#include "tst_fmt_cli.moc"
