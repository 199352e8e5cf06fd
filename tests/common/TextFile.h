// Header-only, so test programs of any component can use it without linking the simulated Mac.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A file's whole text (a log, a call log, a tool's output file); empty when it cannot be read.
inline QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Writes the file anew, making its folder first, with the permissions `mode` when given; false
// when it cannot be written whole.
inline bool writeAll(const QString &path, const QByteArray &content, QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()
           && (!mode || file.setPermissions(mode));
}
