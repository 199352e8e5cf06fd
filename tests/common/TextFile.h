// Header-only, so test programs of any component can use it without linking the simulated Mac.
#pragma once

#include <QFile>
#include <QString>

// A file's whole text (a log, a call log, a tool's output file); empty when it cannot be read.
inline QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
