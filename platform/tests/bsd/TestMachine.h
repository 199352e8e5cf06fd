/*
 * Builds a temporary machine directory and writes its first state file. The helpers that change
 * the machine go through a short-lived SimState on that directory, so the state lives in the file
 * and not in this object. The environment variable is process-wide, so only one instance should
 * exist at a time.
 */
#pragma once

// A throw-away simulated Mac for one test program: a fresh sysroot under /tmp (named by
// BRINDLEMOOR_SYSROOT while it lives) with a machine state the test fills directly.

#include "platform/Platform.h"
#include "sim/SimState.h"

#include <QDir>
#include <QTemporaryDir>

class TestMachine
{
public:
    TestMachine() : m_dir(QStringLiteral("/tmp/bm.XXXXXX"))
    {
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_dir.path()));
        QDir().mkpath(m_dir.path() + QStringLiteral("/Volumes"));
        // Returning true makes modify write the unchanged default state, so the state file exists
        // before a test reads it.
        state().modify([](Sim::State &) { return true; });
    }
    // This body runs before m_dir is destroyed, so the variable is unset before the directory is
    // deleted.
    ~TestMachine() { qunsetenv(Platform::kSysrootVariable); }

    bool ok() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // The strings are joined without a separator, so macPath must start with a slash.
    QString host(const QString &macPath) const { return root() + macPath; }
    SimState state() const { return SimState(root()); }

    // An external USB stick "diskN" with one partition "diskNs1" holding a volume of `kind`.
    void addStick(int number, const QString &label, const QString &kind = QStringLiteral("ntfs"),
                  const QString &serial = QStringLiteral("AA0011"))
    {
        state().modify([&](Sim::State &s) {
            const QString whole = QStringLiteral("disk%1").arg(number);
            Sim::Disk d;
            d.bsdName = whole;
            d.deviceNode = QStringLiteral("/dev/") + whole;
            d.parent = whole;
            d.whole = true;
            d.mediaName = QStringLiteral("Flash Disk");
            d.usbSerial = serial;
            d.protocol = QStringLiteral("USB");
            d.size = 64023257088;
            d.content = QStringLiteral("FDisk_partition_scheme");
            s.disks.append(d);

            // The copy keeps the serial, protocol and parent, which must stay the whole disk's
            // name.
            Sim::Disk p = d;
            p.bsdName = whole + QStringLiteral("s1");
            p.deviceNode = QStringLiteral("/dev/") + p.bsdName;
            p.whole = false;
            p.partitionIndex = 1;
            // The partition fills the disk after its offset: 64023257088 - 1048576 = 64022208512.
            p.size = 64022208512;
            p.offset = 1048576;
            p.fsKind = kind;
            p.volumeName = label;
            p.content = kind == QLatin1String("ntfs") ? QStringLiteral("Windows_NTFS") : QStringLiteral("DOS_FAT_32");
            s.disks.append(p);
            return true;
        });
    }

    void setNtfsRegistered(bool registered) { state().setNtfsRegistered(registered); }

    void setDisk(const QString &bsdName, const std::function<void(Sim::Disk &)> &change)
    {
        state().updateDisk(bsdName, change);
    }

private:
    QTemporaryDir m_dir;
};
