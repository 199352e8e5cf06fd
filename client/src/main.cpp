// The desktop client BrindlemoorNTFS.
#include "CClient.h"
#include "platform/hardened/ClientEnvironment.h"
#include "platform/hardened/ExecGuard.h"
#include "platform/hardened/HardenedRuntime.h"

int main(int argc, char *argv[])
{
    // Before any library reads a file, a variable or the command line.
    Platform::enterHardenedRuntime();
    if (!Platform::ClientEnvironment::apply(argc, argv))
        return 1;
    // Before any thread: from here on only the spawner runs programs, without the product's group.
    Platform::ExecGuard::enter();
    CClient client;
    return client.StartRunLoop(argc, argv);
}
