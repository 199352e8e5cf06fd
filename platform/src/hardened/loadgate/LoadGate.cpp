// The one gate every library load passes while the process holds its granted group: the
// executable's own dlopen and dlmopen, which the libraries' calls bind to.
#include "hardened/loadgate/LoadGate.h"

#include "platform/hardened/HardenedRuntime.h"
#include "platform/hardened/RootOwnedPath.h"

#include <QDebug>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <string>

namespace Platform::LoadGate {

namespace {

using Open = void *(*)(const char *, int);
using OpenIn = void *(*)(Lmid_t, const char *, int);

Open realOpen()
{
    static const Open open = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    return open;
}

OpenIn realOpenIn()
{
    static const OpenIn open = reinterpret_cast<OpenIn>(::dlsym(RTLD_NEXT, "dlmopen"));
    return open;
}

// Logs a refused library once.
void noteRefusal(const std::string &path, const std::string &reason)
{
    static std::mutex mutex;
    static std::set<std::string> logged;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!logged.insert(path).second)
            return;
    }
    qWarning().noquote() << "Refused to load" << QString::fromStdString(path) << "-" << QString::fromStdString(reason);
}

// A path below /dev/null, which cannot exist: the loader fails on it, and its dlerror names the
// file and the reason as for any failed load.
std::string unopenable(const std::string &path, const std::string &reason)
{
    return "/dev/null/" + path + " (refused: " + reason + ")";
}

// Whether the file is a GL or Vulkan driver, or the integration that loads one: a driver compiles
// shaders to machine code and keeps them in the user's cache folder, and libglvnd opens the vendor
// a variable names from its constructor, before main cuts the environment. libglvnd's own
// dispatchers (libGL, libGLX, libGLdispatch), which Qt's libraries link, stay admitted.
bool isGraphicsDriver(const std::string &path)
{
    const std::string file = path.substr(path.rfind('/') + 1);
    const auto startsWith = [&](const char *prefix) { return file.rfind(prefix, 0) == 0; };
    const auto contains = [&](const char *part) { return file.find(part) != std::string::npos; };
    return startsWith("libGLX_") || startsWith("libEGL") || startsWith("libGLES") || startsWith("libgallium")
           || startsWith("libglapi") || startsWith("libvulkan") || startsWith("libnvidia-") || startsWith("libLLVM")
           || startsWith("libgbm") || contains("_dri.so") || startsWith("libqxcb-glx-integration")
           || startsWith("libqxcb-egl-integration");
}

// What the loader is asked to open for `name`: the resolved path of a trusted library (or its bare
// name), or an unopenable one. A name that resolves to nothing is only a miss, not logged (Qt and
// Mesa try several names for one library).
std::string admitted(const char *name)
{
    const RootOwnedPath library = RootOwnedPath::library(name);
    if (library.trusted() && isGraphicsDriver(library.path())) {
        const std::string reason = "no graphics driver runs while the product group is held";
        noteRefusal(library.path(), reason);
        return unopenable(library.path(), reason);
    }
    if (library.trusted())
        return library.path();
    if (library.found())
        noteRefusal(library.path(), library.refusal());
    return unopenable(library.path(), library.refusal());
}

} // namespace

void arm()
{
    realOpen();
    realOpenIn();
}

} // namespace Platform::LoadGate

using namespace Platform::LoadGate;

extern "C" {

// A library opened with RTLD_DEEPBIND would bind its own calls to the C library's dlopen before
// this one; opened without it, its loads pass the gate as every other library's do.
void *dlopen(const char *name, int flags) noexcept
{
    if (!name || !Platform::holdsGrantedGroup())
        return realOpen()(name, flags);
    const std::string path = admitted(name);
    return realOpen()(path.c_str(), flags & ~RTLD_DEEPBIND);
}

void *dlmopen(Lmid_t namespaceId, const char *name, int flags) noexcept
{
    if (!name || !Platform::holdsGrantedGroup())
        return realOpenIn()(namespaceId, name, flags);
    // A library in another namespace binds its own calls to that namespace's C library.
    if (namespaceId != LM_ID_BASE) {
        const std::string reason = "a namespace of its own would open libraries past the gate";
        noteRefusal(name, reason);
        return realOpenIn()(namespaceId, unopenable(name, reason).c_str(), flags);
    }
    const std::string path = admitted(name);
    return realOpenIn()(namespaceId, path.c_str(), flags & ~RTLD_DEEPBIND);
}

} // extern "C"
