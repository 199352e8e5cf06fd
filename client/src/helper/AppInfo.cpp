// The application's version for QML.
#include "AppInfo.h"

// Holds one version string, "1.0.0" until setVersion() receives a different one; an equal value
// emits nothing.
AppInfo::AppInfo() : m_version(QStringLiteral("1.0.0")) {}

AppInfo *AppInfo::instance()
{
    static AppInfo *info = new AppInfo();
    return info;
}

void AppInfo::setVersion(const QString &version)
{
    if (version == m_version)
        return;
    m_version = version;
    emit versionChanged();
}
