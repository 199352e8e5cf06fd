// A shared library that opens libraries through its own calls to dlopen and dlmopen, which the
// loader binds as it binds every library's.
#include <dlfcn.h>

extern "C" {

void *gateCallerOpen(const char *path)
{
    return dlopen(path, RTLD_NOW);
}

void *gateCallerOpenIn(Lmid_t namespaceId, const char *path)
{
    return dlmopen(namespaceId, path, RTLD_NOW);
}

const char *gateCallerError()
{
    return dlerror();
}

}
