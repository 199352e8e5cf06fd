// The default device icon of the client's icon folder.
#include "DefaultDeviceIcon.h"

#include "platform/Platform.h"

#include <QDebug>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

void DefaultDeviceIcon::ensure(const QString &dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("/device_icons");
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qWarning() << "Can not create icon:" << folder;
    const QString file = folder + QStringLiteral("/default_device_icon.png");
    if (QFileInfo::exists(file))
        return;

    constexpr int kSize = 240;
    QPixmap pixmap(kSize, kSize);
    // Transparent first: where the system has no icon, no uninitialised pixels reach the file.
    pixmap.fill(Qt::transparent);
    QIcon icon = QFileIconProvider().icon(QFileInfo(Platform::path(QStringLiteral("/dev/disk0"))));
    // A system without a disk icon (no icon theme) gets the client's own disk picture rather
    // than an empty one.
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/zavclient/res/image/HardDisk.png"));
    if (!icon.isNull()) {
        const QPixmap rendered = icon.pixmap(kSize, kSize, QIcon::Normal, QIcon::Off)
                                     .scaled(kSize, kSize, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
        QPainter painter(&pixmap);
        painter.drawPixmap((kSize - rendered.width()) / 2, (kSize - rendered.height()) / 2, rendered);
    }
    if (!pixmap.save(file, "PNG"))
        qWarning() << "Default icon create failure!";
}
