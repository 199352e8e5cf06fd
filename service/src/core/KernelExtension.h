#pragma once

#include <QString>

// The NTFS kernel extension as the service sees it: registered with the kernel or not, and
// loaded through kmutil.

// True when the file-system type "ntfs" is registered (the extension is loaded).
bool get_ntfs_kextstat();

// Loads the extension unless it is registered already (then true, text unchanged). Otherwise
// runs kmutil and sets `output` to its error text, or its standard output when that is empty.
// True only when kmutil ran, ended normally and returned 0.
bool kextload_ntfs(QString &output);
