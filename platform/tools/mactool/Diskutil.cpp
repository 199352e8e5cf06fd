// diskutil: info, mount, unmount, unmountDisk and eject on the simulated disks, printing the
// forms macOS prints (labels padded so values start in column 31, as in the current label set).
#include "Sizes.h"
#include "Tool.h"

#include "platform/Platform.h"
#include "sim/MediaProbe.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

namespace MacTool {
namespace {

// Collects the text form of "diskutil info" line by line, so the column layout is kept in one
// place.
class InfoText
{
public:
    void add(const QString &label, const QString &value)
    {
        // Three spaces and a field of 27 put the value in column 31. "Device Identifier:" has 18
        // characters and gets 9 spaces. A longer label would not be cut but would push its value
        // to the right.
        m_text += QStringLiteral("   ") + (label + QLatin1Char(':')).leftJustified(27) + value + QLatin1Char('\n');
    }
    void blank() { m_text += QLatin1Char('\n'); }
    // Adds an empty line at the end of the report without changing the collected text.
    QString text() const { return m_text + QLatin1Char('\n'); }

private:
    QString m_text;
};

// Stands in for several values of a disk without a file system, so those labels are still printed.
const QString kNoFileSystem = QStringLiteral("Not applicable (no file system)");

QString yesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The order of the tests matters: the mount flag says something only about a mounted volume, and
// being mounted only about a disk with a file system.
QString volumeReadOnly(const Sim::Disk &d)
{
    if (d.fsKind.isEmpty())
        return kNoFileSystem;
    if (!d.mounted())
        return QStringLiteral("Not applicable (not mounted)");
    return d.readOnly ? QStringLiteral("Yes (read-only mount flag set)") : QStringLiteral("No");
}

// `d` is the disk asked about and `whole` the disk it lies on; both are the same for a whole disk.
// Hardware facts such as protocol, block size, location and writability are read from `whole`,
// while names, sizes and mount details come from `d`.
QString info(const Sim::Disk &d, const Sim::Disk &whole)
{
    const bool hasFs = !d.fsKind.isEmpty();
    InfoText t;
    t.add(QStringLiteral("Device Identifier"), d.bsdName);
    t.add(QStringLiteral("Device Node"), d.deviceNode);
    t.add(QStringLiteral("Whole"), yesNo(d.whole));
    t.add(QStringLiteral("Part of Whole"), whole.bsdName);
    if (d.whole)
        t.add(QStringLiteral("Device / Media Name"), d.mediaName);
    t.blank();

    t.add(QStringLiteral("Volume Name"), hasFs ? d.volumeName : kNoFileSystem);
    t.add(QStringLiteral("Mounted"), hasFs ? yesNo(d.mounted()) : kNoFileSystem);
    if (d.mounted())
        t.add(QStringLiteral("Mount Point"), d.mountPoint);
    if (!hasFs)
        t.add(QStringLiteral("File System"), QStringLiteral("None"));
    t.blank();

    if (d.whole)
        t.add(QStringLiteral("Content (IOContent)"), d.content);
    else
        t.add(QStringLiteral("Partition Type"), d.content);
    if (hasFs) {
        const Sim::FileSystemNames names = Sim::fileSystemNames(d.fsKind);
        // The personality recorded for this disk wins; the general name for the file system kind
        // fills in when none is recorded.
        t.add(QStringLiteral("File System Personality"), d.fsPersonality.isEmpty() ? names.personality : d.fsPersonality);
        t.add(QStringLiteral("Type (Bundle)"), names.bundle);
        t.add(QStringLiteral("Name (User Visible)"), names.userVisible);
    }
    if (!d.whole)
        t.blank();
    t.add(QStringLiteral("OS Can Be Installed"), QStringLiteral("No"));
    t.add(QStringLiteral("Media Type"), QStringLiteral("Generic"));
    t.add(QStringLiteral("Protocol"), whole.protocol);
    t.add(QStringLiteral("SMART Status"), whole.internal ? QStringLiteral("Verified") : QStringLiteral("Not Supported"));
    if (hasFs && !d.volumeUuid.isEmpty())
        t.add(QStringLiteral("Volume UUID"), d.volumeUuid);
    // Only a partition has an offset. At 1048576 with 512-byte blocks the line reads "1048576
    // Bytes (2048 512-Byte-Device-Blocks)". The division needs a block size other than zero in the
    // whole disk's entry.
    if (!d.whole) {
        t.add(QStringLiteral("Disk / Partition UUID"), d.diskUuid);
        t.add(QStringLiteral("Partition Offset"), QStringLiteral("%1 Bytes (%2 %3-Byte-Device-Blocks)")
                                                      .arg(d.offset)
                                                      .arg(d.offset / whole.blockSize)
                                                      .arg(whole.blockSize));
    }
    t.blank();

    t.add(QStringLiteral("Disk Size"), Sizes::diskutil(d.size));
    t.add(QStringLiteral("Device Block Size"), QStringLiteral("%1 Bytes").arg(whole.blockSize));
    t.blank();

    if (d.mounted()) {
        // The recorded use may exceed the disk, since macsim accepts any count from zero up.
        // Limiting it keeps free space from going negative: with size 1000 and 1500 recorded, used
        // is 1000 and free is 0.
        const qint64 used = qBound<qint64>(0, d.usedBytes, d.size);
        t.add(QStringLiteral("Volume Total Space"), Sizes::diskutil(d.size));
        t.add(QStringLiteral("Volume Used Space"), Sizes::diskutil(used, d.size));
        t.add(QStringLiteral("Volume Free Space"), Sizes::diskutil(d.size - used, d.size));
        t.add(QStringLiteral("Allocation Block Size"), QStringLiteral("4096 Bytes"));
        t.blank();
    }

    t.add(QStringLiteral("Media OS Use Only"), QStringLiteral("No"));
    // Describes the medium, while the next line describes how the volume is mounted. A writable
    // stick mounted read-only shows No here and Yes below.
    t.add(QStringLiteral("Media Read-Only"), yesNo(!whole.writable));
    t.add(QStringLiteral("Volume Read-Only"), volumeReadOnly(d));
    t.blank();

    t.add(QStringLiteral("Device Location"), whole.internal ? QStringLiteral("Internal") : QStringLiteral("External"));
    t.add(QStringLiteral("Removable Media"), whole.removable ? QStringLiteral("Removable") : QStringLiteral("Fixed"));
    if (whole.removable)
        t.add(QStringLiteral("Media Removal"), QStringLiteral("Software-Activated"));
    t.blank();
    t.add(QStringLiteral("Solid State"), QStringLiteral("Info not available"));
    if (d.whole) {
        t.add(QStringLiteral("Virtual"), QStringLiteral("No"));
        t.add(QStringLiteral("OS 9 Drivers"), QStringLiteral("No"));
        t.add(QStringLiteral("Low Level Format"), QStringLiteral("Not supported"));
    }
    return t.text();
}

// The same facts as a property list ("diskutil info -plist"), under the keys diskutil uses.
QString infoPlist(const Sim::Disk &d, const Sim::Disk &whole)
{
    // Uses the same rule as info(): an empty kind means no file system, and the file system keys
    // are then left out instead of being filled with a placeholder.
    const bool hasFs = !d.fsKind.isEmpty();
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    // Elements go on separate lines but without indentation.
    xml.setAutoFormattingIndent(0);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("dict"));
    // The three helpers write a key directly followed by its value, because a plist dictionary is
    // a flat row of such pairs. The writer escapes characters like "&" in volume names.
    const auto string = [&](const char *key, const QString &value) {
        xml.writeTextElement(QStringLiteral("key"), QLatin1String(key));
        xml.writeTextElement(QStringLiteral("string"), value);
    };
    const auto boolean = [&](const char *key, bool value) {
        xml.writeTextElement(QStringLiteral("key"), QLatin1String(key));
        // A plist boolean is an empty element named true or false, not text inside an element.
        xml.writeEmptyElement(value ? QStringLiteral("true") : QStringLiteral("false"));
    };
    const auto integer = [&](const char *key, qint64 value) {
        xml.writeTextElement(QStringLiteral("key"), QLatin1String(key));
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value));
    };
    // From here to the end the keys are in alphabetical order, which is why the conditional ones
    // are scattered. A new key should go in at its place in that order.
    boolean("APFSSnapshot", false);
    string("BusProtocol", whole.protocol);
    string("Content", d.content);
    integer("DeviceBlockSize", whole.blockSize);
    string("DeviceIdentifier", d.bsdName);
    string("DeviceNode", d.deviceNode);
    if (!d.whole)
        string("DiskUUID", d.diskUuid);
    boolean("Ejectable", whole.ejectable);
    if (hasFs) {
        const Sim::FileSystemNames names = Sim::fileSystemNames(d.fsKind);
        string("FilesystemName", d.fsPersonality.isEmpty() ? names.personality : d.fsPersonality);
        string("FilesystemType", names.bundle);
        string("FilesystemUserVisibleName", names.userVisible);
    }
    if (d.mounted()) {
        // Limited in the same way as in info(), so both forms agree on the free space.
        const qint64 used = qBound<qint64>(0, d.usedBytes, d.size);
        integer("FreeSpace", d.size - used);
    }
    boolean("Internal", whole.internal);
    // A partition gets an empty text so that the key is present in each report; the media name
    // belongs to the whole disk.
    string("MediaName", d.whole ? d.mediaName : QString());
    string("MountPoint", d.mountPoint);
    string("ParentWholeDisk", whole.bsdName);
    boolean("RemovableMedia", whole.removable);
    integer("Size", d.size);
    if (d.mounted())
        integer("TotalSize", d.size);
    string("VolumeName", hasFs ? d.volumeName : QString());
    if (hasFs && !d.volumeUuid.isEmpty())
        string("VolumeUUID", d.volumeUuid);
    boolean("WholeDisk", d.whole);
    boolean("WritableMedia", whole.writable);
    // Needs all three: a mounted volume, a mount that is not read-only and a writable medium. An
    // unmounted volume therefore reports false.
    boolean("WritableVolume", d.mounted() && !d.readOnly && whole.writable);
    // Closes the dictionary, and the next call closes the plist element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

