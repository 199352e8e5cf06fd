// Loop devices over sparse images for the formatter tests, detached again at the end.
#include "LoopDisk.h"

#include "Tools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Parallel tests race for the first free loop device; a lost race is simply tried again.
constexpr int kAttachAttempts = 8;

QString partitionNode(const QString &loop)
{
    return loop + QStringLiteral("p1");
}

// Polls every 20 ms, looking for the node before the deadline, so a node that is already there
// returns at once.
bool waitForNode(const QString &path)
{
    const QDeadlineTimer deadline(testFunctionLimitMs());
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

QString LoopDisk::unavailableReason()
{
    // The static runs the probe once per process, so later calls repeat the first answer without
    // starting losetup again.
    static const QString reason = [] {
        if (geteuid() != 0)
            return QStringLiteral("loop devices need root");
        if (!QFileInfo::exists(QStringLiteral("/dev/loop-control")))
            return QStringLiteral("no /dev/loop-control on this machine");
        // With -f alone losetup just names a free device and attaches nothing, which makes it a
        // harmless probe.
        const RunResult r = runTool(QStringLiteral("losetup"), {QStringLiteral("-f")});
        if (!r.finished || r.exitCode != 0)
            return QStringLiteral("losetup -f failed: ") + r.err.trimmed();
        return QString();
    }();
    return reason;
}

namespace {

// An empty variable counts as unset. The directory is created here because statfs and
// QTemporaryDir need it to exist.
QString baseFrom(const char *variable, const QString &fallback)
{
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = fallback;
    QDir().mkpath(base);
    return base;
}

} // namespace

QString LoopDisk::memoryUnavailableReason(qint64 bytes)
{
    const QString reason = unavailableReason();
    if (!reason.isEmpty())
        return reason;
    struct statfs fs;
    // The base directory can be redirected through the environment, so its file system type is
    // checked, not assumed from the path.
    if (::statfs(QFile::encodeName(memoryScratchBase()).constData(), &fs) != 0
        || fs.f_type != TMPFS_MAGIC)
        return memoryScratchBase() + QStringLiteral(" is not on tmpfs");
    // Both factors are widened to 64 bits before the multiplication, so large file systems do not
    // overflow it.
    if (qint64(fs.f_bavail) * qint64(fs.f_bsize) < bytes)
        return QStringLiteral("less than %1 MiB free on %2")
            .arg(bytes >> 20)
            .arg(memoryScratchBase());
    return QString();
}

QString LoopDisk::scratchBase()
{
    return baseFrom("BM_FMT_SCRATCH", QDir::tempPath());
}

QString LoopDisk::memoryScratchBase()
{
    return baseFrom("BM_FMT_SCRATCH_TMPFS", QStringLiteral("/dev/shm"));
}

LoopDisk::~LoopDisk()
{
    detach();
}

// Builds the image in steps that depend on their order: scratch directory, sparse file, partition
// table, loop device. The table has to be in the image before attach, which expects the kernel to
// find the partition there.
bool LoopDisk::create(const Options &options, QString *error)
{
    const QString base = options.inMemory ? memoryScratchBase() : scratchBase();
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/disk.XXXXXX"));
    if (!m_dir->isValid()) {
        *error = QStringLiteral("cannot create a scratch directory under ") + base;
        return false;
    }
    m_image = m_dir->filePath(QStringLiteral("disk.img"));
    QFile file(m_image);
    // Resizing a new file sets its length without writing data, so the image takes almost no
    // storage at first.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(options.size)) {
        *error = QStringLiteral("cannot create the sparse image: ") + file.errorString();
        return false;
    }
    file.close();
    if (options.partitionStart >= 0) {
        // For a start of 2048 and no size the script reads "label: dos", then "start=2048,
        // type=7"; without a size sfdisk takes the rest of the image.
        QString script = QStringLiteral("label: dos\nstart=%1, ").arg(options.partitionStart);
        if (options.partitionSectors > 0)
            script += QStringLiteral("size=%1, ").arg(options.partitionSectors);
        script += QStringLiteral("type=7\n");
        const RunResult r = runTool(QStringLiteral("sfdisk"), {QStringLiteral("-q"), m_image},
                                    script.toUtf8());
        if (!r.finished || r.exitCode != 0) {
            *error = QStringLiteral("sfdisk failed: ") + r.describe();
            return false;
        }
    }
    return attach(options, error);
}

// Sets no m_dir, so detach releases the device but leaves the caller's image file in place.
bool LoopDisk::attachImage(const QString &image, const Options &options, QString *error)
{
    m_image = image;
    return attach(options, error);
}

