#include "sim/SimState.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Sim {
namespace {

QString str(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }
bool flag(const QJsonObject &o, const char *key, bool fallback)
{
    return o.value(QLatin1String(key)).toBool(fallback);
}
qint64 num(const QJsonObject &o, const char *key, qint64 fallback = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? qint64(v.toDouble()) : fallback;
}

QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out << item.toString();
    return out;
}

} // namespace

QJsonObject Disk::toJson() const
{
    QJsonObject o = extra;
    o[QStringLiteral("bsdName")] = bsdName;
    o[QStringLiteral("deviceNode")] = deviceNode;
    o[QStringLiteral("parent")] = parent;
    o[QStringLiteral("whole")] = whole;
    o[QStringLiteral("mediaName")] = mediaName;
    o[QStringLiteral("usbSerial")] = usbSerial;
    o[QStringLiteral("usbProductId")] = usbProductId;
    o[QStringLiteral("usbVendorId")] = usbVendorId;
    o[QStringLiteral("vendorName")] = vendorName;
    o[QStringLiteral("protocol")] = protocol;
    o[QStringLiteral("internal")] = internal;
    o[QStringLiteral("removable")] = removable;
    o[QStringLiteral("ejectable")] = ejectable;
    o[QStringLiteral("writable")] = writable;
    o[QStringLiteral("size")] = double(size);
    o[QStringLiteral("usedBytes")] = double(usedBytes);
    o[QStringLiteral("blockSize")] = blockSize;
    o[QStringLiteral("offset")] = double(offset);
    o[QStringLiteral("partitionIndex")] = partitionIndex;
    o[QStringLiteral("content")] = content;
    o[QStringLiteral("fsKind")] = fsKind;
    o[QStringLiteral("fsPersonality")] = fsPersonality;
    o[QStringLiteral("volumeName")] = volumeName;
    o[QStringLiteral("volumeUuid")] = volumeUuid;
    o[QStringLiteral("diskUuid")] = diskUuid;
    o[QStringLiteral("mountPoint")] = mountPoint;
    o[QStringLiteral("readOnly")] = readOnly;
    o[QStringLiteral("loopDevice")] = loopDevice;
    o[QStringLiteral("imageFile")] = imageFile;
    o[QStringLiteral("backingOffset")] = double(backingOffset);
    return o;
}

Disk Disk::fromJson(const QJsonObject &o)
{
    Disk d;
    d.extra = o;
    d.bsdName = str(o, "bsdName");
    d.deviceNode = str(o, "deviceNode");
    d.parent = str(o, "parent");
    d.whole = flag(o, "whole", true);
    d.mediaName = str(o, "mediaName");
    d.usbSerial = str(o, "usbSerial");
    d.usbProductId = str(o, "usbProductId");
    d.usbVendorId = str(o, "usbVendorId");
    d.vendorName = str(o, "vendorName");
    d.protocol = str(o, "protocol");
    d.internal = flag(o, "internal", false);
    d.removable = flag(o, "removable", true);
    d.ejectable = flag(o, "ejectable", true);
    d.writable = flag(o, "writable", true);
    d.size = num(o, "size");
    d.usedBytes = num(o, "usedBytes");
    d.blockSize = int(num(o, "blockSize", 512));
    d.offset = num(o, "offset");
    d.partitionIndex = int(num(o, "partitionIndex"));
    d.content = str(o, "content");
    d.fsKind = str(o, "fsKind");
    d.fsPersonality = str(o, "fsPersonality");
    d.volumeName = str(o, "volumeName");
    d.volumeUuid = str(o, "volumeUuid");
    d.diskUuid = str(o, "diskUuid");
    d.mountPoint = str(o, "mountPoint");
    d.readOnly = flag(o, "readOnly", false);
    d.loopDevice = str(o, "loopDevice");
    d.imageFile = str(o, "imageFile");
    d.backingOffset = num(o, "backingOffset");
    return d;
}

QJsonObject Fault::toJson() const
{
    QJsonObject o = extra;
    for (const char *key : {"exit", "stdout", "stderr"})
        o.remove(QLatin1String(key));
    if (exitCode)
        o[QStringLiteral("exit")] = *exitCode;
    if (stdoutText)
        o[QStringLiteral("stdout")] = *stdoutText;
    if (stderrText)
        o[QStringLiteral("stderr")] = *stderrText;
    o[QStringLiteral("delayMs")] = delayMs;
    o[QStringLiteral("hang")] = hang;
    o[QStringLiteral("crash")] = crash;
    return o;
}

