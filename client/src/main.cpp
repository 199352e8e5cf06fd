// The desktop client BrindlemoorNTFS.
#include "CClient.h"
#include "common/LoadPathGuard.h"
#include "platform/ExecGuard.h"

int main(int argc, char *argv[])
{
    // Before Qt reads the environment or the command line.
    LoadPathGuard::apply(argc, argv);
    // Before any thread: from here on only the spawner runs programs, without the product's group.
    Platform::ExecGuard::enter();
    CClient client;
    return client.StartRunLoop(argc, argv);
}
