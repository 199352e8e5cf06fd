// The client's choice of Qt Quick scene graph: software where OpenGL could only be emulated.
#include "common/SceneGraphChoice.h"

#include <QDebug>
#include <QDir>
#include <QQuickWindow>

namespace {

// Variables through which a user or a test picks the scene graph themselves.
const char *const kChoiceVariables[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI", "QSG_RHI_BACKEND"};

bool hasEntry(const QString &dir, const QString &pattern)
{
    return !QDir(dir).entryList({pattern}, QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

} // namespace

SceneGraphChoice::Facts SceneGraphChoice::gather(const QString &deviceRoot)
{
    Facts facts;
    for (const char *name : kChoiceVariables) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            facts.environmentBackend = QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name);
            break;
        }
    }
    const QString forced = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
    facts.softwareGlForced = !forced.isEmpty() && forced != QLatin1String("0")
                             && forced.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    // Mesa drives a GPU through a DRM render node; NVIDIA's own driver through /dev/nvidiaN.
    facts.gpuDevice = hasEntry(deviceRoot + QStringLiteral("/dri"), QStringLiteral("renderD*"))
                      || hasEntry(deviceRoot, QStringLiteral("nvidia[0-9]*"));
    return facts;
}

SceneGraphChoice::Backend SceneGraphChoice::decide(const Facts &facts)
{
    if (!facts.environmentBackend.isEmpty())
        return Backend::Environment;
    if (facts.softwareGlForced || !facts.gpuDevice)
        return Backend::Software;
    return Backend::OpenGL;
}

QString SceneGraphChoice::describe(const Facts &facts)
{
    switch (decide(facts)) {
    case Backend::Environment:
        return QStringLiteral("Scene graph: as the environment chose (%1)").arg(facts.environmentBackend);
    case Backend::Software:
        return facts.softwareGlForced
                   ? QStringLiteral("Scene graph: software (LIBGL_ALWAYS_SOFTWARE asks for a software rasteriser)")
                   : QStringLiteral("Scene graph: software (no GPU device; OpenGL would be a software rasteriser)");
    case Backend::OpenGL:
        break;
    }
    return QStringLiteral("Scene graph: OpenGL (a GPU device is present)");
}

SceneGraphChoice::Backend SceneGraphChoice::apply()
{
    const Facts facts = gather();
    const Backend backend = decide(facts);
    if (backend == Backend::Software)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    qInfo().noquote() << describe(facts);
    return backend;
}
