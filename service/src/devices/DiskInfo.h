#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// One output of "diskutil info <BSD name>", read by labels. In the text form a label matches a
// line that contains it anywhere (case-sensitive); the first matching line counts. A line's value
// is the text between its first and second colon, trimmed, so a value with a colon of its own is
// cut there. An empty output (tool failed or timed out) reads every label as absent.
//
// The property-list form ("diskutil info -plist") answers the same readers from its keys with
// every value whole: a volume name or mount point holding a line break or a colon can neither cut
// its own value nor pass for another label's line, as it can in the text form.
class DiskInfo
{
public:
    DiskInfo() = default;
    explicit DiskInfo(const QString &output);

    // The property-list form; an output that is no property list reads every label as absent.
    static DiskInfo fromPropertyList(const QByteArray &xml);

    // Runs "diskutil info -plist" for the BSD name (30000 ms limit) and keeps its dictionary.
    static DiskInfo read(const QString &bsdName);

    bool isEmpty() const { return m_text.isEmpty() && m_keys.isEmpty(); }

    // The value of the first line holding the label (in the property-list form: of the key that
    // stands for the label); empty when there is none.
    QString value(const QString &label) const;

    // The readers the service names, each with its label rule.
    QString getDeviceNode() const;       // "Device Node:"
    QString getFileSystemName() const;   // "Name (User Visible):"
    // True when the first line holding "Volume Read-Only:" or "Read-Only Volume:" says "Yes" or
    // "Not applicable (not mounted)"; false otherwise and without such a line.
    bool getDeviceReadWrite() const;
    QString getDeviceMountPoint() const; // "Mount Point:"
    bool isMounted() const;              // "Mounted:" is exactly "Yes"
    // "64.0 GB" from the first "Disk Size:" line whose value starts with a number and a unit;
    // empty when none does.
    QString getDeviceSize() const;

    QString volumeName() const;     // "Volume Name:"
    QString deviceLocation() const; // "Device Location:" (External or Internal)
    QString volumeUuid() const;     // "Volume UUID:"
    // True when the output mentions "APFS Volume Snapshot" or "APFS Snapshot Name" anywhere.
    bool isApfsSnapshot() const;

    // The media-name scan: the first "Device / Media Name:" value ends it; the whole-disk name is
    // the last "Part of Whole:" value seen before that line.
    QString mediaName() const;
    QString wholeDiskName() const;

private:
    QString m_text;
    QStringList m_lines;
    QVariantMap m_keys; // the property-list form
};

// Reads diskutil info for a BSD name; DiskInfo::read, or a stand-in in tests.
using DiskInfoReader = std::function<DiskInfo(const QString &bsdName)>;
