#pragma once

#include "sim/SimState.h"

#include <QString>
#include <QStringList>

// The operations that change the simulated Mac's disks: shared by macsim (people and tests) and
// the stand-in tools (diskutil mount, unmount, eject). Each one is a single locked transaction
// on the state plus the host work it needs (loop devices, device nodes, mount directories).
namespace Sim {

struct AttachOptions {
    QString image;              // host image file
    QString name;               // volume label when the medium carries none
    QString fs;                 // "ntfs", "exfat", "msdos", "apfs" or "none"
    QString serial;             // USB serial number
    QString media;              // "Device / Media Name"
    QString productId = QStringLiteral("0x5581");
    QString vendorId = QStringLiteral("0x0781");
    QString vendorName = QStringLiteral("SanDisk");
    bool internal = false;
    qint64 size = -1;           // shown size; the medium's size when -1
    bool partitioned = true;    // volume in partition s1 (else on the whole disk)
    enum class Backing { Auto, Loop, Image } backing = Backing::Auto;
};

class Mac
{
public:
    explicit Mac(const QString &sysroot);

    SimState &state() { return m_state; }
    // Host path of a macOS path inside this machine.
    QString hostPath(const QString &macPath) const;

    // Lays out the sysroot and writes a fresh state; keeps an existing state and its disks.
    // `toolBinary` is the multi-call stand-in linked at every macOS tool path.
    bool init(const QString &toolBinary, QString *error);

    // Adds a disk and returns its BSD name ("disk2"), or an empty text with `error` set.
    QString attach(const AttachOptions &options, QString *error);
    // Removes a whole disk with its partitions: unmounts, deletes the device nodes, releases
    // the loop device. The disk is gone afterwards even when releasing the loop device failed.
    bool detach(const QString &wholeBsdName, QString *error);

    // Mounts a volume the way diskutil does (a fresh directory under /Volumes); `readOnly`
    // chooses the mount mode. Returns the mount point (macOS form) or an empty text.
    QString mount(const QString &bsdName, bool readOnly, const QString &by, QString *error);
    // Unmounts a volume; false with `error` when it was not mounted.
    bool unmount(const QString &bsdName, QString *error);
    bool rename(const QString &bsdName, const QString &label, QString *error);

    // The state with every volume re-read from its medium (changes are saved).
    Sim::State refreshed();

    // Whether loop devices can back disks here (root with /dev/loop-control).
    static bool loopDevicesAvailable();

private:
    QString m_root;
    SimState m_state;
};

} // namespace Sim
