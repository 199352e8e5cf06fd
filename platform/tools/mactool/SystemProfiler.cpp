// system_profiler SPUSBDataType: one device block per external USB disk, with its media and
// volumes, indented as macOS prints it.
#include "Sizes.h"
#include "Tool.h"

#include "sim/MediaProbe.h"

namespace MacTool {
namespace {

// Gathers the report as text. Indents are absolute columns chosen by the callers, so the nesting
// exists only in their numbers: 8 for a device, 12 for its media, 16 for a volume, with the fields
// of each two columns further in.
class Block
{
public:
    void line(int indent, const QString &text) { m_text += QString(indent, QLatin1Char(' ')) + text + QLatin1Char('\n'); }
    void field(int indent, const QString &label, const QString &value) { line(indent, label + QStringLiteral(": ") + value); }
    void blank() { m_text += QLatin1Char('\n'); }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// `v` is a partition, or the whole disk itself when device() finds no partitions on it.
void volume(Block &b, const Sim::Disk &v)
{
    b.line(16, (v.volumeName.isEmpty() ? v.bsdName : v.volumeName) + QLatin1Char(':'));
    b.field(18, QStringLiteral("Capacity"), Sizes::profiler(v.size));
    if (v.mounted()) {
        // The used bytes are held between 0 and the size, so the free space stays in that range
        // too: 120 used of 100 gives 0, not -20.
        b.field(18, QStringLiteral("Available"), Sizes::profiler(v.size - qBound<qint64>(0, v.usedBytes, v.size)));
        b.field(18, QStringLiteral("Writable"), v.readOnly ? QStringLiteral("No") : QStringLiteral("Yes"));
    }
    // A personality recorded on the disk wins over the usual one for its kind; without a kind the
    // line is left out.
    if (!v.fsKind.isEmpty())
        b.field(18, QStringLiteral("File System"),
                v.fsPersonality.isEmpty() ? Sim::fileSystemNames(v.fsKind).personality : v.fsPersonality);
    b.field(18, QStringLiteral("BSD Name"), v.bsdName);
    if (v.mounted())
        b.field(18, QStringLiteral("Mount Point"), v.mountPoint);
    b.field(18, QStringLiteral("Content"), v.content);
    if (!v.volumeUuid.isEmpty())
        b.field(18, QStringLiteral("Volume UUID"), v.volumeUuid);
}

// `location` is the running number of the printed disk, starting at 1; it serves only to give each
// device its own Location ID.
void device(Block &b, const Sim::State &s, const Sim::Disk &w, int location)
{
    b.line(8, w.mediaName + QLatin1Char(':'));
    b.blank();
    b.field(10, QStringLiteral("Product ID"), w.usbProductId);
    b.field(10, QStringLiteral("Vendor ID"), QStringLiteral("%1  (%2)").arg(w.usbVendorId, w.vendorName));
    b.field(10, QStringLiteral("Version"), QStringLiteral("1.00"));
    if (!w.usbSerial.isEmpty())
        b.field(10, QStringLiteral("Serial Number"), w.usbSerial);
    b.field(10, QStringLiteral("Speed"), QStringLiteral("Up to 5 Gb/sec"));
    b.field(10, QStringLiteral("Manufacturer"), w.vendorName);
    // The number is shifted into the upper hex digits and padded to eight: location 1 prints
    // "0x00100000 / 2", location 2 prints "0x00200000 / 3".
    b.field(10, QStringLiteral("Location ID"), QStringLiteral("0x%1 / %2").arg(location << 20, 8, 16, QLatin1Char('0')).arg(location + 1));
    b.field(10, QStringLiteral("Current Available (mA)"), QStringLiteral("900"));
    b.field(10, QStringLiteral("Current Required (mA)"), QStringLiteral("224"));
    b.field(10, QStringLiteral("Extra Operating Current (mA)"), QStringLiteral("0"));
    b.line(10, QStringLiteral("Media:"));
    b.line(12, w.mediaName + QLatin1Char(':'));
    b.field(14, QStringLiteral("Capacity"), Sizes::profiler(w.size));
    b.field(14, QStringLiteral("Removable Media"), w.removable ? QStringLiteral("Yes") : QStringLiteral("No"));
    b.field(14, QStringLiteral("BSD Name"), w.bsdName);
    b.field(14, QStringLiteral("Logical Unit"), QStringLiteral("0"));
    // No partitions means that the disk is listed as its own single volume below, and the map type
    // is "Unknown".
    const QList<Sim::Disk> parts = s.partitionsOf(w.bsdName);
    b.field(14, QStringLiteral("Partition Map Type"),
            parts.isEmpty() ? QStringLiteral("Unknown") : QStringLiteral("MBR (Master Boot Record)"));
    b.field(14, QStringLiteral("USB Interface"), QStringLiteral("0"));
    b.line(14, QStringLiteral("Volumes:"));
    if (parts.isEmpty())
        volume(b, w);
    for (const Sim::Disk &p : parts)
        volume(b, p);
    b.blank();
}

} // namespace

Result systemProfiler(const QStringList &args, Context &c)
{
    // Another data type, or none, gives empty output and status 0, not an error.
    if (!args.contains(QStringLiteral("SPUSBDataType")))
        return Result::ok();
    // One state serves the whole report, so the disks and the partitions looked up for them in
    // device() belong together.
    const Sim::State s = c.mac.refreshed();
    Block b;
    // The bus header is printed even when no disk follows, so a caller sees an empty bus rather
    // than no output.
    b.line(0, QStringLiteral("USB:"));
    b.blank();
    b.line(4, QStringLiteral("USB 3.1 Bus:"));
    b.blank();
    b.field(6, QStringLiteral("Host Controller Driver"), QStringLiteral("AppleUSBXHCITR"));
    b.field(6, QStringLiteral("PCI Device ID"), QStringLiteral("0x15f0 "));
    b.field(6, QStringLiteral("PCI Revision ID"), QStringLiteral("0x0006 "));
    b.field(6, QStringLiteral("PCI Vendor ID"), QStringLiteral("0x8086 "));
    b.blank();
    int location = 1;
    // Partitions are skipped here because device() prints them under their disk. The number goes
    // up only for a disk that is printed, so skipped ones leave no gaps in the Location IDs.
    for (const Sim::Disk &w : s.disks)
        if (w.whole && !w.internal && w.protocol == QLatin1String("USB"))
            device(b, s, w, location++);
    return Result::ok(b.text());
}

} // namespace MacTool