Fault Fault::fromJson(const QJsonObject &o)
{
    Fault f;
    f.extra = o;
    if (o.value(QLatin1String("exit")).isDouble())
        f.exitCode = o.value(QLatin1String("exit")).toInt();
    if (o.value(QLatin1String("stdout")).isString())
        f.stdoutText = str(o, "stdout");
    if (o.value(QLatin1String("stderr")).isString())
        f.stderrText = str(o, "stderr");
    f.delayMs = int(num(o, "delayMs"));
    f.hang = flag(o, "hang", false);
    f.crash = flag(o, "crash", false);
    return f;
}

QJsonObject MountRecord::toJson() const
{
    QJsonObject o = extra;
    o[QStringLiteral("mountPoint")] = mountPoint;
    o[QStringLiteral("device")] = device;
    o[QStringLiteral("fsType")] = fsType;
    o[QStringLiteral("flags")] = double(flags);
    o[QStringLiteral("argsHex")] = argsHex;
    o[QStringLiteral("by")] = by;
    o[QStringLiteral("pid")] = double(pid);
    return o;
}

MountRecord MountRecord::fromJson(const QJsonObject &o)
{
    MountRecord m;
    m.extra = o;
    m.mountPoint = str(o, "mountPoint");
    m.device = str(o, "device");
    m.fsType = str(o, "fsType");
    m.flags = num(o, "flags");
    m.argsHex = str(o, "argsHex");
    m.by = str(o, "by");
    m.pid = num(o, "pid");
    return m;
}

Disk *State::disk(const QString &bsdName)
{
    for (Disk &d : disks)
        if (d.bsdName == bsdName)
            return &d;
    return nullptr;
}

const Disk *State::disk(const QString &bsdName) const
{
    return const_cast<State *>(this)->disk(bsdName);
}

const Disk *State::diskByNodeOrMount(const QString &nameOrPath) const
{
    QString name = nameOrPath;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    if (name.startsWith(QLatin1String("rdisk")))
        name = name.mid(1); // the raw node names the same disk
    if (const Disk *d = disk(name))
        return d;
    QString mount = nameOrPath;
    while (mount.size() > 1 && mount.endsWith(QLatin1Char('/')))
        mount.chop(1);
    for (const Disk &d : disks)
        if (d.mounted() && d.mountPoint == mount)
            return &d;
    return nullptr;
}

QList<Disk> State::partitionsOf(const QString &wholeBsdName) const
{
    QList<Disk> out;
    for (const Disk &d : disks)
        if (!d.whole && d.parent == wholeBsdName)
            out << d;
    return out;
}

bool State::removeDisk(const QString &bsdName)
{
    const int before = disks.size();
    disks.erase(std::remove_if(disks.begin(), disks.end(),
                               [&](const Disk &d) {
                                   return d.bsdName == bsdName || d.parent == bsdName;
                               }),
                disks.end());
    return disks.size() != before;
}

QJsonObject State::toJson() const
{
    QJsonObject o = extra;
    o[QStringLiteral("generation")] = generation;
    o[QStringLiteral("nextDiskNumber")] = nextDiskNumber;
    QJsonObject m = o.value(QLatin1String("machine")).toObject();
    m[QStringLiteral("serialNumber")] = machine.serialNumber;
    m[QStringLiteral("macosVersion")] = machine.macosVersion;
    m[QStringLiteral("macosBuild")] = machine.macosBuild;
    m[QStringLiteral("languages")] = QJsonArray::fromStringList(machine.languages);
    m[QStringLiteral("model")] = machine.model;
    o[QStringLiteral("machine")] = m;
    QJsonObject k = o.value(QLatin1String("kext")).toObject();
    k[QStringLiteral("ntfsRegistered")] = kext.ntfsRegistered;
    k[QStringLiteral("approved")] = kext.approved;
    k[QStringLiteral("loadable")] = kext.loadable;
    k[QStringLiteral("signatureValid")] = kext.signatureValid;
    k[QStringLiteral("requiresReboot")] = kext.requiresReboot;
    o[QStringLiteral("kext")] = k;
    QJsonArray diskArray;
    for (const Disk &d : disks)
        diskArray.append(d.toJson());
    o[QStringLiteral("disks")] = diskArray;
    QJsonObject faultObject;
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        faultObject[it.key()] = it.value().toJson();
    o[QStringLiteral("faults")] = faultObject;
    QJsonArray mountArray;
    for (const MountRecord &r : mounts)
        mountArray.append(r.toJson());
    o[QStringLiteral("mounts")] = mountArray;
    return o;
}

