/*
 * Splits the tool's text into lines once; each lookup then scans them from the top, carrying the
 * latest serial number forward until a line names the wanted disk.
 */
#include "UsbSerialLookup.h"

#include "DeviceToolOutput.h"
#include "platform/ToolRunner.h"

#include <QRegularExpression>

UsbSerialLookup::UsbSerialLookup(const QString &output)
    : m_lines(output.split(QLatin1Char('\n')))
{
}

UsbSerialLookup UsbSerialLookup::read()
{
    return UsbSerialLookup(deviceToolOutput(
        Platform::ToolRunner::run(QStringLiteral("system_profiler"), {QStringLiteral("SPUSBDataType")})));
}

QString UsbSerialLookup::serialFor(const QString &bsdName) const
{
    if (bsdName.isEmpty())
        return QString();
    // Escaping makes the name match literally, whatever pattern characters it holds.
    const QRegularExpression name(QStringLiteral("(?<![A-Za-z0-9])%1(?![A-Za-z0-9])")
                                      .arg(QRegularExpression::escape(bsdName)));
    QString serial;
    bool haveSerial = false;
    for (const QString &line : m_lines) {
        // Without this reset, a device that prints no serial number would be given that of the
        // device before it.
        if (line.contains(QLatin1String("Product ID"))) {
            serial.clear();
            haveSerial = false;
        }
        if (line.contains(QLatin1String("Serial Number"))) {
            serial = deviceLineValue(line);
            haveSerial = true;
        }
        if (haveSerial && name.match(line).hasMatch())
            return serial;
    }
    return QString();
}