// A disk named as diskutil accepts it: BSD name, device node (also raw), mount point, volume UUID
// or volume name. Mount points may come as host paths inside the sysroot.
const Sim::Disk *find(const Sim::State &s, const QString &arg)
{
    // Without this test an empty argument would match the first volume that has an empty label or
    // UUID.
    if (arg.isEmpty())
        return nullptr;
    // Device names and mount points are tried first, so they win over a volume that happens to
    // carry the same text as its label. The pointer returned leads into `s`, and callers must keep
    // that state alive while they use it.
    if (const Sim::Disk *d = s.diskByNodeOrMount(Platform::macPath(arg)))
        return d;
    // The UUID matches in either case but the label must match exactly. When two volumes share a
    // label, the first in the state's order is taken.
    for (const Sim::Disk &d : s.disks)
        if (!d.fsKind.isEmpty() && (d.volumeUuid.compare(arg, Qt::CaseInsensitive) == 0 || d.volumeName == arg))
            return &d;
    return nullptr;
}

// Repeats the argument as typed, not in its converted macOS form.
Result notFound(const QString &arg) { return Result::fail(1, QStringLiteral("Could not find disk: %1\n").arg(arg)); }

// Avoids a double space for a volume without a label: "Volume on disk2s1 mounted" against "Volume
// STICK on disk2s1 mounted".
QString volumeWords(const Sim::Disk &d)
{
    return d.volumeName.isEmpty() ? QStringLiteral("Volume") : QStringLiteral("Volume ") + d.volumeName;
}

