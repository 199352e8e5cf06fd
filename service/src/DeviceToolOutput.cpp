/*
 * Turns the output of a tool run that ended normally into text, and picks the value out of a
 * "name: value" line.
 */
#include "DeviceToolOutput.h"

#include "platform/ToolRunner.h"

QString deviceToolOutput(const Platform::ToolResult &result)
{
    if (!result.started || result.timedOut || result.crashed)
        return QString();
    QByteArray bytes = result.standardOutput;
    // Text ends at the first zero byte, as a C string would; output without one is kept whole.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

QString deviceLineValue(const QString &line)
{
    // Takes only what lies between the first and second colon: "a: b: c" gives "b", and a line
    // without a colon gives an empty text.
    return line.section(QLatin1Char(':'), 1, 1).trimmed();
}
