#pragma once

#include <QString>

// The icon shown for a device without an icon of its own: "device_icons/default_device_icon.png"
// in the client data folder, made once from the system's icon for the start-up disk (the client's
// own disk picture where the system has none).
class DefaultDeviceIcon
{
public:
    // Creates the icons folder and the default icon when they are missing; an existing icon is
    // never rewritten. Failures are logged and start-up goes on.
    static void ensure(const QString &dataFolder);
};
