// The one allow-list of the platform, its options, its theme and plug-ins, and the Qt options the
// client takes while it holds the product group.
#include "platform/hardened/PlatformGate.h"

#include <QList>
#include <cstdlib>

namespace {

// A platform and the options of it known to be safe.
struct AllowedPlatform
{
    const char *name;
    QList<QByteArray> options;
};
// xcb and wayland draw to the user's own display and take their input from it; offscreen and
// minimal draw nowhere and take no input. vnc listens on the network; eglfs and linuxfb read the
// input device nodes; minimalegl and the wayland-egl and xcomposite flavours draw through EGL or
// GLX, which the client keeps out while it holds the group. minimal's options pick its fonts.
const AllowedPlatform kPlatforms[] = {
    {"xcb", {}},
    {"wayland", {}},
    {"offscreen", {}},
    {"minimal", {"enable_fonts", "freetype", "fontconfig"}},
};

// The themes Qt's own desktop detection picks (the variable XDG_CURRENT_DESKTOP, which the client
// keeps, already leads to them): they read the desktop's settings and talk over the session bus.
const char *const kThemes[] = {"gtk3", "gnome", "kde", "generic", "xdgdesktopportal", "flatpak", "snap"};

// What an option's or a variable's value may be.
enum class Rule {
    Flag,           // an option without a value
    Text,           // any value: a title, geometry, session, display or visual
    Name,           // no '/': names among the system's own (a style, an icon of the theme)
    Platform,       // platform[:option...][;platform...], each of kPlatforms with its options
    Theme,          // one of kThemes, without options
    NoPlugin,       // the generic plug-ins: none
    QtPluginFolder, // where platform plug-ins load from: Qt's own folder only
};

// Qt's command-line options the client takes (QGuiApplication's, QApplication's and the xcb
// platform's), and the variables of the same meaning. Qt takes the options with one dash or two
// and their value as the next word; the gate also judges a value joined by '='.
struct Input
{
    const char *option;   // null for a variable only
    const char *variable; // null for an option only
    Rule rule;
};
const Input kInputs[] = {
    {"platform", "QT_QPA_PLATFORM", Rule::Platform},
    {"platformtheme", "QT_QPA_PLATFORMTHEME", Rule::Theme},
    {"plugin", "QT_QPA_GENERIC_PLUGINS", Rule::NoPlugin},
    {"platformpluginpath", "QT_QPA_PLATFORM_PLUGIN_PATH", Rule::QtPluginFolder},
    {"qwindowgeometry", nullptr, Rule::Text},
    {"geometry", nullptr, Rule::Text},
    {"qwindowtitle", nullptr, Rule::Text},
    {"title", nullptr, Rule::Text},
    {"qwindowicon", nullptr, Rule::Name},
    {"icon", nullptr, Rule::Name},
    {"style", nullptr, Rule::Name},
    {"session", nullptr, Rule::Text},
    {"display", nullptr, Rule::Text},
    {"name", nullptr, Rule::Text},
    {"visual", nullptr, Rule::Text},
    {"reverse", nullptr, Rule::Flag},
    {"nograb", nullptr, Rule::Flag},
    {"dograb", nullptr, Rule::Flag},
    {"widgetcount", nullptr, Rule::Flag},
    // Obsolete; Qt takes and ignores them.
    {"qdevel", nullptr, Rule::Flag},
    {"qdebug", nullptr, Rule::Flag},
};

// Qt lowers the names of platforms and themes before it looks for them; a name with other than
// ASCII letters lowers to none of the lists' names.
QByteArray lowered(const QByteArray &name)
{
    return name.toLower();
}

QByteArray joined(const QList<QByteArray> &words)
{
    return words.isEmpty() ? QByteArray("none") : words.join(", ");
}

QByteArray platformRefusal(const QByteArray &value)
{
    if (value.isEmpty())
        return QByteArray(); // Qt's default: xcb, or wayland in a Wayland session
    QList<QByteArray> names;
    for (const AllowedPlatform &platform : kPlatforms)
        names << platform.name;
    for (const QByteArray &entry : value.split(';')) {
        QList<QByteArray> options = entry.split(':');
        const QByteArray name = lowered(options.takeFirst());
        const AllowedPlatform *allowed = nullptr;
        for (const AllowedPlatform &platform : kPlatforms) {
            if (name == platform.name)
                allowed = &platform;
        }
        if (!allowed)
            return "the platform \"" + name + "\" is not one that draws only to the user's own display or nowhere ("
                   + names.join(", ") + ")";
        for (const QByteArray &option : options) {
            if (!allowed->options.contains(option))
                return "the option \"" + option + "\" of the platform " + allowed->name
                       + " is not one known to be safe (" + joined(allowed->options) + ")";
        }
    }
    return QByteArray();
}

QByteArray themeRefusal(const QByteArray &value)
{
    if (value.isEmpty())
        return QByteArray();
    QList<QByteArray> themes;
    for (const char *theme : kThemes)
        themes << theme;
    if (!themes.contains(lowered(value)))
        return "the platform theme \"" + value + "\" is not one Qt picks for a desktop (" + themes.join(", ") + ")";
    return QByteArray();
}

QByteArray valueRefusal(Rule rule, const QByteArray &value)
{
    switch (rule) {
    case Rule::Flag:
    case Rule::Text:
        return QByteArray();
    case Rule::Name:
        return value.contains('/') ? QByteArray("it names a path, where only a name is taken") : QByteArray();
    case Rule::Platform:
        return platformRefusal(value);
    case Rule::Theme:
        return themeRefusal(value);
    case Rule::NoPlugin:
        return value.isEmpty() ? QByteArray()
                               : QByteArray("no generic plug-in is loaded (they read input from the network or "
                                            "from input devices)");
    case Rule::QtPluginFolder:
        return value.isEmpty() ? QByteArray() : QByteArray("platform plug-ins load only from Qt's own folder");
    }
    return QByteArray("unknown rule");
}

// The input the word (without its dashes, and its '=' value) names, or null.
const Input *optionNamed(const QByteArray &name)
{
    for (const Input &input : kInputs) {
        if (input.option && name == input.option)
            return &input;
    }
    return nullptr;
}

} // namespace

