// A platform theme plug-in of the user's own, keyed "bmplanted" and, to pass for the system's,
// "gtk3".
#include "PlantedMarker.h"

#include <QObject>
#include <QtPlugin>

class PlantedTheme : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "plantedtheme.json")
};

#include "plantedtheme.moc"
