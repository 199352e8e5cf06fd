// The client's choice of Qt Quick scene graph: software where OpenGL could only be emulated.
#include "common/SceneGraphChoice.h"

#include "platform/hardened/HardenedRuntime.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Variables through which a user or a test picks the scene graph themselves.
const char *const kChoiceVariables[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI", "QSG_RHI_BACKEND"};

// QDir::System makes the listing include device nodes, which are neither regular files nor
// directories; without it /dev/dri/renderD128 would not be found. A folder that does not exist
// lists nothing, so the answer is false.
bool hasEntry(const QString &dir, const QString &pattern)
{
    return !QDir(dir).entryList({pattern}, QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

} // namespace

SceneGraphChoice::Facts SceneGraphChoice::gather(const QString &deviceRoot)
{
    Facts facts;
    facts.holdsGroup = Platform::holdsGrantedGroup();
    // The first non-empty variable in the array's order is recorded and the rest are not looked
    // at; one set to an empty string counts as unset.
    for (const char *name : kChoiceVariables) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            facts.environmentBackend = QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name);
            break;
        }
    }
    const QString forced = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" in either case mean not forced; another value, "no" included,
    // counts as forced.
    facts.softwareGlForced = !forced.isEmpty() && forced != QLatin1String("0")
                             && forced.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    // Mesa drives a GPU through a DRM render node; NVIDIA's own driver through /dev/nvidiaN.
    facts.gpuDevice = hasEntry(deviceRoot + QStringLiteral("/dri"), QStringLiteral("renderD*"))
                      || hasEntry(deviceRoot, QStringLiteral("nvidia[0-9]*"));
    return facts;
}

bool SceneGraphChoice::xServerOffersGpu(const QByteArray &display)
{
    // An empty display is passed as null, which makes xcb read DISPLAY itself. xcb_connect returns
    // an object even on failure, so the error path still has to disconnect it.
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return true;
    }
    // One round trip for the three questions.
    static const char *const kExtensions[] = {"DRI3", "DRI2", "NV-GLX"};
    xcb_query_extension_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_query_extension(connection, uint16_t(qstrlen(kExtensions[i])), kExtensions[i]);
    bool offered = false;
    // The loop does not stop at the first hit, so each cookie's reply is fetched and freed. A null
    // reply counts as not present.
    for (const xcb_query_extension_cookie_t &cookie : cookies) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        offered = offered || (reply && reply->present);
        free(reply);
    }
    xcb_disconnect(connection);
    return offered;
}

SceneGraphChoice::Backend SceneGraphChoice::decide(const Facts &facts)
{
    // The order of the tests is the precedence: holding the group overrides the environment's
    // choice, which overrides the machine's facts, so QSG_RHI=1 without a GPU still gives
    // Environment.
    if (facts.holdsGroup)
        return Backend::Software;
    if (!facts.environmentBackend.isEmpty())
        return Backend::Environment;
    if (facts.softwareGlForced || !facts.gpuDevice || !facts.displayGpu)
        return Backend::Software;
    return Backend::OpenGL;
}

QString SceneGraphChoice::describe(const Facts &facts)
{
    switch (decide(facts)) {
    case Backend::Environment:
        return QStringLiteral("Scene graph: as the environment chose (%1)").arg(facts.environmentBackend);
    case Backend::Software:
        // These tests must keep decide()'s order, or the log would name a reason that did not
        // decide. The last text is reached by elimination, when only displayGpu is false.
        if (facts.holdsGroup)
            return QStringLiteral("Scene graph: software (the client holds the product group, so no GL driver loads)");
        if (facts.softwareGlForced)
            return QStringLiteral("Scene graph: software (LIBGL_ALWAYS_SOFTWARE asks for a software rasteriser)");
        if (!facts.gpuDevice)
            return QStringLiteral("Scene graph: software (no GPU device; OpenGL would be a software rasteriser)");
        return QStringLiteral("Scene graph: software (the X server offers no direct rendering; OpenGL would be "
                              "a software rasteriser)");
    case Backend::OpenGL:
        break;
    }
    return QStringLiteral("Scene graph: OpenGL (a GPU device is present)");
}

SceneGraphChoice::Backend SceneGraphChoice::apply()
{
    Facts facts = gather();
    // Only worth asking where the rest would choose OpenGL.
    if (decide(facts) == Backend::OpenGL && QGuiApplication::platformName() == QLatin1String("xcb"))
        facts.displayGpu = xServerOffersGpu(qgetenv("DISPLAY"));
    // Decided again because displayGpu may have changed: with a render node present but an X
    // server offering none of the three extensions, the first pass gives OpenGL and this one
    // Software.
    const Backend backend = decide(facts);
    if (backend == Backend::Software)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    qInfo().noquote() << describe(facts);
    return backend;
}
