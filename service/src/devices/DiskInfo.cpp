/*
 * Answers questions about one disk from diskutil's output, held either as text lines or as
 * property-list keys. A non-empty m_keys selects the key form in every reader that handles the two
 * differently; otherwise the lines are searched. Most readers go through value(), which translates
 * a text label into its key, while readers whose answer has another type or rule in the key form
 * branch on their own. An object with neither lines nor keys gives empty or false answers.
 */
#include "DiskInfo.h"

#include "DeviceToolOutput.h"
#include "XmlPropertyList.h"
#include "platform/ToolRunner.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kMediaNameLabel = QStringLiteral("Device / Media Name:");
const QString kWholeLabel = QStringLiteral("Part of Whole:");
const QString kMountPointKey = QStringLiteral("MountPoint");

// The property-list key that holds what a text label shows.
QString keyOfLabel(const QString &label)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("Device Node:"), QStringLiteral("DeviceNode")},
        {QStringLiteral("Name (User Visible):"), QStringLiteral("FilesystemUserVisibleName")},
        {QStringLiteral("Mount Point:"), kMountPointKey},
        {QStringLiteral("Volume Name:"), QStringLiteral("VolumeName")},
        {QStringLiteral("Volume UUID:"), QStringLiteral("VolumeUUID")},
        {kMediaNameLabel, QStringLiteral("MediaName")},
        {kWholeLabel, QStringLiteral("ParentWholeDisk")},
    };
    // A label outside the table, such as "Mounted:", gives an empty key and so reads as absent.
    // That is why isMounted() has its own branch for the key form.
    return keys.value(label);
}

// A byte count as diskutil shows a size: decimal units, one decimal ("64.0 GB").
QString diskutilSize(qint64 bytes)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    double v = double(bytes);
    int u = 0;
    // 64023257088 is divided three times, to 64.023, and shows as "64.0 GB". The bound on u keeps
    // the index inside the table, so still larger values stay in PB.
    while (v >= 1000.0 && u < 5) {
        v /= 1000.0;
        ++u;
    }
    // Plain bytes are shown whole, without a decimal: "512 B".
    if (u == 0)
        return QString::number(bytes) + QStringLiteral(" B");
    return QString::number(v, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[u]);
}

} // namespace

DiskInfo::DiskInfo(const QString &output)
    : m_text(output), m_lines(output.split(QLatin1Char('\n')))
{
}

DiskInfo DiskInfo::fromPropertyList(const QByteArray &xml)
{
    DiskInfo info;
    // If nothing can be read, m_keys stays empty and the readers fall through to the text form,
    // which has no lines either.
    info.m_keys = readXmlPropertyList(xml);
    return info;
}

DiskInfo DiskInfo::read(const QString &bsdName)
{
    // The output passes through deviceToolOutput() so that a failed run gives an empty text and a
    // zero byte ends it, as for other tool output; the parser then needs bytes again.
    return fromPropertyList(deviceToolOutput(Platform::ToolRunner::run(
        QStringLiteral("diskutil"), {QStringLiteral("info"), QStringLiteral("-plist"), bsdName})).toUtf8());
}

QString DiskInfo::value(const QString &label) const
{
    if (!m_keys.isEmpty()) {
        const QVariant v = m_keys.value(keyOfLabel(label));
        // Only a string counts. A key of another type reads as absent and is not converted.
        return v.type() == QVariant::String ? v.toString() : QString();
    }
    // The first line with the label decides, even if its value is empty; later ones are not tried.
    for (const QString &line : m_lines)
        if (line.contains(label))
            return deviceLineValue(line);
    return QString();
}

QString DiskInfo::getDeviceNode() const
{
    return value(QStringLiteral("Device Node:"));
}

QString DiskInfo::getFileSystemName() const
{
    return value(QStringLiteral("Name (User Visible):"));
}

