// The update check, the log upload and the uninstall are not part of this build yet. Until they
// are, each request is logged and refused: the update check and the upload send nothing (as when
// they fail), and no uninstall is scheduled, so no client is told that one has started.
#include "ntfsservice.h"

#include <QDebug>

void ntfsservice::HaldRequestCheckUpdate(bool manual)
{
    qWarning() << "Update check is not available, manual:" << manual;
}

void ntfsservice::HaldRequestUpload(const QString &logPath, bool manual, const QString &category)
{
    qWarning() << "Log upload is not available:" << logPath << manual << category;
}

bool ntfsservice::scheduleUninstall()
{
    qWarning() << "Uninstall is not available";
    return false;
}
