// getvfsbyname, mount(2), unmount(2) and statfs(2) of the simulated Mac: they read and change the
// machine state and never touch the host's mount table.
#include <mac/mount.h>

#include "bsd/SimPaths.h"
#include "sim/MediaProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The argument record the NTFS kernel extension receives with mount(2).
constexpr size_t kNtfsArgsSize = 100;
// Compared with the 16-bit value at byte 8 of the record.
constexpr uint16_t kNtfsArgsKind = 3;

// Block size reported for simulated volumes (an NTFS cluster).
constexpr uint32_t kVolumeBlockSize = 4096;

struct VfsType
{
    const char *name;
    int typenum;
};
// File systems macOS has built in; "ntfs" comes and goes with the kernel extension.
constexpr VfsType kBuiltIn[] = {{"hfs", 17}, {"msdos", 24}, {"apfs", 26}, {"exfat", 29}};
constexpr VfsType kNtfs = {"ntfs", 28};

// Lets a caller set errno and return -1 in one statement.
int fail(int error)
{
    errno = error;
    return -1;
}

void copyName(char *dst, size_t size, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Text that is too long is cut to leave room for the terminator. `size` must be at least 1, or
    // size - 1 would wrap around.
    const size_t n = std::min(size - 1, size_t(bytes.size()));
    std::memcpy(dst, bytes.constData(), n);
    dst[n] = '\0';
}

