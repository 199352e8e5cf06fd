/*
 * Forwards both plug-in entry points, type registration and engine set-up, to one shared Tessella
 * instance.
 */
#include "TessellaPlugin.h"

#include "Singleton.h"
#include "Tessella.h"

void TessellaPlugin::registerTypes(const char *uri)
{
    Singleton<Tessella>::getInstance()->registerTypes(uri);
}

void TessellaPlugin::initializeEngine(QQmlEngine *engine, const char *uri)
{
    Singleton<Tessella>::getInstance()->initializeEngine(engine, uri);
}
