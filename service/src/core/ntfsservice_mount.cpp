// Mounting and unmounting for the service: NTFS volumes through the kernel extension, any volume
// through diskutil, and the clients' mount requests.
#include "MountPoint.h"
#include "NtfsMount.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"
#include "ntfsservice.h"
#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *trueFalse(bool value)
{
    return value ? "true" : "false";
}

// Creates a new, empty directory for the volume directly under /Volumes. False with errno when
// none could be made.
bool createMountPoint(const QString &volumeName, QString *macPath)
{
    const QString volumes = Platform::path(QStringLiteral("/Volumes"));
    // The folder normally exists already, so EEXIST is the usual outcome and not an error.
    if (::mkdir(QFile::encodeName(volumes).constData(), 0755) != 0 && errno != EEXIST)
        return false;
    // Hidden and system entries are listed too, because any entry, even a dangling link or a
    // special file, occupies its name and would make mkdir fail.
    QStringList taken =
        QDir(volumes).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Another program may take the chosen name first; mkdir never reuses what it finds.
    for (int attempt = 0; attempt < 16; ++attempt) {
        *macPath = MountPoint::choose(volumeName, taken);
        if (::mkdir(QFile::encodeName(Platform::path(*macPath)).constData(), 0755) == 0)
            return true;
        // Another name helps only against a name that is taken. For any other error, such as
        // missing permission, the loop ends with errno still telling the reason.
        if (errno != EEXIST)
            return false;
        // Adds the lost name to the list so that the next choice differs. Section 2 of
        // "/Volumes/Data" is "Data", as the part before the first slash is section 0.
        taken << macPath->section(QLatin1Char('/'), 2);
    }
    return false;
}

} // namespace

// Creates the mount directory, then mounts the device on it. On failure errno holds the cause, and
// the callers turn it into the text the clients get, so every failing path must leave it intact.
bool ntfsservice::mountNtfs(const QString &devicePath, const QString &volumeName, int mountFlags,
                            bool spotlight, bool saveAccessTime, bool force)
{
    QString mountPath;
    if (!createMountPoint(volumeName, &mountPath)) {
        // The log and fputs calls may change errno, so it is saved before them and put back
        // afterwards.
        const int error = errno;
        qWarning() << "Failed to create mount path:" << mountPath;
        std::fputs("Failed to create mount path!", stderr);
        errno = error;
        return false;
    }

    qInfo() << "------------ mountNtfs ------------";
    qInfo() << "DeviceName:" << devicePath;
    qInfo() << "VolumeName:" << volumeName;
    qInfo() << "MountPath:" << mountPath;
    qInfo() << "MountFlags:" << (mountFlags == 1 ? "ReadOnly" : "ReadWrite");
    qInfo() << "Spotlight:" << trueFalse(spotlight);
    qInfo() << "SaveAccessTime:" << trueFalse(saveAccessTime);
    qInfo() << "ForceLoading:" << trueFalse(force);
    qInfo() << "-----------------------------------";

    const QString hostMountPath = Platform::path(mountPath);
    // The argument vector takes writable char pointers, so each word lives in a named QByteArray
    // that must outlast the ntfs_cfg call.
    QByteArray program("BrindlemoorNTFS.d");
    QByteArray option("-o");
    QByteArray words(mountFlags == 1 ? "ro,auto" : "rw,auto");
    QByteArray device = devicePath.toUtf8();
    QByteArray directory = hostMountPath.toUtf8();
    char *argv[] = {program.data(), option.data(), words.data(), device.data(), directory.data(), nullptr};

    // The count of 5 leaves out the closing null pointer. Read-only is given twice, as the word
    // "ro" in the options and as mountFlags.
    if (ntfs_cfg(5, argv, mountFlags, spotlight, saveAccessTime, force) == -1) {
        const int error = errno;
        // The directory is ours and new: remove it unless something was put into it meanwhile.
        ::rmdir(QFile::encodeName(hostMountPath).constData());
        qInfo() << "mountNtfs device false!" << devicePath << mountPath;
        errno = error;
        return false;
    }
    qInfo() << "mountNtfs device successd!" << devicePath << mountPath;
    return true;
}