State State::fromJson(const QJsonObject &o)
{
    State s;
    s.extra = o;
    s.generation = int(num(o, "generation"));
    s.nextDiskNumber = int(num(o, "nextDiskNumber", 2));
    const QJsonObject m = o.value(QLatin1String("machine")).toObject();
    s.machine.serialNumber = str(m, "serialNumber");
    s.machine.macosVersion = str(m, "macosVersion");
    s.machine.macosBuild = str(m, "macosBuild");
    s.machine.languages = strings(m.value(QLatin1String("languages")));
    s.machine.model = str(m, "model");
    const QJsonObject k = o.value(QLatin1String("kext")).toObject();
    s.kext.ntfsRegistered = flag(k, "ntfsRegistered", false);
    s.kext.approved = flag(k, "approved", true);
    s.kext.loadable = flag(k, "loadable", true);
    s.kext.signatureValid = flag(k, "signatureValid", true);
    s.kext.requiresReboot = flag(k, "requiresReboot", false);
    for (const QJsonValue &v : o.value(QLatin1String("disks")).toArray())
        s.disks << Disk::fromJson(v.toObject());
    const QJsonObject f = o.value(QLatin1String("faults")).toObject();
    for (auto it = f.begin(); it != f.end(); ++it)
        s.faults.insert(it.key(), Fault::fromJson(it.value().toObject()));
    for (const QJsonValue &v : o.value(QLatin1String("mounts")).toArray())
        s.mounts << MountRecord::fromJson(v.toObject());
    return s;
}

} // namespace Sim

namespace {

// An exclusive flock held for the lifetime of the object.
class LockFile
{
public:
    explicit LockFile(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            m_error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            m_error = QStringLiteral("cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
    ~LockFile()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing drops the flock
    }
    bool ok() const { return m_fd >= 0; }
    QString error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes `data` to `path` through a temporary file beside it: fsync, then rename over the target.
bool replaceAtomically(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".tmp." + QByteArray::number(qint64(::getpid()));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The new file keeps the old one's mode: a machine shared with unprivileged users stays so.
    struct stat old;
    if (fd >= 0 && ::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (fd >= 0)
        ::close(fd);
    if (ok)
        ok = ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        const int e = fd >= 0 ? errno : savedErrno;
        ::unlink(temp.constData());
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e)));
    }
    return ok;
}

// The state this process read last, with the file it came from held open. The state file is
// only ever replaced (replaceAtomically), never written in place, and a file held open keeps its
// inode: while the path names the very file held, what was read from it stands, and a query
// (every client's kernel-extension status) costs a stat instead of a read and a parse.
struct ReadState
{
    QMutex mutex;
    QByteArray path;
    int fd = -1;
    QJsonObject state;
};

ReadState &lastRead()
{
    static ReadState read;
    return read;
}

} // namespace

SimState::SimState(const QString &sysroot)
    : m_root(sysroot.isEmpty() ? Platform::sysroot() : sysroot)
{
    while (m_root.size() > 1 && m_root.endsWith(QLatin1Char('/')))
        m_root.chop(1);
}

QString SimState::directory() const { return m_root + QStringLiteral("/.macsim"); }
QString SimState::stateFile() const { return directory() + QStringLiteral("/state.json"); }
QString SimState::lockFile() const { return directory() + QStringLiteral("/state.lock"); }
QString SimState::callLogFile() const { return directory() + QStringLiteral("/calls.jsonl"); }
bool SimState::exists() const { return QFile::exists(stateFile()); }

QJsonObject SimState::loadJson(QString *error) const
{
    const QByteArray path = QFile::encodeName(stateFile());
    struct stat named {};
    if (::stat(path.constData(), &named) != 0 && errno == ENOENT)
        return Sim::State().toJson();
    ReadState &last = lastRead();
    QMutexLocker locked(&last.mutex);
    struct stat held {};
    if (last.fd >= 0 && last.path == path && ::fstat(last.fd, &held) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return last.state;

    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    QFile file(stateFile());
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly)) {
        if (fd >= 0)
            ::close(fd);
        else
            file.open(QIODevice::ReadOnly); // for its error text
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return QJsonObject();
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    file.close();
    if (!doc.isObject()) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("%1 is not a state file: %2").arg(file.fileName(), parseError.errorString());
        return QJsonObject();
    }
    if (last.fd >= 0)
        ::close(last.fd);
    last.path = path;
    last.fd = fd;
    last.state = doc.object();
    return last.state;
}