// The macOS form of a directory argument that must exist: 0 or an errno.
int mountDirectory(const char *dir, QString *mac)
{
    if (!dir)
        return EFAULT;
    struct stat st;
    if (stat(dir, &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    // A directory that exists on the host but has no macOS form lies outside the simulated Mac and
    // gives EPERM.
    const auto form = bmbsd::macFormOfHostPath(QFile::decodeName(dir));
    if (!form)
        return EPERM;
    *mac = *form;
    return 0;
}

// The macOS form of a path given in either form; nullopt outside the simulated Mac.
std::optional<QString> anyForm(const char *path)
{
    const QString p = QFile::decodeName(path);
    if (auto mac = bmbsd::macFormOfHostPath(p))
        return mac;
    // Only paths that are recognisably macOS ones are taken as they stand. Cleaning drops a
    // trailing slash, so "/Volumes/Data/" compares equal to the stored "/Volumes/Data".
    if (p.startsWith(QLatin1String("/Volumes/")) || p == QLatin1String("/"))
        return QDir::cleanPath(p);
    return std::nullopt;
}

bool within(const QString &path, const QString &mountPoint)
{
    // The slash keeps "/Volumes/Data2" out of "/Volumes/Data". The root needs its own test,
    // because adding a slash to it would give "//".
    return path == mountPoint || mountPoint == QLatin1String("/")
        || path.startsWith(mountPoint + QLatin1Char('/'));
}

} // namespace

extern "C" {

int getvfsbyname(const char *fsname, struct vfsconf *vfc)
{
    if (!fsname)
        return fail(EINVAL);
    const VfsType *found = nullptr;
    for (const VfsType &t : kBuiltIn) {
        if (std::strcmp(t.name, fsname) == 0)
            found = &t;
    }
    int refcount = 0;
    // One read of the machine for both answers: a status query is made for every client.
    const auto sim = bmbsd::machine();
    // Without a machine the state is empty: built-in types are still found, with a count of 0, but
    // "ntfs" is not.
    const Sim::State state = sim ? sim->load() : Sim::State();
    if (std::strcmp(fsname, kNtfs.name) == 0 && sim && state.kext.ntfsRegistered)
        found = &kNtfs;
    if (!found)
        return fail(ENOENT);
    for (const Sim::MountRecord &m : state.mounts)
        refcount += m.fsType == QLatin1String(found->name) ? 1 : 0;
    // A null `vfc` is accepted and only asks whether the type exists.
    if (vfc) {
        std::memset(vfc, 0, sizeof *vfc);
        // The copy stops one byte short of the field, and the memset above has already put the
        // terminator there.
        std::strncpy(vfc->vfc_name, found->name, MFSNAMELEN - 1);
        vfc->vfc_typenum = found->typenum;
        vfc->vfc_refcount = refcount;
        vfc->vfc_flags = MNT_LOCAL;
    }
    return 0;
}

int mac_mount(const char *type, const char *dir, int flags, void *data)
{
    auto sim = bmbsd::machine();
    if (!sim)
        return fail(EPERM);
    // An injected error comes before the root check, so callers without root get it as well.
    if (const int injected = bmbsd::injectedErrno(*sim, "mount(2)"))
        return fail(injected);
    if (geteuid() != 0)
        return fail(EPERM);
    if (!type || std::strcmp(type, kNtfs.name) != 0) {
        struct vfsconf known;
        // Tells a known type that cannot be mounted here from an unknown one: "hfs" gives ENOTSUP,
        // a null or unknown name gives ENODEV.
        return fail(type && getvfsbyname(type, &known) == 0 ? ENOTSUP : ENODEV);
    }
    if (!sim->ntfsRegistered())
        return fail(ENODEV);
    QString mountPoint;
    if (const int error = mountDirectory(dir, &mountPoint))
        return fail(error);
    if (!data)
        return fail(EFAULT);
    // Copies a fixed 100 bytes, so the caller's record must be at least that long whatever it
    // contains.
    const QByteArray record(static_cast<const char *>(data), int(kNtfsArgsSize));
    uint16_t kind = 0;
    std::memcpy(&kind, record.constData() + 8, sizeof kind);
    if (kind != kNtfsArgsKind)
        return fail(EINVAL);
    const char *device = nullptr;
    // The record begins with a pointer to the device path. It can be followed directly because
    // this function runs in the caller's own process. memcpy avoids relying on the alignment of
    // the bytes.
    std::memcpy(&device, record.constData(), sizeof device);
    if (!device)
        return fail(EFAULT);
    const QString devicePath = QFile::decodeName(device);

    // The lambda passes its reason out through `error`. If modify() reports no change although no
    // reason was set, the caller gets EIO.
    int error = 0;
    const bool changed = sim->modify([&](Sim::State &state) {
        const Sim::Disk *target = bmbsd::diskForDevice(state, devicePath);
        if (!target) {
            error = ENXIO;
            return false;
        }
        // The lookup by device gives a const disk, so the same disk is fetched again by its BSD
        // name for changing.
        Sim::Disk *disk = state.disk(target->bsdName);
        for (const Sim::Disk &other : state.disks) {
            if (other.mountPoint == mountPoint)
                error = EBUSY;
        }
        // The extension reads the boot sector itself, so a freshly formatted volume is found.
        Sim::refreshFromMedia(*disk);
        // The first error found is kept, so a busy mount point or disk is reported before a wrong
        // file system, and that before a read-only medium. These tests follow the refresh because
        // it may change what they read.
        if (!error && disk->mounted())
            error = EBUSY;
        if (!error && disk->fsKind != QLatin1String("ntfs"))
            error = EINVAL;
        // A disk that cannot be written is still accepted when the caller asks for MNT_RDONLY.
        if (!error && !disk->writable && !(flags & MNT_RDONLY))
            error = EROFS;
        if (error)
            return false;
        // A mount is stored twice, on the disk and as a record, and both must change together:
        // mac_statfs() reads the disks, while getvfsbyname() counts the records.
        disk->mountPoint = mountPoint;
        disk->readOnly = (flags & MNT_RDONLY) != 0;
        Sim::MountRecord m;
        m.mountPoint = mountPoint;
        m.device = disk->deviceNode;
        m.fsType = QString::fromLatin1(kNtfs.name);
        m.flags = flags;
        m.argsHex = QString::fromLatin1(record.toHex());
        m.by = QStringLiteral("mount");
        m.pid = getpid();
        state.mounts.append(m);
        return true;
    });
    if (!changed)
        return fail(error ? error : EIO);
    return 0;
}

int mac_unmount(const char *dir, int)
{
    auto sim = bmbsd::machine();
    if (!sim)
        return fail(EPERM);
    if (const int injected = bmbsd::injectedErrno(*sim, "unmount(2)"))
        return fail(injected);
    if (geteuid() != 0)
        return fail(EPERM);
    if (!dir)
        return fail(EFAULT);
    // Unlike mounting, this does not require the directory to exist, and it accepts either form of
    // the path.
    const auto mountPoint = anyForm(dir);
    if (!mountPoint)
        return fail(EINVAL);
    const bool changed = sim->modify([&](Sim::State &state) {
        bool found = false;
        for (Sim::Disk &d : state.disks) {
            if (d.mounted() && d.mountPoint == *mountPoint) {
                d.mountPoint.clear();
                d.readOnly = false;
                found = true;
            }
        }
        // Removes the matching records along with the disk's mount point, so the reference count
        // falls too. The result depends on the disks alone: if none was mounted there, the call
        // ends in EINVAL.
        state.mounts.erase(std::remove_if(state.mounts.begin(), state.mounts.end(),
                                          [&](const Sim::MountRecord &m) { return m.mountPoint == *mountPoint; }),
                           state.mounts.end());
        return found;
    });
    return changed ? 0 : fail(EINVAL);
}

int mac_statfs(const char *path, struct mac_statfs *buf)
{
    if (!path || !buf)
        return fail(EFAULT);
    const auto sim = bmbsd::machine();
    const auto macPath = anyForm(path);
    if (!sim || !macPath)
        return fail(ENOENT);
    // The innermost mounted volume holding the path.
    std::optional<Sim::Disk> best;
    // Mount points can nest, so the longest match wins: for "/Volumes/Data/x", a volume on
    // "/Volumes/Data" is chosen over one on "/".
    for (const Sim::Disk &d : sim->disks()) {
        if (d.mounted() && within(*macPath, d.mountPoint)
            && (!best || d.mountPoint.size() > best->mountPoint.size()))
            best = d;
    }
    if (!best)
        return fail(ENOENT);
    const qint64 total = std::max<qint64>(0, best->size);
    // Usage is held between 0 and the total, so free space is never negative or larger than the
    // volume. The total is raised to at least 0 first, which clamp needs for its bounds to be in
    // order.
    const qint64 free = total - std::clamp<qint64>(best->usedBytes, 0, total);
    std::memset(buf, 0, sizeof *buf);
    buf->f_bsize = kVolumeBlockSize;
    buf->f_iosize = 1 << 20;
    // Whole blocks only: 10000000 bytes give 2441 blocks, and the remainder is dropped.
    buf->f_blocks = uint64_t(total) / kVolumeBlockSize;
    buf->f_bfree = uint64_t(free) / kVolumeBlockSize;
    buf->f_bavail = buf->f_bfree;
    buf->f_flags = MNT_LOCAL | (best->readOnly ? MNT_RDONLY : 0);
    copyName(buf->f_fstypename, sizeof buf->f_fstypename, best->fsKind);
    copyName(buf->f_mntonname, sizeof buf->f_mntonname, best->mountPoint);
    copyName(buf->f_mntfromname, sizeof buf->f_mntfromname, best->deviceNode);
    return 0;
}

} // extern "C"