bool LoopDisk::attach(const Options &options, QString *error)
{
    QStringList args{QStringLiteral("-f"), QStringLiteral("--show")};
    // 512 is what losetup uses by itself, so the option is passed just for other sizes.
    if (options.sectorSize != 512)
        args << QStringLiteral("--sector-size") << QString::number(options.sectorSize);
    // -P asks the kernel to scan the new device for partitions.
    if (options.partitionStart >= 0)
        args << QStringLiteral("-P");
    args << m_image;
    RunResult r;
    // Stops as soon as --show has printed a device name. The waits grow from 50 to 400 ms, 1.8
    // seconds in all when the eight attempts fail.
    for (int attempt = 0; attempt < kAttachAttempts && m_loop.isEmpty(); ++attempt) {
        r = runTool(QStringLiteral("losetup"), args);
        if (r.finished && r.exitCode == 0)
            m_loop = r.out.trimmed();
        else
            QThread::msleep(50 + 50 * attempt);
    }
    if (m_loop.isEmpty()) {
        *error = QStringLiteral("losetup failed: ") + r.describe();
        return false;
    }
    if (options.partitionStart < 0)
        return true;
    // Kernels without the DOS partition parser leave the partition to be added by hand.
    const QString name = QFileInfo(m_loop).fileName();
    // Looks for an entry such as /sys/block/loop3/loop3p1; both places of %1 are filled by the one
    // argument.
    if (!QFileInfo::exists(QStringLiteral("/sys/block/%1/%1p1").arg(name)))
        runTool(QStringLiteral("partx"), {QStringLiteral("-a"), m_loop});
    // The node in /dev can appear later than the kernel's own entry. If it does not come, m_loop
    // stays set, so detach still releases the device.
    if (!waitForNode(partitionNode(m_loop))) {
        *error = QStringLiteral("no partition node appeared for ") + m_loop;
        return false;
    }
    m_partition = partitionNode(m_loop);
    return true;
}

// Releases the device before the image under it is deleted. A second call, such as the
// destructor's after an explicit detach, finds both members empty and does nothing.
void LoopDisk::detach()
{
    if (!m_loop.isEmpty()) {
        // Up to five tries, 100 ms apart, for a device that cannot be released at once.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const RunResult r = runTool(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loop});
            if (r.finished && r.exitCode == 0)
                break;
            QThread::msleep(100);
        }
        m_loop.clear();
        m_partition.clear();
    }
    m_dir.reset(); // removes the image with its directory
}

namespace DiskBytes {

qint64 size(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Seeking to the end works for block devices too, where stat reports a size of 0.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return end;
}

qint64 allocated(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Linux counts st_blocks in units of 512 bytes, whatever the block size of the file system.
    return qint64(st.st_blocks) * 512;
}

// Returns fewer bytes than asked for when the device ends or a read fails, and none when the open
// fails, so callers compare the size. The length has to fit in an int.
QByteArray read(const QString &path, qint64 offset, qint64 length)
{
    QByteArray data;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return data;
    data.resize(int(length));
    qint64 done = 0;
    while (done < length) {
        // pread may deliver just part of a request, so the loop asks for the rest at the advanced
        // offset.
        const ssize_t n = ::pread(fd, data.data() + done, size_t(length - done), offset + done);
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    data.resize(int(done));
    return data;
}

// Succeeds when the whole array is written and fsync has passed it on to the device. The path must
// exist, as nothing is created here.
bool write(const QString &path, qint64 offset, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, size_t(data.size() - done),
                                   offset + done);
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == data.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QByteArray sha256(const QString &path, qint64 length)
{
    if (length < 0)
        length = size(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 chunk = 1 << 20;
    // Works in pieces of 1 MiB to keep memory use small: 2.5 MiB is read as two full pieces and
    // one of 512 KiB.
    for (qint64 pos = 0; pos < length; pos += chunk) {
        const QByteArray data = read(path, pos, qMin(chunk, length - pos));
        if (data.isEmpty())
            return QByteArray();
        hash.addData(data);
    }
    return hash.result().toHex();
}

bool fillRandom(const QString &path, qint64 length, quint32 seed)
{
    QRandomGenerator gen(seed);
    constexpr qint64 chunk = 1 << 20;
    QByteArray buf(int(chunk), Qt::Uninitialized);
    for (qint64 pos = 0; pos < length; pos += chunk) {
        const qint64 n = qMin(chunk, length - pos);
        // Draws a full 1 MiB, 262144 words, even for a shorter last piece, so with one seed a
        // short fill equals the start of a longer one.
        gen.fillRange(reinterpret_cast<quint32 *>(buf.data()), int(chunk / 4));
        if (!write(path, pos, buf.left(int(n))))
            return false;
    }
    return true;
}

} // namespace DiskBytes
