#pragma once

#include <QString>
#include <QStringList>

// Where a volume is mounted: a new entry directly under /Volumes, named after the volume.
namespace MountPoint {

// The longest file name, in UTF-8 bytes, a directory under /Volumes may have.
constexpr int kMaxLeafBytes = 255;

// The label with what no line-based reader can carry taken out: NUL characters are dropped,
// other control characters and line or paragraph separators become "_". A volume's name on
// disk and its mount point are cleaned alike.
QString printableName(const QString &volumeName);

// The directory name a volume label stands for: the label as one path component. A "/" is shown
// as ":" (as the Finder does), the label is cleaned as by printableName(), and a label that is
// empty or names "." or ".." becomes "Untitled". The name is not cut to length here; see choose().
QString leafName(const QString &volumeName);

// The mount point, as a macOS path, for the volume among the names already under /Volumes
// (directories, files, symbolic links, mount points alike): "/Volumes/NAME", or the first free
// "/Volumes/NAME 1", "/Volumes/NAME 2", ... when that is taken. Names are compared without
// regard to case, as the volume holding /Volumes on a Mac does. A name longer than a file name
// may be is cut at a character boundary so that it, with its " N", fits in kMaxLeafBytes.
QString choose(const QString &volumeName, const QStringList &existingEntries);

} // namespace MountPoint