namespace Platform {

bool PlatformGate::judges(const QByteArray &variable)
{
    for (const Input &input : kInputs) {
        if (input.variable && variable == input.variable)
            return true;
    }
    return false;
}

QByteArray PlatformGate::variableRefusal(const QByteArray &variable, const QByteArray &value)
{
    for (const Input &input : kInputs) {
        if (input.variable && variable == input.variable) {
            const QByteArray why = valueRefusal(input.rule, value);
            return why.isEmpty() ? why : variable + '=' + value + ": " + why;
        }
    }
    return variable + ": not a variable the platform gate judges";
}

QByteArray PlatformGate::argumentsRefusal(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        // Qt reads every word that starts with '-' as an option, even after "--".
        if (!word.startsWith('-'))
            continue;
        // Qt takes "--x" for "-x".
        const QByteArray bare = word.mid(word.startsWith("--") ? 2 : 1);
        const int equals = bare.indexOf('=');
        const QByteArray name = equals < 0 ? bare : bare.left(equals);
        const Input *input = optionNamed(name);
        if (!input)
            return word + ": not an option the client takes";
        QByteArray value;
        QByteArray given = word;
        if (equals >= 0) {
            if (input->rule == Rule::Flag)
                return word + ": the option takes no value";
            value = bare.mid(equals + 1);
        } else if (input->rule != Rule::Flag) {
            if (i + 1 >= argc)
                return word + ": the option needs a value";
            value = argv[++i];
            given += ' ' + value;
            // Qt's stages read the options one after another, and one may take for an option
            // what another takes for a value.
            if (value.startsWith('-'))
                return given + ": the value starts with '-', which Qt may read as an option";
        }
        const QByteArray why = valueRefusal(input->rule, value);
        if (!why.isEmpty())
            return given + ": " + why;
    }
    return QByteArray();
}

QByteArray PlatformGate::refusal(int argc, char **argv)
{
    QByteArray refused;
    for (const Input &input : kInputs) {
        // A theme the desktop names for every program is left out instead (ignoredTheme).
        if (!input.variable || !std::getenv(input.variable) || input.rule == Rule::Theme)
            continue;
        refused = variableRefusal(input.variable, std::getenv(input.variable));
        if (!refused.isEmpty())
            break;
    }
    if (refused.isEmpty())
        refused = argumentsRefusal(argc, argv);
    if (refused.isEmpty())
        return refused;
    return "The client cannot start with " + refused + ", while it holds the product group";
}

QByteArray PlatformGate::ignoredTheme()
{
    const char *theme = std::getenv("QT_QPA_PLATFORMTHEME");
    const QByteArray why = theme ? variableRefusal("QT_QPA_PLATFORMTHEME", theme) : QByteArray();
    return why.isEmpty() ? why : "Ignoring " + why + ": the client uses Qt's own theme";
}

} // namespace Platform
