// CClient's device icons: the stored icon of a device, else one rendered from its mounted
// volume, else the default icon.
#include "CClient.h"

#include "component/DeviceIconFile.h"
#include "component/IconDatabaseManager.h"
#include "platform/Platform.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>

namespace {

constexpr int kIconSize = 240;

// Renders the system icon of the mounted volume into `target`; the path, or empty on failure
// (when no file is left behind).
QString renderVolumeIcon(const QString &mountPath, const QString &target)
{
    const QIcon icon = QFileIconProvider().icon(QFileInfo(Platform::path(mountPath)));
    if (!icon.isNull()) {
        const QImage image = icon.pixmap(kIconSize, kIconSize, QIcon::Normal, QIcon::Off)
                                 .toImage()
                                 .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
        if (!image.isNull() && image.save(target, "PNG"))
            return target;
    }
    QFile::remove(target);
    return QString();
}

} // namespace

void CClient::getDeviceIconPath(const QString &deviceId, const QString &mountPath)
{
    IconDatabaseManager *icons = IconDatabaseManager::instance();
    QString result = icons->getIconPath(deviceId);
    if (result.isEmpty() || !QFileInfo::exists(result)) {
        if (!mountPath.isEmpty()) {
            result = renderVolumeIcon(mountPath, DeviceIconFile::path(icons->iconFolder(), deviceId));
            if (!result.isEmpty()) {
                icons->saveIconPath(deviceId, result);
                // A row that could not be written took its file with it.
                if (!QFileInfo::exists(result))
                    result.clear();
            }
        } else {
            result = icons->iconFolder() + QStringLiteral("default_device_icon.png");
        }
    }
    // Notified also when the path did not change: the volume page reloads the picture.
    store(m_strIconPath, result, &CClient::strIconPathChanged);
}
