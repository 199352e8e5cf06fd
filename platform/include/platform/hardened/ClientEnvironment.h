#pragma once

#include <QByteArray>

// The installed client runs set-group-ID to the product's group, so whatever code it runs acts with
// that group. The hardened runtime (HardenedRuntime.h) lets only root's libraries load; what
// libraries read from the environment is narrowed here, before anything reads it: while the client
// holds the group its platform, theme, plug-ins and command line pass PlatformGate, or it does not
// start, and it keeps only the variables it needs (display, locale, home, runtime folder, the
// simulated Mac, scaling, input-method and style names, its trace switch; no scene-graph or GL
// variable: the scene graph is then the software one) and of those only values that name no code
// or program. Always, it compiles QML in memory (never reading or writing a disk cache the user
// could have written).
namespace Platform {

class ClientEnvironment
{
public:
    // Called first thing in main, after entering the hardened runtime and before the application
    // exists. False, with the one line that says why on standard error, when the client holds the
    // product group and PlatformGate refuses what it would start with: the client then ends.
    static bool apply(int argc, char **argv);

    // Keeps only the variables keeps() accepts; the search path becomes the system's.
    static void keepOnlyNeeded();
    // Whether the client keeps the variable with this value.
    static bool keeps(const QByteArray &name, const QByteArray &value);

    // The search path the client runs with; its tools get theirs from the tool runner.
    static const char *searchPath() { return "/usr/bin:/bin:/usr/sbin:/sbin"; }
};

} // namespace Platform
