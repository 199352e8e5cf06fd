// The desktop client BrindlemoorNTFS.
#include "CClient.h"
#include "common/LoadPathGuard.h"

int main(int argc, char *argv[])
{
    // Before Qt reads the environment or the command line.
    LoadPathGuard::apply(argc, argv);
    CClient client;
    return client.StartRunLoop(argc, argv);
}