// Does both directions through diskutil, chosen by the mount flag, and reports the outcome itself,
// so callers must not send a second result. The stored record is not changed here; that is left to
// the mount and unmount slots.
bool ntfsservice::unmountDevice(const QString &devicePath, bool mount, bool format)
{
    const Platform::ToolResult result = Platform::ToolRunner::run(
        QStringLiteral("diskutil"), {mount ? QStringLiteral("mount") : QStringLiteral("unmount"), devicePath});
    const bool success = result.ok();
    sendMountResult(mount, false, success, format, devicePath, QString());
    return success;
}

// Accepts either form a client may use, the device node or the mount path. An empty path matches
// neither.
bool ntfsservice::isRecordedDevice(const QString &path)
{
    return !currentRecord(QStringLiteral("name"), path).isEmpty()
           || !currentRecord(QStringLiteral("mountPath"), path).isEmpty();
}

// The one place that builds a mount result. hasErrorText marks the kind of mount and not a
// failure: mounts through mountNtfs pass true even when they succeed and the text is empty,
// diskutil results pass false.
void ntfsservice::sendMountResult(bool mountFlag, bool hasErrorText, bool result, bool isFormat,
                                  const QString &devicePath, const QString &errorText)
{
    auto message = zavMakeRecord<ZAV_SOCKET_MOUNT_RESULT_NTFS>();
    message.bMountFlag = mountFlag ? 1 : 0;
    message.bHasErrorText = hasErrorText ? 1 : 0;
    message.bMountResult = result ? 1 : 0;
    message.bIsFormat = isFormat ? 1 : 0;
    QStrToCharAry(devicePath, message.devicePath, sizeof message.devicePath);
    QStrToCharAry(errorText, message.errorText, sizeof message.errorText);
    SendUiMsg(&message, sizeof message, -1);
}

void ntfsservice::HaldMountNtfsMsg(const QByteArray &msg)
{
    qInfo() << "ZAV_SOCKET_MOUNT_NTFS";
    MountNtfsMsg request;
    // Without a readable record there is no device to name in a result, so none is sent.
    if (!zavReadRecord(msg, &request))
        return;
    const QString devicePath = CharAryToQStr(request.devicePath, sizeof request.devicePath);
    const QString volumeName = CharAryToQStr(request.volumeName, sizeof request.volumeName);

    bool mounted = false;
    QString errorText;
    // The device node of a current record, never its mount path: the text reaches mount(2) as
    // the device.
    if (currentRecord(QStringLiteral("name"), devicePath).isEmpty()) {
        qWarning() << "Refused mount of a device without a record:" << devicePath;
        // Nothing was attempted here, so errno holds no cause; the text for "no such device" is
        // chosen by hand.
        errorText = QString::fromUtf8(std::strerror(ENODEV));
    } else {
        // Only "read-only" or not: other values must not reach mount(2) as flags.
        mounted = mountNtfs(devicePath, volumeName, request.mountFlags == 1 ? 1 : 0, request.bSpotlight != 0,
                            request.bSaveAccessTime != 0, request.bForce != 0);
        if (!mounted) {
            // Read before anything else is called, as later calls may overwrite errno.
            errorText = QString::fromUtf8(std::strerror(errno));
            qInfo() << errorText;
        }
    }
    // Sent after a refusal as well, so the client is not left waiting. bIsFormat is passed back as
    // it came.
    sendMountResult(true, true, mounted, request.bIsFormat != 0, devicePath, errorText);
}

void ntfsservice::HaldDiskMountMsg(const QByteArray &msg, bool mount)
{
    DiskMountMsg request;
    if (!zavReadRecord(msg, &request))
        return;
    const QString devicePath = CharAryToQStr(request.devicePath, sizeof request.devicePath);
    qInfo() << (mount ? "Mount disk:" : "Unmount disk:") << devicePath;
    // Unlike HaldMountNtfsMsg, this also takes a mount path, since diskutil understands both
    // forms.
    if (!isRecordedDevice(devicePath)) {
        qWarning() << "Refused" << (mount ? "mount" : "unmount") << "of a device without a record:" << devicePath;
        // The refusal sends its own result because unmountDevice, which otherwise reports, is not
        // reached.
        sendMountResult(mount, false, false, request.bIsFormat != 0, devicePath, QString());
        return;
    }
    unmountDevice(devicePath, mount, request.bIsFormat != 0);
}
