// rm confined to the sysroot: every operand is mapped into it, resolved without following its
// last component, and refused when it would land outside (or on the sysroot itself). Removal
// never follows symbolic links and never crosses into another file system.
#include "Tool.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MacTool {
namespace {

// nftw() calls this once per entry. Because rm() asks for FTW_DEPTH, a directory arrives as FTW_DP
// after everything in it, so rmdir() meets it already emptied.
int removeEntry(const char *path, const struct stat *, int type, struct FTW *)
{
    const int rc = (type == FTW_DP) ? ::rmdir(path) : ::unlink(path);
    // An entry that has vanished meanwhile counts as removed. Any other error returns -1, which
    // ends the walk and becomes the result of nftw() that rm() tests.
    return rc == 0 || errno == ENOENT ? 0 : -1;
}

struct Options {
    bool recursive = false;
    bool force = false;
    // -d lets rmdir() take an empty directory; it is only looked at when -r is not given.
    bool directories = false;
};

// The operand as a host path inside the sysroot, or an empty text with `why` set.
QString confine(const QString &arg, const Context &c, QString *why)
{
    // Canonical like the parent below, since the two are compared as text. It is empty when the
    // sysroot does not exist.
    const QString root = QFileInfo(c.sysroot).canonicalFilePath();
    // Only absolute operands are mapped; a relative one starts at the working directory and so
    // passes the prefix test only if that leads into the sysroot.
    QString host = arg.startsWith(QLatin1Char('/')) ? c.hostPath(arg) : QDir::current().absoluteFilePath(arg);
    // Cleaning also drops a trailing slash, so that "dir/" still has "dir" as its last component.
    host = QDir::cleanPath(host);
    const QFileInfo info(host);
    // Taken from the operand as typed: cleanPath() has already folded "a/.." in `host`, and the
    // dots would no longer be seen there.
    const QString leaf = QFileInfo(arg).fileName();
    if (leaf == QLatin1String(".") || leaf == QLatin1String("..")) {
        *why = QStringLiteral("\".\" and \"..\" may not be removed");
        return QString();
    }
    // The parent is resolved (symbolic links included); the last component is not followed.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty()) {
        *why = QStringLiteral("No such file or directory");
        return QString();
    }
    // With "/" as parent, the general form would give "//name", which no longer compares equal to
    // a canonical path.
    const QString resolved = parent == QLatin1String("/") ? QLatin1Char('/') + info.fileName()
                                                          : parent + QLatin1Char('/') + info.fileName();
    // An empty file name means the path came down to the host's root directory, which has no last
    // component.
    if (resolved == root || info.fileName().isEmpty()) {
        *why = QStringLiteral("\"/\" may not be removed");
        return QString();
    }
    // The added slash makes the match end at a component: with the root /tmp/mac, /tmp/mac2/x is
    // refused. A parent that leads outside through a symbolic link fails here too, because it was
    // resolved first.
    if (!resolved.startsWith(root + QLatin1Char('/'))) {
        *why = QStringLiteral("Operation not permitted");
        return QString();
    }
    return resolved;
}

} // namespace

// Operands are handled one by one, and a failure does not stop the later ones: it sets the exit
// status to 1 and adds a line to the error text. Status 64 is for wrong usage, found before
// anything is removed.
Result rm(const QStringList &args, Context &c)
{
    Options o;
    QStringList operands;
    bool optionsDone = false;
    for (const QString &a : args) {
        if (!optionsDone && a == QLatin1String("--")) {
            optionsDone = true;
        } else if (!optionsDone && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // Letters may be joined, so "-rf" sets both options. i, v and P are accepted without
            // effect. A lone "-" does not get here and is an operand.
            for (const QChar ch : a.mid(1)) {
                if (ch == QLatin1Char('r') || ch == QLatin1Char('R'))
                    o.recursive = true;
                else if (ch == QLatin1Char('f'))
                    o.force = true;
                else if (ch == QLatin1Char('d'))
                    o.directories = true;
                else if (ch != QLatin1Char('i') && ch != QLatin1Char('v') && ch != QLatin1Char('P'))
                    return Result::fail(64, QStringLiteral("rm: illegal option -- %1\nusage: rm [-f | -i] [-dPRrvW] file ...\n"
                                                           "       unlink file\n")
                                                .arg(ch));
            }
        } else {
            operands << a;
        }
    }
    if (operands.isEmpty())
        return o.force ? Result::ok()
                       : Result::fail(64, QStringLiteral("usage: rm [-f | -i] [-dPRrvW] file ...\n       unlink file\n"));

    Result result;
    for (const QString &arg : operands) {
        QString why;
        const QString path = confine(arg, c, &why);
        struct stat st;
        // lstat() looks at a link itself, so a dangling link is still found and a link to a
        // directory goes to unlink() below. It is not called for an empty path.
        if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            // -f silences only a failed lstat(); an operand refused by confine() is reported with
            // -f as well.
            if (path.isEmpty() || !o.force) {
                result.exitCode = 1;
                result.err += QStringLiteral("rm: %1: %2\n").arg(arg, why.isEmpty() ? QStringLiteral("No such file or directory") : why).toUtf8();
            }
            continue;
        }
        const QByteArray native = QFile::encodeName(path);
        int rc;
        if (S_ISDIR(st.st_mode)) {
            if (o.recursive)
                rc = ::nftw(native.constData(), removeEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
            else if (o.directories)
                rc = ::rmdir(native.constData());
            else {
                result.exitCode = 1;
                result.err += QStringLiteral("rm: %1: is a directory\n").arg(arg).toUtf8();
                continue;
            }
        } else {
            rc = ::unlink(native.constData());
        }
        if (rc != 0) {
            result.exitCode = 1;
            result.err += QStringLiteral("rm: %1: %2\n").arg(arg, QString::fromLocal8Bit(std::strerror(errno))).toUtf8();
        }
    }
    return result;
}

} // namespace MacTool
