/*
 * Stores the starting settings straight into the members, so construction emits no change signal.
 */
#include "TesNetwork.h"

#include <QDir>
#include <QStandardPaths>

TesNetwork::TesNetwork(QObject *parent) : QObject(parent)
{
    m_timeout = 5000;
    m_retry = 3;
    m_cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QDir::separator()
        + QStringLiteral("network");
    m_openLog = false;
}
