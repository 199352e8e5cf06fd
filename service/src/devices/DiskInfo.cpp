#include "DiskInfo.h"

#include "DeviceToolOutput.h"
#include "platform/ToolRunner.h"

#include <QRegularExpression>

namespace {

const QString kMediaNameLabel = QStringLiteral("Device / Media Name:");
const QString kWholeLabel = QStringLiteral("Part of Whole:");

} // namespace

DiskInfo::DiskInfo(const QString &output)
    : m_text(output), m_lines(output.split(QLatin1Char('\n')))
{
}

DiskInfo DiskInfo::read(const QString &bsdName)
{
    return DiskInfo(deviceToolOutput(
        Platform::ToolRunner::run(QStringLiteral("diskutil"), {QStringLiteral("info"), bsdName})));
}

QString DiskInfo::value(const QString &label) const
{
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
    return value(QStringLiteral("Mounted:")) == QLatin1String("Yes");
}

QString DiskInfo::getDeviceSize() const
{
    // "64.0 GB (64023257088 Bytes) (exactly ...)" or "2 TB": number, blank, unit, then an
    // opening parenthesis or the end.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^ ([\d.]+) \s+ ([TGMK]?B) (?= \s*\( | \s*$ ))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::ExtendedPatternSyntaxOption);
    for (const QString &line : m_lines) {
        if (!line.contains(QLatin1String("Disk Size:")))
            continue;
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
    return value(QStringLiteral("Device Location:"));
}

QString DiskInfo::volumeUuid() const
{
    return value(QStringLiteral("Volume UUID:"));
}

bool DiskInfo::isApfsSnapshot() const
{
    return m_text.contains(QLatin1String("APFS Volume Snapshot")) || m_text.contains(QLatin1String("APFS Snapshot Name"));
}

QString DiskInfo::mediaName() const
{
    return value(kMediaNameLabel);
}

QString DiskInfo::wholeDiskName() const
{
    QString whole;
    for (const QString &line : m_lines) {
        if (line.contains(kMediaNameLabel))
            break;
        if (line.contains(kWholeLabel))
            whole = deviceLineValue(line);
    }
    return whole;
}
