#include "common/LoadPathGuard.h"

#include <QDebug>
#include <QtGlobal>
#include <cstring>

namespace {

// Variables that name where QML, plug-ins or libraries come from.
const char *const kPathVariables[] = {
    "QML2_IMPORT_PATH",
    "QML_IMPORT_PATH",
    "QT_PLUGIN_PATH",
    "QT_QPA_PLATFORM_PLUGIN_PATH",
    "QT_QUICK_CONTROLS_STYLE_PATH",
    "QT_QUICK_CONTROLS_CONF",
    // The Vulkan loader Qt opens instead of libvulkan.
    "QT_VULKAN_LIB",
    // Turns the QML disk cache back on.
    "QML_FORCE_DISK_CACHE",
};

// Variables that name a style of Qt Quick Controls, or a widget style Qt Quick Controls also takes
// as its style: a name picks one of the system's, a path (with a slash) a folder of QML.
const char *const kStyleVariables[] = {
    "QT_QUICK_CONTROLS_STYLE",
    "QT_QUICK_CONTROLS_FALLBACK_STYLE",
    "QT_STYLE_OVERRIDE",
};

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

bool namesPath(const char *value)
{
    return value && std::strchr(value, '/');
}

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

QList<QByteArray> LoadPathGuard::ignoredVariables()
{
    QList<QByteArray> names;
    for (const char *name : kPathVariables)
        names << name;
    for (const char *name : kStyleVariables)
        names << name;
    return names;
}

void LoadPathGuard::apply(int &argc, char **argv)
{
    for (const char *name : kPathVariables) {
        if (qEnvironmentVariableIsSet(name)) {
            qWarning() << "Ignoring" << name << "- the client loads QML and plug-ins only from the product and the system";
            qunsetenv(name);
        }
    }
    for (const char *name : kStyleVariables) {
        if (namesPath(qgetenv(name).constData())) {
            qWarning() << "Ignoring" << name << "naming a path - the client takes styles only from the system";
            qunsetenv(name);
        }
    }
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
