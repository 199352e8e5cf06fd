/*
 * Translates between host paths and the macOS paths recorded in the simulated machine's state, and
 * gives access to that state and its injected faults. Both path lookups try a plain text
 * comparison against the sysroot before resolving symbolic links. The disk lookup then falls back
 * from node names to backing files.
 */
#include "bsd/SimPaths.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace bmbsd {

namespace {

// Strips root from path: with root "/srv/mac", "/srv/mac/dev/disk4" gives "/dev/disk4". The slash
// added for the prefix test keeps "/srv/macros" from matching.
std::optional<QString> underRoot(const QString &path, const QString &root)
{
    if (root.isEmpty() || root == QLatin1String("/"))
        return std::nullopt;
    if (path == root)
        return QStringLiteral("/");
    if (path.startsWith(root + QLatin1Char('/')))
        return QDir::cleanPath(path.mid(root.size()));
    return std::nullopt;
}

} // namespace

std::optional<QString> macFormOfHostPath(const QString &hostPath)
{
    const QString root = Platform::sysroot();
    if (root.isEmpty() || !hostPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QString cleaned = QDir::cleanPath(hostPath);
    if (auto mac = underRoot(cleaned, root))
        return mac;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    // canonicalFilePath is empty for a path that doesn't exist, so the cleaned path stands in for
    // it.
    return underRoot(canonical.isEmpty() ? cleaned : canonical, canonicalRoot);
}

// The result points into state and must not outlive it.
const Sim::Disk *diskForDevice(const Sim::State &state, const QString &devicePath)
{
    if (devicePath.isEmpty())
        return nullptr;
    // The node inside the sysroot is a symbolic link to the backing device: map it lexically.
    const QString root = Platform::sysroot();
    QString node = QDir::cleanPath(devicePath);
    if (auto mac = underRoot(node, root))
        node = *mac;
    else if (auto canonicalMac = underRoot(node, QFileInfo(root).canonicalFilePath()))
        node = *canonicalMac;
    if (node.startsWith(QLatin1String("/dev/disk"))) {
        for (const Sim::Disk &d : state.disks) {
            if (d.deviceNode == node)
                return &d;
        }
    }
    const QString resolved = QFileInfo(devicePath).canonicalFilePath();
    if (resolved.isEmpty())
        return nullptr;
    for (const Sim::Disk &d : state.disks) {
        // Several disks can share one backing file at different offsets; only one starting at 0
        // answers to the file itself.
        if (!d.backingPath().isEmpty() && d.backingOffset == 0
            && QFileInfo(d.backingPath()).canonicalFilePath() == resolved)
            return &d;
    }
    return nullptr;
}

std::optional<SimState> machine()
{
    if (Platform::sysroot().isEmpty())
        return std::nullopt;
    SimState sim;
    if (!sim.exists())
        return std::nullopt;
    return sim;
}

// Sleeps on the calling thread. A fault with a delay but no exit code slows the call and still
// returns 0.
int injectedErrno(const SimState &sim, const char *call)
{
    const auto fault = sim.fault(QLatin1String(call));
    if (!fault)
        return 0;
    if (fault->delayMs > 0)
        QThread::msleep(ulong(fault->delayMs));
    return fault->exitCode.value_or(0);
}

} // namespace bmbsd
