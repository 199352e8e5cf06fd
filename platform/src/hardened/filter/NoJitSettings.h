#pragma once

class QProcessEnvironment;

// What a process holding the product's group tells the libraries it loads, so that none of them
// needs the executable memory ExecFilter denies it: the QML engine runs interpreted and its
// regular expressions too, Qt's regular expressions are not compiled to machine code, the xcb
// platform loads no GL integration (whose GL driver would compile shaders and read the user's
// shader cache) and Qt keeps no compiled-shader disk cache. Its children, started through the
// spawner without the group, get none of these variables.
namespace Platform {

class NoJitSettings
{
public:
    // Sets the variables and the attribute, before the application or any engine exists.
    static void apply();
    // Removes what apply() set from a child's environment (nothing when it was not applied).
    static void removeFrom(QProcessEnvironment &environment);
};

} // namespace Platform
