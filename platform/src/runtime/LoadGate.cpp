// The one gate every library load passes while the process holds its granted group: the
// executable's own dlopen and dlmopen, which the libraries' calls bind to.
#include "runtime/LoadGate.h"

#include "platform/HardenedRuntime.h"
#include "platform/RootOwnedPath.h"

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

// Logs a refused library once; a name that resolves to nothing is only a miss (Qt and Mesa try
// several names for one library).
void noteRefusal(const RootOwnedPath &library)
{
    if (!library.found())
        return;
    static std::mutex mutex;
    static std::set<std::string> logged;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!logged.insert(library.path()).second)
            return;
    }
    qWarning().noquote() << "Refused to load" << QString::fromStdString(library.path()) << "-"
                         << QString::fromStdString(library.refusal());
}

// What the loader is asked to open for `name`: the resolved path of a trusted library (or its bare
// name), or, for a refused one, a path below /dev/null that cannot exist, so the loader fails and
// its dlerror names the file and the reason as for any failed load.
std::string admitted(const char *name)
{
    const RootOwnedPath library = RootOwnedPath::library(name);
    if (library.trusted())
        return library.path();
    noteRefusal(library);
    return "/dev/null/" + library.path() + " (refused: " + library.refusal() + ")";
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

void *dlopen(const char *name, int flags) noexcept
{
    if (!name || !Platform::holdsGrantedGroup())
        return realOpen()(name, flags);
    const std::string path = admitted(name);
    return realOpen()(path.c_str(), flags);
}

void *dlmopen(Lmid_t namespaceId, const char *name, int flags) noexcept
{
    if (!name || !Platform::holdsGrantedGroup())
        return realOpenIn()(namespaceId, name, flags);
    const std::string path = admitted(name);
    return realOpenIn()(namespaceId, path.c_str(), flags);
}

} // extern "C"
