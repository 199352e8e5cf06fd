/*
 * Checks whether the kernel knows the ntfs file system and, if not, has kmutil load the extension,
 * passing back the tool's text.
 */
#include "kext.h"

#include "platform/ToolRunner.h"

#include <mac/mount.h>

bool get_ntfs_kextstat()
{
    struct vfsconf configuration {};
    return getvfsbyname("ntfs", &configuration) == 0;
}

namespace {

// Bytes "ab\0cd" give "ab"; without a NUL the whole text is kept.
QString textUpToZero(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

} // namespace

bool kextload_ntfs(QString &output)
{
    // Nothing to load; output is left as the caller passed it.
    if (get_ntfs_kextstat())
        return true;
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("/usr/bin/kmutil"),
        {QStringLiteral("load"), QStringLiteral("-p"),
         QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext")});
    output = textUpToZero(result.standardError);
    // Standard output serves only when standard error held no text.
    if (output.isEmpty())
        output = textUpToZero(result.standardOutput);
    return result.ok();
}
