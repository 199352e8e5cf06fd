/*
 * Keeps a simulated Mac in a directory tree on the host: tool links, device nodes, mount
 * directories and a state that other processes share. init() lays out the tree, attach() turns an
 * image file into a disk, mount() and unmount() move its volume in and out of /Volumes, and
 * detach() takes it all away again. Changes to the state go through callbacks run by m_state,
 * where returning false declines the change. init() has to come first, since the other steps
 * expect /dev and /Volumes to exist.
 */
#include "SimMac.h"

#include "DiskPictures.h"

#include "sim/MediaProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <unistd.h>

namespace Sim {
namespace {

// macOS tool paths served by the multi-call stand-in.
const char *const kToolPaths[] = {
    "/usr/sbin/diskutil", "/usr/sbin/system_profiler", "/usr/bin/mdutil",   "/usr/bin/kmutil",
    "/sbin/kextload",     "/usr/sbin/ioreg",           "/usr/bin/pgrep",    "/bin/launchctl",
    "/usr/bin/killall",   "/bin/rm",                   "/usr/bin/log",      "/usr/bin/osascript",
    "/usr/bin/defaults",  "/usr/bin/open",
};

// Host programs the product runs by their macOS path (the ioreg | awk pipeline).
const char *const kHostLinks[] = {"/bin/bash", "/bin/sh", "/usr/bin/awk"};

// Created by init() before anything is linked. The tool links need their parent directories, and
// mount() uses a plain mkdir that relies on /Volumes being there.
const char *const kDirectories[] = {
    "/Volumes",
    "/usr/local/BrindlemoorNTFS",
    "/Applications/BrindlemoorNTFS.app/Contents/MacOS",
    "/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources",
    "/Library/LaunchDaemons",
    "/Library/LaunchAgents",
    "/System/Library/CoreServices",
    "/dev",
    "/tmp",
    "/var/root/Library/Application Support",
    "/usr/sbin",
    "/usr/bin",
    "/bin",
    "/sbin",
};

// Upper case without braces, the way macOS prints its UUIDs.
QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString machineSerial()
{
    static const char alphabet[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    QString serial = QStringLiteral("C02");
    for (int i = 0; i < 9; ++i)
        serial += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return serial;
}

// Runs a host program and waits up to 30 s. Failing to start, running out of time, crashing and a
// non-zero exit code all give false. `out` and `error` may be null, and each is written only on
// its own outcome.
bool run(const QString &program, const QStringList &args, QString *out, QString *error)
{
    // The sbin directories are searched by name because an ordinary user's PATH may leave them
    // out, and losetup and addpart often live there. If nothing is found, the bare name is tried.
    const QString exe = QStandardPaths::findExecutable(
        program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                  QStringLiteral("/bin")});
    QProcess p;
    p.start(exe.isEmpty() ? program : exe, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 %2 failed: %3")
                         .arg(program, args.join(QLatin1Char(' ')),
                              QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString());
        return false;
    }
    // Trimmed, so that a one-line answer such as the device name from losetup can be used as a
    // path directly.
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

bool isLoopDevice(const QString &path)
{
    // Matches a whole loop device such as /dev/loop3, but not its partition /dev/loop3p1.
    static const QRegularExpression re(QStringLiteral("^/dev/loop\\d+$"));
    return re.match(path).hasMatch();
}

// An unreadable file gives an empty string, which callers see as 0 when they convert it to a
// number, or as a list with too few parts when they split it.
QString readSys(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// Makes sure the node of loop partition `loop`p`index` exists (no udev in containers).
QString loopPartitionNode(const QString &loop, int index, qint64 *start, qint64 *size)
{
    // For /dev/loop3 and index 1 the partition is loop3p1, described under
    // /sys/block/loop3/loop3p1/. sysfs gives start and size in units of 512 bytes, so a start of
    // 2048 becomes 1048576.
    const QString base = QFileInfo(loop).fileName();
    const QString part = QStringLiteral("%1p%2").arg(base).arg(index);
    const QString sys = QStringLiteral("/sys/block/%1/%2/").arg(base, part);
    const QString node = QStringLiteral("/dev/") + part;
    *start = readSys(sys + QStringLiteral("start")).toLongLong() * 512;
    *size = readSys(sys + QStringLiteral("size")).toLongLong() * 512;
    if (!QFileInfo::exists(node)) {
        // The dev file reads "major:minor", the two numbers mknod needs. If the kernel has no such
        // partition the file cannot be read, the split gives one part, and the caller gets an
        // empty path.
        const QStringList dev = readSys(sys + QStringLiteral("dev")).split(QLatin1Char(':'));
        if (dev.size() != 2
            || !run(QStringLiteral("mknod"), {node, QStringLiteral("b"), dev[0], dev[1]}, nullptr, nullptr))
            return QString();
    }
    return node;
}

// Partitions added with addpart outlive the loop device unless removed: drop them all.
void dropLoopPartitions(const QString &loop)
{
    const QString base = QFileInfo(loop).fileName();
    const QStringList parts = QDir(QStringLiteral("/sys/block/") + base)
                                  .entryList({base + QStringLiteral("p*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // Takes the number after the "p": "loop3p1" without its first 6 characters is "1". Results are
    // ignored, so one partition that cannot be dropped does not stop the rest.
    for (const QString &part : parts)
        run(QStringLiteral("delpart"), {loop, part.mid(base.size() + 1)}, nullptr, nullptr);
}

// The kernel only marks a loop device that someone still holds open (udev's probe of a
// fresh partition, say) for release when its last user closes it; a detached disk must be gone
// when the command returns, so wait for its backing file to go (5 s at most).
bool releaseLoop(const QString &loop, QString *error)
{
    // Has to come before losetup -d, since the partitions would otherwise stay behind on the freed
    // device.
    dropLoopPartitions(loop);
    if (!run(QStringLiteral("losetup"), {QStringLiteral("-d"), loop}, nullptr, error))
        return false;
    const QString backing = QStringLiteral("/sys/block/%1/loop/backing_file").arg(QFileInfo(loop).fileName());
    QElapsedTimer waited;
    waited.start();
    // The backing file entry vanishes from sysfs once the device is really detached, so its
    // presence is what the loop polls for.
    while (QFileInfo::exists(backing)) {
        if (waited.elapsed() > 5000) {
            if (error)
                *error = QStringLiteral("%1 is still in use").arg(loop);
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

// Both values are in bytes, already converted from sectors.
struct MbrEntry {
    qint64 start = 0;
    qint64 size = 0;
};

// The first primary partition of an MBR, when the image starts with one (and not a volume).
std::optional<MbrEntry> firstMbrPartition(const QString &image)
{
    // A FAT or NTFS boot sector ends in the same 55 AA as an MBR, so attach() calls this only
    // after probeVolume() has found no volume at the start of the image.
    QFile f(image);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray mbr = f.read(512);
    // The partition table starts at byte 446, and byte 4 of an entry is its type, where 0 marks an
    // unused entry.
    if (mbr.size() < 512 || quint8(mbr[510]) != 0x55 || quint8(mbr[511]) != 0xAA || mbr[446 + 4] == 0)
        return std::nullopt;
    // Reads a little-endian number. The quint8 casts keep bytes of 0x80 and above from turning
    // negative and spilling into the higher bits.
    auto u32 = [&](int o) {
        return quint32(quint8(mbr[o])) | quint32(quint8(mbr[o + 1])) << 8 | quint32(quint8(mbr[o + 2])) << 16
            | quint32(quint8(mbr[o + 3])) << 24;
    };
    // Bytes 8 and 12 of the entry hold the first sector and the sector count. They are widened
    // before the multiplication, because a 32-bit product would overflow from 4 GiB on. A count of
    // 0 is treated as no partition.
    MbrEntry e{qint64(u32(446 + 8)) * 512, qint64(u32(446 + 12)) * 512};
    return e.size > 0 ? std::optional<MbrEntry>(e) : std::nullopt;
}

// Paths taken from the state are checked before anything is removed for them: the state is
// writable by every user of the machine, and detach runs as root.
bool isDeviceNode(const QString &macPath)
{
    // Accepts /dev/disk4 and /dev/disk4s1. The pattern is anchored at both ends, so a path with
    // further components or ".." does not match.
    static const QRegularExpression re(QStringLiteral("^/dev/disk\\d+(s\\d+)?$"));
    return re.match(macPath).hasMatch();
}

bool isVolumesEntry(const QString &macPath)
{
    // Cleaning resolves ".." first: "/Volumes/../etc" becomes "/etc" and fails. Exactly two
    // slashes means a direct child of /Volumes, so "/Volumes/A/B" fails as well.
    const QString clean = QDir::cleanPath(macPath);
    return clean.startsWith(QLatin1String("/Volumes/")) && clean.count(QLatin1Char('/')) == 2;
}

// Turns a volume label into a single directory name: "A/B" becomes "A:B", and an empty label, "."
// or ".." becomes "Untitled". A slash left in place would point mount() at a nested directory.
QString mountLeaf(const QString &label)
{
    QString leaf = label.isEmpty() ? QStringLiteral("Untitled") : label;
    leaf.replace(QLatin1Char('/'), QLatin1Char(':')); // as macOS shows a slash in a name
    leaf.remove(QChar(0));
    if (leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        leaf = QStringLiteral("Untitled");
    return leaf;
}

} // namespace

Mac::Mac(const QString &sysroot)
    : m_root(QDir::cleanPath(sysroot)), m_state(m_root)
{
}

// Plain concatenation: macPath must start with a slash, and the constructor's cleanPath has
// removed any slash at the end of the root.
QString Mac::hostPath(const QString &macPath) const { return m_root + macPath; }

bool Mac::loopDevicesAvailable()
{
    // Attaching a loop device takes root, and the control node may be absent in a container.
    return ::geteuid() == 0 && QFileInfo::exists(QStringLiteral("/dev/loop-control"));
}

// Can be run again on an existing machine: its identity, disks and pictures stay, links are
// renewed only where they differ, and the version file is rewritten from the state. `error` must
// not be null and should come in empty, because its text is used below to tell outcomes apart.
bool Mac::init(const QString &toolBinary, QString *error)
{
    for (const char *dir : kDirectories) {
        if (!QDir().mkpath(hostPath(QLatin1String(dir)))) {
            *error = QStringLiteral("cannot create %1").arg(hostPath(QLatin1String(dir)));
            return false;
        }
    }
    auto link = [&](const QString &target, const QString &macPath) {
        const QString at = hostPath(macPath);
        const QFileInfo existing(at);
        // symLinkTarget() gives an absolute path, so the comparison works only for absolute
        // targets, which both loops below pass in.
        if (existing.isSymLink() && existing.symLinkTarget() == target)
            return true;
        // QFile::link does not overwrite, so a link to another target has to go first.
        QFile::remove(at);
        if (QFile::link(target, at))
            return true;
        *error = QStringLiteral("cannot link %1 to %2").arg(at, target);
        return false;
    };
    // A symlink with a relative target would be resolved from the link's own directory instead of
    // the current one.
    const QString tool = QFileInfo(toolBinary).absoluteFilePath();
    for (const char *path : kToolPaths)
        if (!link(tool, QLatin1String(path)))
            return false;
    // The host's own links are resolved first: where /bin/sh points to another shell, the new link
    // goes to that shell directly.
    for (const char *path : kHostLinks)
        if (!link(QFileInfo(QLatin1String(path)).canonicalFilePath(), QLatin1String(path)))
            return false;

    const bool ok = m_state.modify(
        [&](State &s) {
            // The serial number doubles as the mark of an initialised machine.
            if (!s.machine.serialNumber.isEmpty())
                return false; // already initialised: keep the machine and its disks
            s.machine.serialNumber = machineSerial();
            s.machine.macosVersion = QStringLiteral("13.6.1");
            s.machine.macosBuild = QStringLiteral("22G313");
            s.machine.model = QStringLiteral("MacBookPro16,1");
            s.machine.languages = QStringList{QStringLiteral("en-US")};
            return true;
        },
        error);
    // modify() gives false both for a real failure and for a machine that was already set up; only
    // the first leaves a message.
    if (!ok && !error->isEmpty())
        return false;
    error->clear();

    // Every user of the simulated Mac changes its state (a user's diskutil unmount, too), as
    // all of them reach the real disk arbitration daemon.
    QFile calls(m_state.callLogFile());
    // Opening for append creates the log if there is none and keeps the lines of an existing one,
    // so the permission step below finds a file to work on.
    calls.open(QIODevice::Append);
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const QString &file : {m_state.stateFile(), m_state.lockFile(), m_state.callLogFile()})
        QFile::setPermissions(file, everyone);
    // The directory also needs the execute bits: without them other users could not reach the
    // files in it, whatever the files' own permissions say.
    QFile::setPermissions(m_state.directory(), everyone | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);

    // The sidebar disk pictures the volume list shows; a machine's own pictures stay.
    if (!QDir().mkpath(hostPath(DiskPictures::folder()))) {
        *error = QStringLiteral("cannot create %1").arg(hostPath(DiskPictures::folder()));
        return false;
    }
    for (const DiskPictures::Kind kind :
         {DiskPictures::Kind::External, DiskPictures::Kind::Internal, DiskPictures::Kind::Removable}) {
        QFile picture(hostPath(DiskPictures::folder() + QLatin1Char('/') + DiskPictures::fileName(kind)));
        // The tests run left to right: an existing picture ends the check at once, so it is never
        // opened for writing.
        if (!picture.exists() && (!picture.open(QIODevice::WriteOnly) || picture.write(DiskPictures::icns(kind)) < 0)) {
            *error = QStringLiteral("cannot write %1").arg(picture.fileName());
            return false;
        }
    }

    // Read back instead of using the constants above, because an existing machine may carry
    // another version.
    const State s = m_state.load();
    QFile plist(hostPath(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist")));
    if (plist.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        plist.write(QStringLiteral(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                        "\t<key>ProductBuildVersion</key>\n\t<string>%1</string>\n"
                        "\t<key>ProductName</key>\n\t<string>macOS</string>\n"
                        "\t<key>ProductVersion</key>\n\t<string>%2</string>\n</dict>\n</plist>\n")
                        .arg(s.machine.macosBuild, s.machine.macosVersion)
                        .toUtf8());
    }
    return true;
}

// Checks the options, sets up the host devices, records the disk in the state and finally links
// its nodes under /dev. Returns the name of the whole disk, "disk4" for example, or an empty
// string with `error` set. Each failure after the loop device has been accepted releases it again.
QString Mac::attach(const AttachOptions &o, QString *error)
{
    const QFileInfo image(o.image);
    if (!image.isFile()) {
        *error = QStringLiteral("no image file %1").arg(o.image);
        return QString();
    }
    static const QStringList kinds{QStringLiteral("ntfs"), QStringLiteral("exfat"), QStringLiteral("msdos"),
                                   QStringLiteral("apfs"), QStringLiteral("none")};
    if (!kinds.contains(o.fs)) {
        *error = QStringLiteral("unknown file system \"%1\" (ntfs, exfat, msdos, apfs or none)").arg(o.fs);
        return QString();
    }
    // Auto quietly falls back to the plain image file when loop devices cannot be used, whereas an
    // explicit request for Loop is refused.
    bool useLoop = o.backing == AttachOptions::Backing::Loop
        || (o.backing == AttachOptions::Backing::Auto && loopDevicesAvailable());
    if (o.backing == AttachOptions::Backing::Loop && !loopDevicesAvailable()) {
        *error = QStringLiteral("loop devices need root and /dev/loop-control");
        return QString();
    }
    // An absolute path without symlinks, since the state and the /dev links outlive this process
    // and its working directory.
    const QString imagePath = image.canonicalFilePath();
    const bool imageIsVolume = probeVolume(imagePath).recognised;
    // The MBR is consulted only when the image is not itself a volume, because a volume's boot
    // sector carries the same signature and its bytes would be misread as partition entries.
    const std::optional<MbrEntry> mbr = imageIsVolume ? std::nullopt : firstMbrPartition(imagePath);

    // Host backing first: nothing is written to the state until the devices exist.
    QString loop, partLoop;
    // Starting values for a volume that fills the image. They are replaced by what the kernel
    // reports for a loop partition, or by the MBR entry when there is no loop device.
    qint64 partOffset = 0, partSize = image.size();
    if (useLoop) {
        if (!run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), imagePath}, &loop, error)
            || !isLoopDevice(loop)) {
            // run() leaves the message empty when losetup succeeded but printed something other
            // than a loop device.
            if (error->isEmpty())
                *error = QStringLiteral("losetup gave no loop device");
            return QString();
        }
        dropLoopPartitions(loop); // left behind by an earlier user of this loop device
        if (o.partitioned) {
            // The partition comes from the image's MBR; a volume or blank image gets one
            // partition over all of it. addpart works where the kernel's own scan is off.
            const qint64 start = mbr ? mbr->start : 0;
            const qint64 length = mbr ? mbr->size : image.size();
            // addpart counts in sectors of 512 bytes: a partition at 1 MiB is passed as 2048.
            if (!run(QStringLiteral("addpart"),
                     {loop, QStringLiteral("1"), QString::number(start / 512), QString::number(length / 512)}, nullptr,
                     error)) {
                // The null keeps a failed release from overwriting the message that addpart left.
                releaseLoop(loop, nullptr);
                return QString();
            }
            partLoop = loopPartitionNode(loop, 1, &partOffset, &partSize);
            if (partLoop.isEmpty()) {
                *error = QStringLiteral("no partition 1 on %1").arg(loop);
                releaseLoop(loop, nullptr);
                return QString();
            }
        }
    } else if (o.partitioned && mbr) {
        // Without a loop device nothing maps the partition, so its position in the image has to be
        // remembered for reading it.
        partOffset = mbr->start;
        partSize = mbr->size;
    }

    // "none" is passed on as an empty file system name.
    const FileSystemNames names = fileSystemNames(o.fs == QLatin1String("none") ? QString() : o.fs);
    QString bsd;
    const bool ok = m_state.modify(
        [&](State &s) {
            // The number is taken and advanced within the same state change, so two attaches at
            // once cannot get the same one. The name is captured for the /dev links made
            // afterwards.
            bsd = QStringLiteral("disk%1").arg(s.nextDiskNumber++);
            Disk whole;
            whole.bsdName = bsd;
            whole.deviceNode = QStringLiteral("/dev/") + bsd;
            // A whole disk is its own parent. The volume copies this value below, so a partition
            // points to its disk without setting it again.
            whole.parent = bsd;
            whole.whole = true;
            whole.mediaName = o.media.isEmpty() ? QStringLiteral("Flash Disk") : o.media;
            whole.internal = o.internal;
            whole.protocol = o.internal ? QStringLiteral("SATA") : QStringLiteral("USB");
            if (!o.internal) {
                whole.usbSerial = o.serial;
                whole.usbProductId = o.productId;
                whole.usbVendorId = o.vendorId;
                whole.vendorName = o.vendorName;
            }
            whole.removable = !o.internal;
            whole.ejectable = !o.internal;
            whole.size = o.size > 0 ? o.size : image.size();
            whole.loopDevice = loop;
            whole.imageFile = imagePath;
            whole.diskUuid = newUuid();
            // Copied only after the shared fields are filled in. From here on the file system
            // fields go to the volume alone, so a partitioned whole disk keeps them empty.
            Disk volume = whole;
            if (o.partitioned) {
                whole.content = QStringLiteral("FDisk_partition_scheme");
                volume.bsdName = bsd + QStringLiteral("s1");
                volume.deviceNode = QStringLiteral("/dev/") + volume.bsdName;
                volume.whole = false;
                volume.partitionIndex = 1;
                volume.offset = partOffset;
                // A size given in the options describes the whole disk, so the part before the
                // partition is taken off.
                volume.size = o.size > 0 ? o.size - partOffset : partSize;
                volume.loopDevice = partLoop;
                // A partition's loop node begins at the partition, so reading starts at 0. The
                // plain image begins at the disk, so reading starts at the partition's offset,
                // 1048576 for one at sector 2048.
                volume.backingOffset = partLoop.isEmpty() ? partOffset : 0;
                volume.diskUuid = newUuid();
            }
            volume.fsKind = names.bundle;
            volume.fsPersonality = names.personality;
            volume.content = names.content;
            volume.volumeName = o.fs == QLatin1String("none") ? QString() : o.name;
            volume.volumeUuid = o.fs == QLatin1String("none") ? QString() : newUuid();
            // Comes after the values from the options, so that a volume found on the medium has
            // the last word while a blank one keeps what was asked for.
            refreshFromMedia(volume);
            s.disks << whole;
            // A partitioned disk is stored as two entries. Otherwise the volume takes the place of
            // the whole disk, giving one entry that is both the disk and its file system.
            if (o.partitioned)
                s.disks << volume;
            else
                s.disks.last() = volume;
            return true;
        },
        error);
    // The state did not take the disk, so no later detach() could find the loop device; it is
    // released here.
    if (!ok) {
        if (!loop.isEmpty())
            releaseLoop(loop, nullptr);
        return QString();
    }
    // Replaces a link left under the same name, since QFile::link would fail on it.
    auto node = [&](const QString &name, const QString &target) {
        const QString at = hostPath(QStringLiteral("/dev/") + name);
        QFile::remove(at);
        QFile::link(target, at);
    };
    node(bsd, loop.isEmpty() ? imagePath : loop);
    if (o.partitioned)
        node(bsd + QStringLiteral("s1"), partLoop.isEmpty() ? imagePath : partLoop);
    return bsd;
}

// Undoes attach() for a whole disk and its partitions; a partition name such as "disk4s1" is
// refused. It works from a copy of the state taken at the start, so `whole` stays valid after the
// entry has been removed.
bool Mac::detach(const QString &wholeBsdName, QString *error)
{
    const State before = m_state.load();
    const Disk *whole = before.disk(wholeBsdName);
    if (!whole || !whole->whole) {
        *error = QStringLiteral("no whole disk %1").arg(wholeBsdName);
        return false;
    }
    // The whole disk is included because an unpartitioned one carries the mounted volume itself.
    QList<Disk> members = before.partitionsOf(wholeBsdName);
    members.prepend(*whole);
    for (const Disk &d : members) {
        // A failed unmount is ignored and the disk goes away regardless.
        if (d.mounted()) {
            QString ignored;
            unmount(d.bsdName, &ignored);
        }
        if (isDeviceNode(d.deviceNode))
            QFile::remove(hostPath(d.deviceNode));
    }
    m_state.modify([&](State &s) { return s.removeDisk(wholeBsdName); });
    // Only the whole disk's device is released here; releaseLoop() drops the partitions on it.
    if (!whole->loopDevice.isEmpty()) {
        if (!isLoopDevice(whole->loopDevice)) {
            *error = QStringLiteral("refusing to release %1: not a loop device").arg(whole->loopDevice);
            return false;
        }
        if (!releaseLoop(whole->loopDevice, error))
            return false;
    }
    return true;
}

// Returns the mount point, or an empty string with `error` set. A volume that is already mounted
// gives its present mount point, without a second record and without applying `readOnly`.
QString Mac::mount(const QString &bsdName, bool readOnly, const QString &by, QString *error)
{
    QString mountPoint;
    m_state.modify(
        [&](State &s) {
            Disk *d = s.disk(bsdName);
            if (!d) {
                *error = QStringLiteral("Could not find disk: %1").arg(bsdName);
                return false;
            }
            // The medium may have been formatted since it was attached, so its kind and name are
            // brought up to date before they are checked and used for the directory.
            refreshFromMedia(*d);
            if (d->fsKind.isEmpty()) {
                *error = QStringLiteral("no file system on %1").arg(bsdName);
                return false;
            }
            if (d->mounted()) {
                mountPoint = d->mountPoint;
                return false;
            }
            // A fresh directory, as macOS picks "NAME 1" when "NAME" is taken.
            const QString leaf = mountLeaf(d->volumeName);
            QString candidate = QStringLiteral("/Volumes/") + leaf;
            // With "STICK" taken it tries "STICK 1", then "STICK 2". The symlink test is needed
            // because exists() follows links and says no for one whose target is gone.
            for (int i = 1; QFileInfo(hostPath(candidate)).exists() || QFileInfo(hostPath(candidate)).isSymLink();
                 ++i)
                candidate = QStringLiteral("/Volumes/") + leaf + QLatin1Char(' ') + QString::number(i); // a label may hold "%1"
            // mkdir creates one level and fails if /Volumes is not there.
            if (!QDir().mkdir(hostPath(candidate))) {
                *error = QStringLiteral("cannot create %1").arg(hostPath(candidate));
                return false;
            }
            mountPoint = candidate;
            d->mountPoint = candidate;
            d->readOnly = readOnly;
            MountRecord record;
            record.mountPoint = candidate;
            record.device = d->deviceNode;
            record.fsType = d->fsKind;
            record.flags = readOnly ? 1 : 0;
            record.by = by;
            record.pid = ::getpid();
            s.mounts << record;
            return true;
        },
        error);
    return mountPoint;
}

// Clears the mount in the state first and removes the directory only when that succeeded.
// Unmounting a volume that is not mounted is an error.
bool Mac::unmount(const QString &bsdName, QString *error)
{
    QString mountPoint;
    const bool ok = m_state.modify(
        [&](State &s) {
            Disk *d = s.disk(bsdName);
            if (!d) {
                *error = QStringLiteral("Could not find disk: %1").arg(bsdName);
                return false;
            }
            if (!d->mounted()) {
                *error = QStringLiteral("%1 was already unmounted").arg(bsdName);
                return false;
            }
            // Copied before it is cleared, because the record filter and the directory removal
            // below still need it.
            mountPoint = d->mountPoint;
            d->mountPoint.clear();
            d->readOnly = false;
            s.mounts.erase(std::remove_if(s.mounts.begin(), s.mounts.end(),
                                          [&](const MountRecord &r) { return r.mountPoint == mountPoint; }),
                           s.mounts.end());
            return true;
        },
        error);
    // macOS removes the directory it mounted on; a non-empty one is left alone.
    if (ok && isVolumesEntry(mountPoint))
        QDir().rmdir(hostPath(mountPoint));
    return ok;
}

bool Mac::rename(const QString &bsdName, const QString &label, QString *error)
{
    // Changes the state and not the medium, so the label in the image stays as it was.
    // refreshFromMedia() leaves the new name alone until the medium itself changes. A mounted
    // volume keeps its mount point.
    return m_state.updateDisk(bsdName, [&](Disk &d) { d.volumeName = label; }, error);
}

// Returns the state after comparing it with the media, and writes it only if something differs.
State Mac::refreshed()
{
    State current = m_state.load();
    // In the loop the refresh stands left of the ||, so it runs for each disk; the other way
    // round, the first change would skip the disks after it.
    bool changed = false;
    for (Disk &d : current.disks)
        changed = refreshFromMedia(d) || changed;
    if (!changed)
        return current;
    // The refresh is repeated on the state that modify() hands over. Another process may have
    // changed it since the load above, and writing the earlier copy back would undo that change.
    m_state.modify([&](State &s) {
        for (Disk &d : s.disks)
            refreshFromMedia(d);
        // The caller gets the state as it was just updated, including what others added in
        // between.
        current = s;
        return true;
    });
    return current;
}

} // namespace Sim
