// The desktop client BrindlemoorNTFS.
#include "CClient.h"

int main(int argc, char *argv[])
{
    CClient client;
    return client.StartRunLoop(argc, argv);
}
