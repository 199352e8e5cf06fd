// The desktop client BrindlemoorNTFS.
#include "CClient.h"
#include "common/ClientEnvironment.h"
#include "platform/HardenedRuntime.h"

int main(int argc, char *argv[])
{
    // Before any library reads a file, a variable or the command line.
    Platform::enterHardenedRuntime();
    ClientEnvironment::apply(argc, argv);
    CClient client;
    return client.StartRunLoop(argc, argv);
}
