#pragma once

#include <QQmlExtensionPlugin>

// The QML extension plug-in of the module "Tessella"; all work is done by the Tessella object.
class TessellaPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    void registerTypes(const char *uri) override;
    void initializeEngine(QQmlEngine *engine, const char *uri) override;
};