Sim::State SimState::load(QString *error) const
{
    return Sim::State::fromJson(loadJson(error));
}

bool SimState::withLock(const std::function<bool()> &body, QString *error) const
{
    if (m_root.isEmpty() || !QDir(m_root).exists()) {
        if (error)
            *error = QStringLiteral("no simulated Mac at \"%1\"").arg(m_root);
        return false;
    }
    if (!QDir().mkpath(directory())) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(directory());
        return false;
    }
    LockFile lock(lockFile());
    if (!lock.ok()) {
        if (error)
            *error = lock.error();
        return false;
    }
    return body();
}

bool SimState::update(const std::function<void(QJsonObject &)> &change, QString *error)
{
    return withLock(
        [&] {
            QString readError;
            QJsonObject state = loadJson(&readError);
            if (!readError.isEmpty()) {
                // Never overwrite a file we could not understand: that would lose every disk.
                if (error)
                    *error = readError;
                return false;
            }
            change(state);
            state[QStringLiteral("generation")] = state.value(QLatin1String("generation")).toInt() + 1;
            return replaceAtomically(stateFile(), QJsonDocument(state).toJson(QJsonDocument::Indented),
                                     error);
        },
        error);
}

bool SimState::modify(const std::function<bool(Sim::State &)> &change, QString *error)
{
    bool wanted = true;
    bool ok = withLock(
        [&] {
            QString readError;
            const QJsonObject current = loadJson(&readError);
            if (!readError.isEmpty()) {
                if (error)
                    *error = readError;
                return false;
            }
            Sim::State state = Sim::State::fromJson(current);
            wanted = change(state);
            if (!wanted)
                return true;
            ++state.generation;
            return replaceAtomically(stateFile(),
                                     QJsonDocument(state.toJson()).toJson(QJsonDocument::Indented), error);
        },
        error);
    return ok && wanted;
}

QList<Sim::Disk> SimState::disks() const { return load().disks; }

std::optional<Sim::Disk> SimState::disk(const QString &bsdName) const
{
    const Sim::State s = load();
    if (const Sim::Disk *d = s.disk(bsdName))
        return *d;
    return std::nullopt;
}

bool SimState::updateDisk(const QString &bsdName, const std::function<void(Sim::Disk &)> &change,
                          QString *error)
{
    return modify(
        [&](Sim::State &s) {
            Sim::Disk *d = s.disk(bsdName);
            if (!d) {
                if (error)
                    *error = QStringLiteral("no disk %1").arg(bsdName);
                return false;
            }
            change(*d);
            return true;
        },
        error);
}

bool SimState::ntfsRegistered() const { return load().kext.ntfsRegistered; }

bool SimState::setNtfsRegistered(bool registered)
{
    return modify([&](Sim::State &s) {
        s.kext.ntfsRegistered = registered;
        return true;
    });
}

Sim::Kext SimState::kext() const { return load().kext; }

Sim::Machine SimState::machine() const { return load().machine; }
QStringList SimState::preferredLanguages() const { return machine().languages; }

std::optional<Sim::Fault> SimState::fault(const QString &tool) const
{
    const Sim::State s = load();
    const auto it = s.faults.constFind(tool);
    if (it == s.faults.cend())
        return std::nullopt;
    return it.value();
}

bool SimState::setFault(const QString &tool, const Sim::Fault &fault)
{
    return modify([&](Sim::State &s) {
        s.faults.insert(tool, fault);
        return true;
    });
}

bool SimState::clearFault(const QString &tool)
{
    return modify([&](Sim::State &s) {
        s.faults.remove(tool);
        return true;
    });
}

QList<Sim::MountRecord> SimState::mounts() const { return load().mounts; }

bool SimState::appendCall(const QJsonObject &entry)
{
    return withLock(
        [&] {
            QFile log(callLogFile());
            if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
                return false;
            return log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n') > 0;
        },
        nullptr);
}
