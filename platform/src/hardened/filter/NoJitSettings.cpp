// The switches that keep Qt and the QML engine from compiling code in a process holding the group.
#include "hardened/filter/NoJitSettings.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <atomic>

namespace Platform {

namespace {

struct Setting
{
    const char *name;
    const char *value;
};
const Setting kSettings[] = {
    // The QML engine's JIT; without it, its regular expressions are interpreted too.
    {"QV4_FORCE_INTERPRETER", "1"},
    // QRegularExpression's PCRE2 JIT.
    {"QT_ENABLE_REGEXP_JIT", "0"},
    // The xcb platform's GLX or EGL integration, which loads the GL driver.
    {"QT_XCB_GL_INTEGRATION", "none"},
};

std::atomic<bool> applied{false};

} // namespace

void NoJitSettings::apply()
{
    for (const Setting &setting : kSettings)
        qputenv(setting.name, setting.value);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    applied = true;
}

void NoJitSettings::removeFrom(QProcessEnvironment &environment)
{
    if (!applied)
        return;
    for (const Setting &setting : kSettings)
        environment.remove(QString::fromLatin1(setting.name));
}

} // namespace Platform
