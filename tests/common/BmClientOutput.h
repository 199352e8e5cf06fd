// Header-only: reading what bm-client printed about the records it received.
#pragma once

#include <QString>
#include <QStringList>

// The message types of the "received" lines of bm-client's output, in order.
inline QStringList receivedTypes(const QString &output)
{
    QStringList types;
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("received ")))
            types << line.section(QLatin1Char(' '), 1, 1);
    return types;
}
