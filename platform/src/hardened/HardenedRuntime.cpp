// Entering the hardened runtime: the load gate armed, the granted group kept only where root
// installed the program.
#include "platform/hardened/HardenedRuntime.h"

#include "platform/hardened/RootOwnedPath.h"
#include "hardened/loadgate/LoadGate.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Platform {

bool enterHardenedRuntime()
{
    LoadGate::arm();
    if (!holdsGrantedGroup())
        return false;
    const RootOwnedPath executable = RootOwnedPath::executable();
    if (executable.trusted())
        return true;
    std::fprintf(stderr, "Giving up the product group: the program does not run from where root installed it (%s)\n",
                 executable.refusal().c_str());
    const gid_t real = ::getgid();
    // Running on with the group would serve whoever placed this file.
    if (::setresgid(real, real, real) != 0)
        std::abort();
    return false;
}

} // namespace Platform