Result mountVolume(const QStringList &args, Context &c)
{
    QStringList rest = args;
    // The word is removed wherever it stands, so "readOnly disk2s1" and "disk2s1 readOnly" both
    // leave the disk as the first word.
    const bool readOnly = rest.removeAll(QStringLiteral("readOnly")) > 0;
    const QString arg = rest.value(0);
    // `s` is a snapshot, and `d` points into it. The mount below changes the Mac's own state and
    // not this copy, so `d` keeps its earlier values for the messages.
    const Sim::State s = c.mac.refreshed();
    const Sim::Disk *d = find(s, arg);
    if (!d)
        return notFound(arg);
    if (d->fsKind.isEmpty())
        return Result::fail(1, QStringLiteral("%1 on %2 failed to mount\n"
                                              "Perhaps the operation is not supported (kDAReturnUnsupported)\n"
                                              "If it has a partitioning scheme, us \"diskutil mountDisk\"\n"
                                              "If you think the volume is supported but damaged, try \"readOnly\" option\n")
                                   .arg(volumeWords(*d), arg));
    // Without a third-party driver macOS mounts NTFS read-only.
    const bool ro = readOnly || d->fsKind == QLatin1String("ntfs");
    QString error;
    // A volume that is already mounted skips the mount call and is reported as mounted. It keeps
    // its present mode, even if readOnly was asked for.
    if (!d->mounted() && c.mac.mount(d->bsdName, ro, QStringLiteral("diskutil"), &error).isEmpty())
        return Result::fail(1, QStringLiteral("%1 on %2 failed to mount\n").arg(volumeWords(*d), arg));
    return Result::ok(QStringLiteral("%1 on %2 mounted\n").arg(volumeWords(*d), arg));
}

