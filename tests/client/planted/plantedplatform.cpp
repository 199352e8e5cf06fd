// A platform plug-in of the user's own, keyed "xcb" as the one the client runs on.
#include "PlantedMarker.h"

#include <QObject>
#include <QtPlugin>

class PlantedPlatform : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "plantedplatform.json")
};

#include "plantedplatform.moc"
