#pragma once

#include <QString>

// The name of a device's icon file in the icons folder. The device id comes from the device
// (its serial number), so it is encoded: the name is made of letters, digits, '-', '_' and '%'
// escapes only, and can never name a path outside the folder. The icon store and the tray both
// name icon files through here.
namespace DeviceIconFile {

// "<encoded device id>_icon.png"; a plain serial number keeps its own spelling. An id whose
// encoding would pass the 255-byte name limit, or that holds lower-case letters (which a
// case-insensitive disk would fold together with upper-case ones), is named by its SHA-256
// digest instead: "=<64 hex digits>_icon.png". Names differ whenever ids differ, case included.
QString fileName(const QString &deviceId);

// `folder` + "/" + fileName(deviceId).
QString path(const QString &folder, const QString &deviceId);

} // namespace DeviceIconFile
