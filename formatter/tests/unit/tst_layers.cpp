// The log layer (mask, handlers, errno) and the device layer on regular files: the lock, the
// size probe and the refusals of a read-only device.
#include "StderrCapture.h"
#include "base/logging.h"
#include "io/device.h"

#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using marrowfen::kDevReadOnly;
using marrowfen::ntfs_log_reset;

namespace marrowfen {
// The log macros call ntfs_log_redirect unqualified; inside the namespace that is the formatter's.
void logEveryLevel()
{
    ntfs_log_quiet("quiet\n");
    ntfs_log_verbose("verbose\n");
    ntfs_log_progress("progress\n");
    ntfs_log_warning("warn %d\n", 1);
    ntfs_log_error("error\n");
}

void logOpenFailure()
{
    ntfs_log_perror("Could not open %s", "disk");
}
} // namespace marrowfen

namespace {

// The formatter's settings: printing and syslog handler, quiet/verbose/progress off.
void formatterMask()
{
    // The reset comes first because clearing levels only removes bits: without it the mask would
    // depend on what ran before.
    ntfs_log_reset();
    marrowfen::ntfs_log_set_handler(marrowfen::ntfs_log_handler_outerr_syslog);
    marrowfen::ntfs_log_clear_levels(NTFS_LOG_LEVEL_QUIET | NTFS_LOG_LEVEL_VERBOSE
                                     | NTFS_LOG_LEVEL_PROGRESS);
}

// Returns an open device that the caller must pass to closeDevice(), or null with errno telling
// why the open failed.
struct ntfs_device *openDevice(const QString &path, int flags)
{
    struct ntfs_device *dev = marrowfen::ntfs_device_alloc(QFile::encodeName(path).constData(), 0,
                                                           &marrowfen::ntfs_device_unix_io_ops, nullptr);
    if (dev && dev->d_ops->open(dev, flags)) {
        // Freeing the device may change errno, and lockedByAnotherProcess() checks the value left
        // by the open.
        const int err = errno;
        marrowfen::ntfs_device_free(dev);
        errno = err;
        return nullptr;
    }
    return dev;
}

void closeDevice(struct ntfs_device *dev)
{
    // The close has to come first, since freeing a device that is still open fails with EBUSY.
    QCOMPARE(dev->d_ops->close(dev), 0);
    QCOMPARE(marrowfen::ntfs_device_free(dev), 0);
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, failed ones too, so a handler or mask set in one
    // does not carry over to the next.
    void cleanup() { ntfs_log_reset(); }
    void mask();
    void perrorKeepsErrno();
    void syslogSkipsNoSpace();
    void lockedByAnotherProcess();
    void sizeProbe();
    void readOnlyRefusesWrites();
};

void TestLayers::mask()
{
    formatterMask();
    QCOMPARE(marrowfen::ntfs_log_get_levels(), 0x3C8u);
    StderrCapture capture;
    marrowfen::logEveryLevel();
    QCOMPARE(capture.take(), QByteArray("warn 1\nerror\n"));
}

void TestLayers::perrorKeepsErrno()
{
    formatterMask();
    StderrCapture capture;
    errno = ENOSPC;
    marrowfen::logOpenFailure();
    // Compared before take(), which may itself change errno.
    QCOMPARE(errno, ENOSPC);
    QCOMPARE(capture.take(), QByteArray("Could not open disk: No space left on device\n"));

    // A missing format is reported, not printed.
    StderrCapture again;
    QCOMPARE(marrowfen::ntfs_log_redirect("f", "file", 1, NTFS_LOG_LEVEL_ERROR, nullptr, nullptr),
             -1);
    QCOMPARE(again.take(), QByteArray("ntfs_log_redirect: NULL format pointer\n"));
}

void TestLayers::syslogSkipsNoSpace()
{
    // A perror message about a full disk is not sent to the system log; the printed copy stays.
    va_list none{};
    errno = ENOSPC;
    QCOMPARE(marrowfen::ntfs_log_handler_syslog("f", "file", 1, NTFS_LOG_LEVEL_PERROR, nullptr,
                                                "full", none),
             1);
    QCOMPARE(errno, ENOSPC);
}

void TestLayers::lockedByAnotherProcess()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    int ready[2];
    QVERIFY(pipe(ready) == 0);
    // POSIX record locks belong to a process and never conflict within it, so the competing lock
    // has to come from a child. It takes the lock after the fork because such locks are not
    // inherited.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDWR);
        // With start and length both zero the lock covers the whole file, however far it grows.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char ok = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // The lock lasts only as long as the child, so it waits here until the parent kills it.
        pause();
        _exit(0);
    }
    char ok = 0;
    // The read blocks until the child has tried to lock. Without this wait the parent could open
    // the device first and succeed.
    QCOMPARE(read(ready[0], &ok, 1), ssize_t(1));
    QCOMPARE(ok, 'y');

    formatterMask();
    StderrCapture capture;
    errno = 0;
    QVERIFY(!openDevice(file.fileName(), O_RDWR));
    const int err = errno;
    const QByteArray printed = capture.take();
    // The child is ended and reaped before the checks below, because a failed QVERIFY returns from
    // the test at once.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // POSIX allows either code when another process holds the lock, so the expected message is
    // built from the one received.
    QVERIFY(err == EAGAIN || err == EACCES);
    QCOMPARE(printed, "Failed to write lock '" + QFile::encodeName(file.fileName()) + "': "
                          + QByteArray(strerror(err)) + "\n");
}

void TestLayers::sizeProbe()
{
    // A regular file answers no disk ioctl: its size is found by probing.
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.resize(1048576 + 300));
    struct ntfs_device *dev = openDevice(file.fileName(), O_RDWR);
    QVERIFY(dev);
    QCOMPARE(marrowfen::ntfs_device_sector_size_get(dev), -1);
    // Only whole blocks count: 1048876 / 512 gives 2048, and the last 300 bytes are dropped. With
    // a block size of 1 the exact length comes back.
    QCOMPARE(marrowfen::ntfs_device_size_get(dev, 512), s64(2048));
    QCOMPARE(marrowfen::ntfs_device_size_get(dev, 1), s64(1048576 + 300));
    errno = 0;
    QCOMPARE(marrowfen::ntfs_device_size_get(dev, 3), s64(-1));
    QCOMPARE(errno, EINVAL);
    QCOMPARE(marrowfen::ntfs_device_partition_start_sector_get(dev), s64(-1));
    QCOMPARE(marrowfen::ntfs_device_block_size_set(dev, 512), 0);
    // The refused free leaves the device usable, so closeDevice() can still close and free it.
    QCOMPARE(marrowfen::ntfs_device_free(dev), -1); // still open
    QCOMPARE(errno, EBUSY);
    closeDevice(dev);
}

void TestLayers::readOnlyRefusesWrites()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.resize(8192));
    struct ntfs_device *dev = openDevice(file.fileName(), O_RDONLY);
    QVERIFY(dev);
    QVERIFY(dev->d_state & kDevReadOnly);
    // The first byte is 1 while the resized file reads as zeros, so the read at the end would
    // reveal a write that got through in spite of the error.
    const char data[512] = {1};
    errno = 0;
    QCOMPARE(marrowfen::ntfs_pwrite(dev, 0, sizeof data, data), s64(-1));
    QCOMPARE(errno, EROFS);
    QCOMPARE(dev->d_ops->sync(dev), 0);
    char back[512];
    QCOMPARE(marrowfen::ntfs_pread(dev, 0, sizeof back, back), s64(512));
    QCOMPARE(back[0], '\0');
    closeDevice(dev);
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