Result unmountVolume(const QStringList &args, Context &c)
{
    QStringList rest = args;
    // The word is dropped so that it is not taken for the disk name; it does not change how the
    // volume is unmounted.
    rest.removeAll(QStringLiteral("force"));
    const QString arg = rest.value(0);
    const Sim::State s = c.mac.refreshed();
    const Sim::Disk *d = find(s, arg);
    if (!d)
        return notFound(arg);
    // An unmounted volume is an error with status 1 here, whereas unmountDisk passes over it and
    // can still succeed.
    if (!d->mounted())
        return Result::fail(1, QStringLiteral("%1 was already unmounted\n").arg(d->bsdName));
    QString error;
    if (!c.mac.unmount(d->bsdName, &error))
        return Result::fail(1, QStringLiteral("%1 on %2 failed to unmount: %3\n").arg(volumeWords(*d), d->bsdName, error));
    // Names the disk by its BSD name even when the user gave a label or mount point; the mount
    // command repeats the argument instead.
    return Result::ok(QStringLiteral("%1 on %2 unmounted\n").arg(volumeWords(*d), d->bsdName));
}

// The whole disk a disk belongs to (itself when the state names no other).
const Sim::Disk &wholeOf(const Sim::State &s, const Sim::Disk &d)
{
    // The result refers into `s` or is `d` itself, so it is valid only as long as they are.
    const Sim::Disk *whole = s.disk(d.parent);
    return whole ? *whole : d;
}

// Unmounts every volume of a whole disk; false when one of them stays mounted.
bool unmountAll(const Sim::State &s, const Sim::Disk &whole, Context &c)
{
    bool ok = true;
    QList<Sim::Disk> members = s.partitionsOf(whole.bsdName);
    // A disk without partitions carries its volume itself, so the whole disk has to be in the list
    // too.
    members.prepend(whole);
    for (const Sim::Disk &d : members) {
        QString error;
        // Goes on after a failure, so one busy volume does not keep the others mounted. The error
        // text is dropped because both callers print a general message.
        if (d.mounted() && !c.mac.unmount(d.bsdName, &error))
            ok = false;
    }
    return ok;
}

Result unmountDisk(const QStringList &args, Context &c)
{
    QStringList rest = args;
    // Only the wording of the failure message depends on this; the volumes are unmounted in the
    // same way.
    const bool force = rest.removeAll(QStringLiteral("force")) > 0;
    const QString arg = rest.value(0);
    const Sim::State s = c.mac.refreshed();
    const Sim::Disk *d = find(s, arg);
    if (!d)
        return notFound(arg);
    // Any partition or volume leads to its whole disk, so "unmountDisk disk2s1" also unmounts
    // disk2s2.
    const Sim::Disk &whole = wholeOf(s, *d);
    if (!unmountAll(s, whole, c))
        return Result::fail(1, QStringLiteral("%1 of %2 failed: at least one volume could not be unmounted\n")
                                   .arg(force ? QStringLiteral("Forced unmount") : QStringLiteral("Unmount"), whole.bsdName));
    return Result::ok(QStringLiteral("Unmount of all volumes on %1 was successful\n").arg(whole.bsdName));
}

Result eject(const QStringList &args, Context &c)
{
    const QString arg = args.value(0);
    const Sim::State s = c.mac.refreshed();
    const Sim::Disk *d = find(s, arg);
    if (!d)
        return notFound(arg);
    // Naming one partition ejects the entire disk it belongs to.
    const Sim::Disk whole = wholeOf(s, *d);
    // Comes before the detach so that a volume that stays mounted stops the eject while the disk
    // is still attached. Volumes that were already unmounted by then stay unmounted.
    if (!unmountAll(s, whole, c))
        return Result::fail(1, QStringLiteral("Unmount of %1 failed: at least one volume could not be unmounted\n").arg(whole.bsdName));
    QString error;
    // By the contract in SimMac.h the disk is gone even when releasing its loop device failed, so
    // this message does not prove that the disk is still there.
    if (!c.mac.detach(whole.bsdName, &error))
        return Result::fail(1, QStringLiteral("Eject of %1 failed: %2\n").arg(whole.bsdName, error));
    // Repeats what the user typed, so ejecting by partition prints "Disk disk2s1 ejected".
    return Result::ok(QStringLiteral("Disk %1 ejected\n").arg(arg));
}

