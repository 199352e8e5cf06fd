/*
 * Maps macOS paths to their place under the simulated Mac's root directory and back. Apple builds
 * return both kinds of path unchanged; other builds read the root from the environment at each
 * call. Without a root the mappings quietly return their input, so requireSysroot() is what
 * reports that case.
 */
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace Platform {

QString sysroot()
{
#ifdef __APPLE__
    return QString();
#else
    QString root = QString::fromLocal8Bit(qgetenv(kSysrootVariable));
    // The prefix tests below append their own slash, so "/srv/mac//" must become "/srv/mac". A
    // lone "/" stays.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
#endif
}

bool isSimulated()
{
#ifdef __APPLE__
    return false;
#else
    return true;
#endif
}

QString path(const QString &macPath)
{
    if (!isSimulated() || !macPath.startsWith(QLatin1Char('/')))
        return macPath;
    const QString root = sysroot();
    if (root.isEmpty() || root == QLatin1String("/"))
        return macPath;
    if (macPath == root || macPath.startsWith(root + QLatin1Char('/')))
        return macPath; // already mapped
    return root + macPath;
}

QString macPath(const QString &hostPath)
{
    const QString root = sysroot();
    if (!isSimulated() || root.isEmpty() || root == QLatin1String("/"))
        return hostPath;
    if (hostPath == root)
        return QStringLiteral("/");
    // The added slash keeps siblings out: with root "/srv/mac", "/srv/mac/usr" gives "/usr" but
    // "/srv/mac2/usr" is unchanged.
    if (hostPath.startsWith(root + QLatin1Char('/')))
        return hostPath.mid(root.size());
    return hostPath;
}

bool requireSysroot(const char *program)
{
    if (!isSimulated())
        return true;
    const QString root = sysroot();
    if (root.isEmpty()) {
        std::fprintf(stderr,
                     "%s: this is the simulated Mac; set %s to its root directory "
                     "(see macsim init)\n",
                     program, kSysrootVariable);
        return false;
    }
    const QFileInfo info(root);
    // The canonical path also catches a link that resolves to "/".
    if (!info.isAbsolute() || !info.isDir() || QDir(root).canonicalPath() == QLatin1String("/")) {
        std::fprintf(stderr, "%s: %s=%s is not an absolute directory other than /\n", program,
                     kSysrootVariable, qPrintable(root));
        return false;
    }
    return true;
}

} // namespace Platform
