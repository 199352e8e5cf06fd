#pragma once

#include <QByteArray>

// While the client holds the product group, whatever drives its windows acts with that group. Qt
// picks its window system platform, the platform's options, its theme, its generic plug-ins
// (input handlers, some of which listen on the network or read input device nodes) and the folder
// platform plug-ins load from from variables and from its command line; a platform such as vnc, or
// a plug-in such as tuiotouch, would let anyone who reaches the machine press the client's buttons.
// This is the one allow-list all of them pass, whatever their source: platforms that draw to the
// user's own display or nowhere (xcb, wayland, offscreen, minimal) with options known to be safe,
// the themes Qt itself picks for a desktop, no generic plug-in, Qt's own plug-in folder only, and
// of the command line only the Qt options listed here, each with a value of the kind it allows.
namespace Platform {

class PlatformGate
{
public:
    // Whether the variable is one the gate judges (ClientEnvironment keeps it only when allowed).
    static bool judges(const QByteArray &variable);
    // Why the gate refuses the variable with this value, empty when it allows it.
    static QByteArray variableRefusal(const QByteArray &variable, const QByteArray &value);
    // Why the gate refuses the first of the command line's words it refuses, empty when it allows
    // them all (words that are no option are Qt's and the client's to ignore).
    static QByteArray argumentsRefusal(int argc, char **argv);
    // The one line that ends the client: the refusal of the process's variables (but for the
    // theme's) or, when they pass, of its command line; empty when everything passes.
    static QByteArray refusal(int argc, char **argv);
    // The line that says the client starts without the platform theme the variable names, empty
    // when the gate allows it: a desktop sets its theme (qt5ct, say) for every program, and a theme
    // changes only the look, so one the gate does not take is dropped rather than refused. Asked
    // on the command line, it is refused.
    static QByteArray ignoredTheme();
};

} // namespace Platform
