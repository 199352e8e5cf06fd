#pragma once

#include <QString>

// Which Qt Quick scene graph the client renders with. Where the only OpenGL can be a software
// rasteriser (Mesa's llvmpipe, softpipe, swrast) the software adaptation draws the same windows in
// less than half the start-up time and memory, because Mesa and its LLVM JIT never load. Whether
// that is so is read from the machine without loading any OpenGL: Mesa's LLVM library cannot be
// unloaded once a probe has opened it. A backend chosen by the user's environment is kept, except
// while the client holds the product group: then it is always the software one, so that no GL
// library or driver (which would read the user's shader caches and compile code) is loaded.
class SceneGraphChoice
{
public:
    enum class Backend { Environment, OpenGL, Software };

    // What the decision looks at.
    struct Facts
    {
        bool holdsGroup = false; // the process holds the product group (the installed client)
        QString environmentBackend; // "QT_QUICK_BACKEND=software" and the like, empty when unset
        bool softwareGlForced = false; // LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasteriser
        bool gpuDevice = false; // a GPU's device node (DRM render node or NVIDIA device) exists
        bool displayGpu = true; // the display server can hand OpenGL to a GPU (not so for Xvfb)
    };

    // The process's, the environment's and the device folder's facts; displayGpu is left true.
    static Facts gather(const QString &deviceRoot = QStringLiteral("/dev"));
    // Whether the X server on `display` offers direct rendering (DRI3 or DRI2) or NVIDIA's GLX;
    // without them its OpenGL is Mesa's software rasteriser. True when it cannot be asked.
    static bool xServerOffersGpu(const QByteArray &display);
    static Backend decide(const Facts &facts);
    // The log line telling the choice and its reason.
    static QString describe(const Facts &facts);

    // Gathers (asking the X server when the application runs on xcb), decides, sets the scene graph's backend before any window exists and logs the
    // choice once. Returns the choice.
    static Backend apply();
};
