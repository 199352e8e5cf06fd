/*
 * Asks the kernel whether the ntfs file system is registered and, if it isn't, has kmutil load the
 * extension, handing the tool's text back for logging.
 */
#include "KernelExtension.h"

#include "DeviceToolOutput.h"
#include "platform/ToolRunner.h"

#include <mac/mount.h>

bool get_ntfs_kextstat()
{
    // getvfsbyname fills this structure, but only its return value matters: 0 means the name is
    // registered.
    struct vfsconf configuration {};
    return getvfsbyname("ntfs", &configuration) == 0;
}

bool kextload_ntfs(QString &output)
{
    if (get_ntfs_kextstat())
        return true;
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("/usr/bin/kmutil"),
        {QStringLiteral("load"), QStringLiteral("-p"),
         QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext")});
    output = toolTextUpToZero(result.standardError);
    if (output.isEmpty())
        output = toolTextUpToZero(result.standardOutput);
    // Success is judged by the tool's run alone; the kernel isn't asked again.
    return result.ok();
}
