// Whether the process runs with the group a set-group-ID file granted.
#include "platform/hardened/HardenedRuntime.h"

#include <unistd.h>

namespace Platform {

bool holdsGrantedGroup()
{
    gid_t real, effective, saved;
    return ::getresgid(&real, &effective, &saved) != 0 || effective != real || saved != real;
}

} // namespace Platform
