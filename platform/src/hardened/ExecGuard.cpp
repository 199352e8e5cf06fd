// Keeps a set-group-ID program from running any program or any code but its loader's files with
// its group: spawner first, then the exec filter, then the settings that keep Qt from compiling.
#include "platform/hardened/ExecGuard.h"

#include "platform/hardened/HardenedRuntime.h"
#include "hardened/filter/ExecFilter.h"
#include "hardened/filter/NoJitSettings.h"
#include "hardened/spawn/SpawnClient.h"
#include "hardened/spawn/Spawner.h"

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Platform {

void ExecGuard::enter()
{
    if (!holdsGrantedGroup())
        return;
    // The spawner is forked before the filter exists, so it alone may still run programs.
    const int channel = Spawner::start();
    const char *failed = channel < 0 ? "the spawner did not start" : nullptr;
    if (!failed && !ExecFilter::install(EPERM, true))
        failed = "the exec filter was refused";
    if (!failed) {
        SpawnClient::setChannel(channel);
        NoJitSettings::apply();
        return;
    }
    const int error = errno;
    if (channel >= 0)
        ::close(channel);
    const gid_t real = ::getgid();
    if (::setresgid(real, real, real) != 0 || holdsGrantedGroup()) {
        qCritical().nospace() << "Cannot give up the program's group: " << std::strerror(errno);
        ::_exit(1);
    }
    qWarning().nospace() << "Running without the program's group: " << failed << " ("
                         << std::strerror(error) << ")";
}

} // namespace Platform
