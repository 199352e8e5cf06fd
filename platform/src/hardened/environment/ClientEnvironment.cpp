// What the client keeps of its environment and takes from its command line while it holds the
// product group.
#include "platform/hardened/ClientEnvironment.h"

#include "platform/CodeSignature.h"
#include "platform/hardened/HardenedRuntime.h"
#include "platform/hardened/PlatformGate.h"

#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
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
    // Input method and style, by name; the desktop the theme follows. The platform, its theme and
    // plug-ins are PlatformGate's.
    {"QT_IM_MODULE", Value::Name},
    {"XMODIFIERS", Value::Name},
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

// Whether the process holds the product group: granted by the file it runs (root's too), or its
// own group.
bool holdsProductGroup()
{
    if (Platform::holdsGrantedGroup())
        return true;
    const Platform::CodeSignature signature;
    gid_t real, effective, saved;
    return signature.known() && ::getresgid(&real, &effective, &saved) == 0
           && (real == gid_t(signature.gid()) || effective == gid_t(signature.gid()) || saved == gid_t(signature.gid()));
}

} // namespace

namespace Platform {

bool ClientEnvironment::keeps(const QByteArray &name, const QByteArray &value)
{
    if (PlatformGate::judges(name))
        return PlatformGate::variableRefusal(name, value).isEmpty();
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

bool ClientEnvironment::apply(int argc, char **argv)
{
    if (holdsProductGroup()) {
        const QByteArray refusal = PlatformGate::refusal(argc, argv);
        if (!refusal.isEmpty()) {
            std::fprintf(stderr, "%s\n", refusal.constData());
            return false;
        }
        const QByteArray ignored = PlatformGate::ignoredTheme();
        if (!ignored.isEmpty())
            std::fprintf(stderr, "%s\n", ignored.constData());
        keepOnlyNeeded();
    }
    // Compiled QML in the user's cache folder would run in place of the source it claims to be.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    return true;
}

} // namespace Platform
