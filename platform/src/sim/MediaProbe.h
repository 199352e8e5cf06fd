#pragma once

#include "sim/SimState.h"

#include <QString>

// Reads what is really on a simulated disk's backing device or image: the boot sector tells the
// file-system kind, its label and serial. A volume that the formatter writes later thus shows up
// as NTFS without anyone telling the state.
namespace Sim {

// What macOS shows for one file-system kind ("ntfs", "exfat", "msdos", "apfs").
struct FileSystemNames {
    QString personality; // "File System Personality:", e.g. "NTFS"
    QString bundle;      // "Type (Bundle):", e.g. "ntfs"
    QString userVisible; // "Name (User Visible):", e.g. "Windows NT File System (NTFS)"
    QString content;     // partition content / type, e.g. "Windows_NTFS"
};
FileSystemNames fileSystemNames(const QString &kind);

struct Probe {
    bool read = false;       // the boot sector could be read (blank or not)
    bool recognised = false; // a known boot sector was found
    QString kind;            // "ntfs", "exfat", "msdos", "apfs"
    QString personality;     // "MS-DOS FAT16" differs from the default "MS-DOS FAT32"
    QString label;           // empty when the volume has none (or it could not be read)
    bool hasLabel = false;   // the label was read from the volume itself
    QString uuid;            // derived from the volume serial; empty when there is none
};

// Probes `path` (a block device or an image file) at byte `offset`. An unreadable or blank
// device gives recognised == false.
Probe probeVolume(const QString &path, qint64 offset = 0);

// Re-reads the disk's backing medium and updates its file-system kind, personality, volume name
// and UUID when the medium holds a recognised volume. A name given through the state (attach,
// rename) sticks while the medium keeps the volume and label it had when last read; a new volume
// there (a format) or a new label on it replaces the name with the medium's own, empty when the
// medium has none. Returns whether anything changed.
bool refreshFromMedia(Disk &disk);

} // namespace Sim