Result infoCommand(const QStringList &args, Context &c)
{
    QStringList rest = args;
    // Has to be taken out before the test below, which treats a leading dash as a request for the
    // usage text. That also covers "-all" and means that a label starting with a dash cannot be
    // used here.
    const bool plist = rest.removeAll(QStringLiteral("-plist")) > 0;
    const QString arg = rest.value(0);
    if (arg.isEmpty() || arg.startsWith(QLatin1Char('-')))
        return Result::fail(1, QStringLiteral("Usage:  diskutil info[rmation] [-plist]\n"
                                              "        MountPoint|DiskIdentifier|DeviceNode|UUID | -all\n"
                                              "Display detailed information about a disk or partition.\n"
                                              "Root or administrator access is not required.\n"));
    const Sim::State s = c.mac.refreshed();
    const Sim::Disk *d = find(s, arg);
    if (!d)
        return notFound(arg);
    return Result::ok(plist ? infoPlist(*d, wholeOf(s, *d)) : info(*d, wholeOf(s, *d)));
}

Result list(Context &c)
{
    const Sim::State s = c.mac.refreshed();
    QString out;
    for (const Sim::Disk &w : s.disks) {
        // Partitions are printed under their whole disk by the inner loop, so they are passed over
        // here.
        if (!w.whole)
            continue;
        out += QStringLiteral("%1 (%2, physical):\n").arg(w.deviceNode, w.internal ? QStringLiteral("internal") : QStringLiteral("external"));
        out += QStringLiteral("   #:                       TYPE NAME                    SIZE       IDENTIFIER\n");
        // Positive widths align to the right and negative ones to the left. "   0:" and the field
        // of 27 make the type end in column 32. A disk without a partition scheme has no content
        // of its own recorded and shows the one for its file system.
        out += QStringLiteral("   0:%1 %2 %3 %4\n")
                   .arg(w.content.isEmpty() ? Sim::fileSystemNames(w.fsKind).content : w.content, 27)
                   .arg(w.fsKind.isEmpty() ? QString() : w.volumeName, -23)
                   .arg(QStringLiteral("*") + Sizes::diskutilShort(w.size), 10)
                   .arg(w.bsdName);
        // The index is not padded, so columns line up for one-digit numbers; partition 10 moves
        // its row one place to the right.
        for (const Sim::Disk &p : s.partitionsOf(w.bsdName))
            out += QStringLiteral("   %1:%2 %3 %4 %5\n")
                       .arg(p.partitionIndex)
                       .arg(p.content, 27)
                       .arg(p.volumeName, -23)
                       .arg(Sizes::diskutilShort(p.size), 10)
                       .arg(p.bsdName);
        out += QLatin1Char('\n');
    }
    return Result::ok(out);
}

} // namespace

// Entry point of the tool: the first word selects the command and the remaining words go to it
// unchanged. Each command loads its own refreshed state, so nothing is carried over between calls
// except through c.mac.
Result diskutil(const QStringList &args, Context &c)
{
    // value(0) gives an empty text when there are no arguments, which matches no verb and leads to
    // the usage text with status 1.
    const QString verb = args.value(0);
    const QStringList rest = args.mid(1);
    if (verb == QLatin1String("info") || verb == QLatin1String("information"))
        return infoCommand(rest, c);
    if (verb == QLatin1String("mount"))
        return mountVolume(rest, c);
    if (verb == QLatin1String("unmount") || verb == QLatin1String("umount"))
        return unmountVolume(rest, c);
    if (verb == QLatin1String("unmountDisk") || verb == QLatin1String("umountDisk"))
        return unmountDisk(rest, c);
    if (verb == QLatin1String("eject"))
        return eject(rest, c);
    if (verb == QLatin1String("list"))
        return list(c);
    return Result::fail(1, QStringLiteral("Disk Utility Tool\nUtility to manage local disks and volumes\n"
                                          "Usage:  diskutil [quiet] <verb> <options>, where <verb> is as follows:\n"
                                          "     list, info, mount, unmount, unmountDisk, eject\n"));
}

} // namespace MacTool
