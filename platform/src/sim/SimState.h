#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The simulated Mac's machine state: one JSON file, SYSROOT/.macsim/state.json. Every change
// takes an exclusive flock on SYSROOT/.macsim/state.lock, reads the current file, applies the
// change and replaces the file atomically (write a temporary file, fsync, rename), so several
// processes (macsim, the stand-in tools, the DiskArbitration run loop, mount(2)) can change it
// at once without losing each other's updates. Readers never see a half-written file.
//
// The typed records below keep every key they do not know (in `extra`), so code that adds its
// own keys through the raw JSON update is not undone by a typed update.
namespace Sim {

// One whole disk or one partition ("slice").
struct Disk {
    QString bsdName;          // "disk4", "disk4s1"
    QString deviceNode;       // macOS form: "/dev/disk4s1"
    QString parent;           // whole disk's BSD name; equal to bsdName for a whole disk
    bool whole = true;
    QString mediaName;        // "Device / Media Name" of the whole disk, e.g. "Flash Disk"
    QString usbSerial;        // USB serial number ("" for non-USB)
    QString usbProductId;     // "0x5583"
    QString usbVendorId;      // "0x0781"
    QString vendorName;       // manufacturer shown by system_profiler
    QString protocol;         // "USB", "SATA", "PCI-Express", "Apple Fabric"
    bool internal = false;
    bool removable = true;    // "Removable Media: Removable" vs "Fixed"
    bool ejectable = true;
    bool writable = true;     // media is writable (Read-Only Media: No)
    qint64 size = 0;          // bytes
    qint64 usedBytes = 0;     // space in use on the mounted volume (volume space comes from here)
    int blockSize = 512;
    qint64 offset = 0;        // byte offset of a partition inside its whole disk
    int partitionIndex = 0;   // 1 for "s1"; 0 for a whole disk
    QString content;          // IOContent: "FDisk_partition_scheme", "Windows_NTFS", "DOS_FAT_32"...
    QString fsKind;           // "ntfs", "exfat", "msdos", "apfs", "" for none
    QString fsPersonality;    // "NTFS", "ExFAT", "MS-DOS FAT32", "APFS"
    QString volumeName;
    QString volumeUuid;       // "" when the file system has none
    QString diskUuid;         // partition UUID
    QString mountPoint;       // macOS form, "" when not mounted
    bool readOnly = false;    // the volume is mounted read-only
    QString loopDevice;       // host loop device node backing this disk ("/dev/loop3", "/dev/loop3p1")
    QString imageFile;        // host image file backing this disk
    qint64 backingOffset = 0; // byte offset of this disk's data inside backingPath()
    QJsonObject extra;

    bool mounted() const { return !mountPoint.isEmpty(); }
    // Host path the device node resolves to: the loop device if any, else the image file.
    QString backingPath() const { return loopDevice.isEmpty() ? imageFile : loopDevice; }
    QJsonObject toJson() const;
    static Disk fromJson(const QJsonObject &o);
};

// Injected behaviour of one stand-in tool.
struct Fault {
    std::optional<int> exitCode;
    std::optional<QString> stdoutText; // replaces the tool's own output when set
    std::optional<QString> stderrText;
    int delayMs = 0;
    bool hang = false;  // never returns (until killed)
    bool crash = false; // dies of SIGSEGV
    QJsonObject extra;

    QJsonObject toJson() const;
    static Fault fromJson(const QJsonObject &o);
};

// One mount made through the mount(2) stand-in or a stand-in tool.
struct MountRecord {
    QString mountPoint;  // macOS form
    QString device;      // macOS form, "/dev/disk4s1"
    QString fsType;      // "ntfs"
    qint64 flags = 0;    // MNT_* flags
    QString argsHex;     // file-system argument record as hex
    QString by;          // who mounted: "mount", "diskutil", "macsim"
    qint64 pid = 0;
    QJsonObject extra;

    QJsonObject toJson() const;
    static MountRecord fromJson(const QJsonObject &o);
};

struct Machine {
    QString serialNumber;      // IOPlatformSerialNumber
    QString macosVersion;      // "13.6.1"
    QString macosBuild;        // "22G313"
    QStringList languages;     // AppleLanguages, preferred first
    QString model;             // "MacBookPro16,1"
};

struct Kext {
    bool ntfsRegistered = false; // the "ntfs" file-system type is known to the kernel
    bool approved = true;        // user allowed the extension (else kmutil reports Code=27)
    bool loadable = true;        // extension links and loads (else a link failure)
    bool signatureValid = true;  // code signature accepted (else kmutil reports Code=29)
    bool requiresReboot = false; // loading stages the extension for the next boot (Code=28)
};

// The whole state as typed values.
struct State {
    int generation = 0;    // increases on every write; lets watchers skip their own no-ops
    int nextDiskNumber = 2;
    Machine machine;
    Kext kext;
    QList<Disk> disks;                 // whole disks precede their partitions
    QMap<QString, Fault> faults;       // by tool name ("diskutil", "kmutil")
    QList<MountRecord> mounts;
    QJsonObject extra;

    Disk *disk(const QString &bsdName);
    const Disk *disk(const QString &bsdName) const;
    // The disk whose device node (macOS form, "/dev/disk4s1" or "disk4s1") or mount point matches.
    const Disk *diskByNodeOrMount(const QString &nameOrPath) const;
    QList<Disk> partitionsOf(const QString &wholeBsdName) const;
    bool removeDisk(const QString &bsdName); // with its partitions

    QJsonObject toJson() const;
    static State fromJson(const QJsonObject &o);
};

} // namespace Sim

class SimState
{
public:
    // The state of the simulated Mac rooted at `sysroot` (default: BRINDLEMOOR_SYSROOT).
    explicit SimState(const QString &sysroot = QString());

    QString sysroot() const { return m_root; }
    QString directory() const;   // SYSROOT/.macsim
    QString stateFile() const;   // SYSROOT/.macsim/state.json
    QString lockFile() const;    // SYSROOT/.macsim/state.lock
    QString callLogFile() const; // SYSROOT/.macsim/calls.jsonl
    bool exists() const;

    // The current state; an empty default state when the file does not exist yet.
    QJsonObject loadJson(QString *error = nullptr) const;
    Sim::State load(QString *error = nullptr) const;

    // Read-modify-write under the exclusive lock. The function sees the current state and
    // changes it in place; returning false from the typed form leaves the file untouched.
    bool update(const std::function<void(QJsonObject &)> &change, QString *error = nullptr);
    bool modify(const std::function<bool(Sim::State &)> &change, QString *error = nullptr);

    // Typed shortcuts, each one locked transaction (setters) or one read (getters).
    QList<Sim::Disk> disks() const;
    std::optional<Sim::Disk> disk(const QString &bsdName) const;
    bool updateDisk(const QString &bsdName, const std::function<void(Sim::Disk &)> &change,
                    QString *error = nullptr);

    bool ntfsRegistered() const;
    bool setNtfsRegistered(bool registered);
    Sim::Kext kext() const;

    Sim::Machine machine() const;
    QStringList preferredLanguages() const;

    std::optional<Sim::Fault> fault(const QString &tool) const;
    bool setFault(const QString &tool, const Sim::Fault &fault);
    bool clearFault(const QString &tool);

    QList<Sim::MountRecord> mounts() const;

    // Appends one JSON object as a line to the call log, under the same lock.
    bool appendCall(const QJsonObject &entry);

private:
    bool withLock(const std::function<bool()> &body, QString *error) const;

    QString m_root;
};
