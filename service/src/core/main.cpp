/*
 * Checks the sysroot, then lets the service handle the command line before the event loop starts
 * serving its timer and sockets.
 */
#include "ntfsservice.h"
#include "platform/Platform.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    if (!Platform::requireSysroot("BrindlemoorNTFS.d"))
        return 1;
    QCoreApplication app(argc, argv);
    auto *service = new ntfsservice;
    service->Run(argc, argv);
    const int result = app.exec();
    // Deleted while `app` still exists, as its Qt members need.
    delete service;
    return result;
}