bool DiskInfo::getDeviceReadWrite() const
{
    if (!m_keys.isEmpty()) {
        // As the text's "Volume Read-Only:": no file system is neither, not mounted counts as
        // read-only.
        if (m_keys.value(QStringLiteral("FilesystemType")).toString().isEmpty())
            return false;
        // A missing "WritableVolume" converts to false, so a mounted volume without that key
        // counts as read-only.
        return !isMounted() || !m_keys.value(QStringLiteral("WritableVolume")).toBool();
    }
    for (const QString &line : m_lines) {
        if (line.contains(QLatin1String("Volume Read-Only:")) || line.contains(QLatin1String("Read-Only Volume:"))) {
            const QString v = deviceLineValue(line);
            return v.contains(QLatin1String("Yes")) || v.contains(QLatin1String("Not applicable (not mounted)"));
        }
    }
    return false;
}

QString DiskInfo::getDeviceMountPoint() const
{
    return value(QStringLiteral("Mount Point:"));
}

bool DiskInfo::isMounted() const
{
    // In the key form a volume is mounted exactly when it has a mount point.
    if (!m_keys.isEmpty())
        return !getDeviceMountPoint().isEmpty();
    return value(QStringLiteral("Mounted:")) == QLatin1String("Yes");
}

QString DiskInfo::getDeviceSize() const
{
    if (!m_keys.isEmpty()) {
        const QVariant size = m_keys.value(QStringLiteral("Size"));
        // A missing, negative or differently typed size gives an empty text, not "0 B".
        return size.type() == QVariant::LongLong && size.toLongLong() >= 0 ? diskutilSize(size.toLongLong()) : QString();
    }
    // "64.0 GB (64023257088 Bytes) (exactly ...)" or "2 TB": number, blank, unit, then an
    // opening parenthesis or the end.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^ ([\d.]+) \s+ ([TGMK]?B) (?= \s*\( | \s*$ ))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::ExtendedPatternSyntaxOption);
    for (const QString &line : m_lines) {
        if (!line.contains(QLatin1String("Disk Size:")))
            continue;
        // "64.0 GB (64023257088 Bytes)" is captured as "64.0" and "GB". The lookahead refuses a
        // unit that runs on into a longer word, and a line that does not match leaves the search
        // going.
        const QRegularExpressionMatch m = pattern.match(deviceLineValue(line));
        if (m.hasMatch())
            return QStringLiteral("%1 %2").arg(m.captured(1), m.captured(2));
    }
    return QString();
}

QString DiskInfo::volumeName() const
{
    return value(QStringLiteral("Volume Name:"));
}

QString DiskInfo::deviceLocation() const
{
    if (!m_keys.isEmpty()) {
        const QVariant internal = m_keys.value(QStringLiteral("Internal"));
        // Without this test a missing key would convert to false and be reported as "External".
        if (internal.type() != QVariant::Bool)
            return QString();
        return internal.toBool() ? QStringLiteral("Internal") : QStringLiteral("External");
    }
    return value(QStringLiteral("Device Location:"));
}

QString DiskInfo::volumeUuid() const
{
    return value(QStringLiteral("Volume UUID:"));
}

bool DiskInfo::isApfsSnapshot() const
{
    // A missing key converts to false, meaning no snapshot.
    if (!m_keys.isEmpty())
        return m_keys.value(QStringLiteral("APFSSnapshot")).toBool();
    return m_text.contains(QLatin1String("APFS Volume Snapshot")) || m_text.contains(QLatin1String("APFS Snapshot Name"));
}

QString DiskInfo::mediaName() const
{
    return value(kMediaNameLabel);
}

QString DiskInfo::wholeDiskName() const
{
    // Keys have no line order, so the scan below, which depends on what comes before the media
    // name, is for the text form only.
    if (!m_keys.isEmpty())
        return value(kWholeLabel);
    QString whole;
    for (const QString &line : m_lines) {
        // Checked before the whole-disk label, so nothing from this line onwards can replace the
        // name found so far.
        if (line.contains(kMediaNameLabel))
            break;
        if (line.contains(kWholeLabel))
            whole = deviceLineValue(line);
    }
    return whole;
}
