// What the client keeps of its environment while it holds the product group, and the options it
// takes from its command line.
#include "platform/hardened/ClientEnvironment.h"

#include "platform/hardened/HardenedRuntime.h"

#include <QDebug>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char **environ;

namespace {

// What a kept variable's value may be.
enum class Value {
    Any,         // a path, a display or a number: names no code
    Name,        // a name (no '/'): picks among the system's own
    BusAddress,  // D-Bus addresses whose transports start no program
};
struct Kept
{
    const char *name;
    Value value;
};
const Kept kKept[] = {
    // The display and who may use it.
    {"DISPLAY", Value::Any},
    {"XAUTHORITY", Value::Any},
    {"WAYLAND_DISPLAY", Value::Any},
    // The user's folders and the simulated Mac.
    {"HOME", Value::Any},
    {"XDG_RUNTIME_DIR", Value::Any},
    {"BRINDLEMOOR_SYSROOT", Value::Any},
    // Locale (and LC_* below).
    {"LANG", Value::Name},
    {"LANGUAGE", Value::Name},
    // Scaling.
    {"QT_SCALE_FACTOR", Value::Name},
    {"QT_SCREEN_SCALE_FACTORS", Value::Name},
    {"QT_AUTO_SCREEN_SCALE_FACTOR", Value::Name},
    {"QT_ENABLE_HIGHDPI_SCALING", Value::Name},
    {"QT_SCALE_FACTOR_ROUNDING_POLICY", Value::Name},
    {"QT_FONT_DPI", Value::Name},
    {"QT_USE_PHYSICAL_DPI", Value::Name},
    // Input method, platform, theme and style, by name; the desktop the theme follows.
    {"QT_IM_MODULE", Value::Name},
    {"XMODIFIERS", Value::Name},
    {"QT_QPA_PLATFORM", Value::Name},
    {"QT_QPA_PLATFORMTHEME", Value::Name},
    {"QT_QUICK_CONTROLS_STYLE", Value::Name},
    {"QT_QUICK_CONTROLS_FALLBACK_STYLE", Value::Name},
    {"QT_STYLE_OVERRIDE", Value::Name},
    {"XDG_CURRENT_DESKTOP", Value::Name},
    {"XDG_SESSION_TYPE", Value::Name},
    {"DESKTOP_SESSION", Value::Name},
    // The session bus, for the input method and the theme.
    {"DBUS_SESSION_BUS_ADDRESS", Value::BusAddress},
    // The client's own trace lines.
    {"BM_CLIENT_TRACE", Value::Name},
};

bool namesPath(const char *value)
{
    return value && std::strchr(value, '/');
}

// Whether every address connects over a socket: unix (path, abstract, dir, tmpdir, runtime),
// tcp or nonce-tcp; unixexec, autolaunch, launchd and the rest start or find a program.
bool busAddressRunsNothing(const QByteArray &value)
{
    const QList<QByteArray> addresses = value.split(';');
    for (const QByteArray &address : addresses) {
        if (address.isEmpty())
            continue;
        const int colon = address.indexOf(':');
        const QByteArray transport = address.left(colon);
        if (colon < 0 || (transport != "unix" && transport != "tcp" && transport != "nonce-tcp"))
            return false;
    }
    return true;
}

// Options Qt reads from the command line, with their value, that name a plug-in folder, start the
// QML debugger (which runs what its peer sends) or name a style that may be a path.
enum class Drop { Always, WhenPath };
struct Option
{
    const char *name;
    Drop drop;
};
const Option kOptions[] = {
    {"platformpluginpath", Drop::Always},
    {"qmljsdebugger", Drop::Always},
    {"style", Drop::WhenPath},
};

// The option argv[i] names (with one or two dashes, its value joined by '=' or in the next
// argument), or null.
const Option *optionAt(char **argv, int i, const char **inlineValue)
{
    const char *arg = argv[i];
    if (arg[0] != '-')
        return nullptr;
    arg += arg[1] == '-' ? 2 : 1;
    for (const Option &option : kOptions) {
        const size_t length = std::strlen(option.name);
        if (std::strncmp(arg, option.name, length) != 0)
            continue;
        if (arg[length] == '\0') {
            *inlineValue = nullptr;
            return &option;
        }
        if (arg[length] == '=') {
            *inlineValue = arg + length + 1;
            return &option;
        }
    }
    return nullptr;
}

} // namespace

namespace Platform {

bool ClientEnvironment::keeps(const QByteArray &name, const QByteArray &value)
{
    for (const Kept &kept : kKept) {
        if (name != kept.name)
            continue;
        switch (kept.value) {
        case Value::Any:
            return true;
        case Value::Name:
            return !namesPath(value.constData());
        case Value::BusAddress:
            return busAddressRunsNothing(value);
        }
    }
    return name.startsWith("LC_") && !namesPath(value.constData());
}

void ClientEnvironment::keepOnlyNeeded()
{
    // Collected first: unsetting while walking environ would skip entries.
    std::vector<QByteArray> dropped;
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        const int equals = variable.indexOf('=');
        const QByteArray name = equals < 0 ? variable : variable.left(equals);
        if (!keeps(name, equals < 0 ? QByteArray() : variable.mid(equals + 1)))
            dropped.push_back(name);
    }
    for (const QByteArray &name : dropped)
        ::unsetenv(name.constData());
    ::setenv("PATH", searchPath(), 1);
}

void ClientEnvironment::apply(int &argc, char **argv)
{
    if (Platform::holdsGrantedGroup())
        keepOnlyNeeded();
    // Compiled QML in the user's cache folder would run in place of the source it claims to be.
    qputenv("QML_DISABLE_DISK_CACHE", "1");

    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char *inlineValue = nullptr;
        const Option *option = optionAt(argv, i, &inlineValue);
        if (!option) {
            argv[kept++] = argv[i];
            continue;
        }
        const bool separateValue = !inlineValue && i + 1 < argc;
        const char *value = inlineValue ? inlineValue : (separateValue ? argv[i + 1] : nullptr);
        if (option->drop == Drop::WhenPath && !namesPath(value)) {
            argv[kept++] = argv[i];
            continue;
        }
        qWarning() << "Ignoring the option" << argv[i] << "- the client loads QML and plug-ins only from the product and the system";
        if (separateValue)
            ++i;
    }
    argc = kept;
    argv[argc] = nullptr;
}

} // namespace Platform
