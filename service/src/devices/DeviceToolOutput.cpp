/*
 * Turns a tool run into text and takes single values out of its lines.
 */
#include "DeviceToolOutput.h"

#include "platform/ToolRunner.h"

QString toolTextUpToZero(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

QString deviceToolOutput(const Platform::ToolResult &result)
{
    if (!result.started || result.timedOut || result.crashed)
        return QString();
    return toolTextUpToZero(result.standardOutput);
}

QString deviceLineValue(const QString &line)
{
    // "Mounted: Yes" gives "Yes"; a line without a colon gives an empty text.
    return line.section(QLatin1Char(':'), 1, 1).trimmed();
}
