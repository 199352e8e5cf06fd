// kmutil load and the legacy kextload wrapper. Loading the installed ntfs.kext registers the
// "ntfs" file-system type; the machine state decides whether macOS refuses it, and refusals
// print the forms kmutil prints.
#include "Tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace MacTool {
namespace {

// A path as the simulated Mac sees it, so it has to pass through hostPath() before it is opened or
// compared on the host. The code below changes the ntfs registration only for a bundle that
// resolves to this one.
const QString kInstalledKext = QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext");

// Takes a host path and searches the plist as plain text. A file that can't be opened, or one in
// which the pattern finds nothing, yields the fixed identifier at the end, so callers get a
// non-blank name for their messages unless the string element holds just blanks.
QString bundleIdentifier(const QString &hostKext)
{
    QFile plist(hostKext + QStringLiteral("/Contents/Info.plist"));
    if (plist.open(QIODevice::ReadOnly)) {
        // Blanks and line breaks may stand between the key and its string. An empty string element
        // does not match, because at least one character is required, and so leads to the
        // fallback.
        static const QRegularExpression re(
            QStringLiteral("<key>CFBundleIdentifier</key>\\s*<string>([^<]+)</string>"));
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(plist.readAll()));
        if (m.hasMatch())
            return m.captured(1).trimmed();
    }
    return QStringLiteral("com.tallowmere.kext");
}

QString described(const QString &code, const QString &description)
{
    // Both values go into one arg() call, which substitutes them in a single pass: a percent sign
    // inside the description is left alone, and %2 is filled in both places.
    return QStringLiteral("Error Domain=KMErrorDomain Code=%1 \"%2\" UserInfo={NSLocalizedDescription=%2}\n")
        .arg(code, description);
}

// Loads the kext at `macPath`; `prefix` goes before the result on standard output.
Result load(const QString &macPath, Context &c, const QString &prefix)
{
    const QString host = c.hostPath(macPath);
    // This test comes before the machine state is consulted, so a missing bundle reports Code=2
    // even when the kext is also unapproved. A plain file at the path fails as well.
    if (!QFileInfo(host).isDir()) {
        Result r = Result::fail(1, QStringLiteral("Error Domain=NSPOSIXErrorDomain Code=2 \"No such file or directory\"\n"));
        // The prefix is set on failure too, so kextload still shows its "Executing" line above the
        // error.
        r.out = prefix.toUtf8();
        return r;
    }
    const QString id = bundleIdentifier(host);
    // One copy serves the whole chain of checks below. The first failing condition decides the
    // message: a kext that is both unapproved and badly signed reports 27, not 29.
    const Sim::Kext kext = c.mac.state().kext();
    QString refusal;
    if (!kext.approved)
        refusal = QStringLiteral("Error Domain=KMErrorDomain Code=27 \"Extension with identifiers %1 not approved to load. "
                                 "Please approve using System Settings.\"\n")
                      .arg(id);
    else if (!kext.signatureValid)
        refusal = described(QStringLiteral("29"),
                            QStringLiteral("Authenticating extension failed: Kext %1 v1 in executable kext bundle %1 at %2:\n\n"
                                           "Authenticating extension failed: Bad code signature")
                                .arg(id, macPath));
    else if (!kext.loadable)
        refusal = described(QStringLiteral("31"),
                            QStringLiteral("Error occurred while building a collection: in '%1/Contents/MacOS/ntfs' missing __TEXT segment")
                                .arg(macPath));
    else if (kext.requiresReboot)
        refusal = QStringLiteral("Error Domain=KMErrorDomain Code=28 \"Loading extension(s): %1 requires a reboot\"\n").arg(id);
    if (!refusal.isEmpty()) {
        Result r = Result::fail(1, refusal);
        r.out = prefix.toUtf8();
        return r;
    }
    // Canonical paths make a symbolic link or a trailing slash compare equal to the installed
    // location. The canonical path of a missing file is empty, but `host` is known to exist here,
    // so an absent installed kext can't match by accident.
    const bool installed =
        QFileInfo(host).canonicalFilePath() == QFileInfo(c.hostPath(kInstalledKext)).canonicalFilePath();
    // Registration comes after the refusals, so a refused kext leaves the file system unregistered
    // if it was so before. Another bundle that passes the checks loads successfully without
    // touching the registration.
    if (installed && !c.mac.state().setNtfsRegistered(true))
        return Result::fail(1, QStringLiteral("Error Domain=KMErrorDomain Code=71 \"Could not find: state unavailable\"\n"));
    return Result::ok(prefix);
}

QString bundlePath(const QStringList &args)
{
    // Stopping one short of the end guarantees that a value follows the option: "load -p" gives an
    // empty path, which kmutil answers with its usage text.
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("-p") || args[i] == QLatin1String("--bundle-path"))
            return args[i + 1];
    return QString();
}

} // namespace

Result kmutil(const QStringList &args, Context &c)
{
    const QString verb = args.value(0);
    const QString path = bundlePath(args);
    if (verb == QLatin1String("load") && !path.isEmpty())
        return load(path, c, QString());
    if (verb == QLatin1String("unload") && !path.isEmpty()) {
        if (!QFileInfo(c.hostPath(path)).isDir())
            return Result::fail(1, described(QStringLiteral("71"),
                                             QStringLiteral("Could not find: No bundle was found at %1.").arg(path)));
        // The directory test above has passed, so this canonical path is not empty. Unloading some
        // other existing bundle succeeds and leaves the registration as it is.
        if (QFileInfo(c.hostPath(path)).canonicalFilePath() == QFileInfo(c.hostPath(kInstalledKext)).canonicalFilePath())
            c.mac.state().setNtfsRegistered(false);
        return Result::ok();
    }
    // With nothing registered this is still a success, with empty output. The identifier is read
    // from the installed bundle at this moment rather than remembered from the load.
    if (verb == QLatin1String("showloaded"))
        return Result::ok(c.mac.state().ntfsRegistered()
                              ? QStringLiteral("  147    0 0xffffff7f8a2f1000 0x4b000    0x4b000    %1 (1) <8 6 5 3 1>\n")
                                    .arg(bundleIdentifier(c.hostPath(kInstalledKext)))
                              : QString());
    return Result::fail(64, QStringLiteral("Usage: kmutil <subcommand>\n  load -p <path>\n  unload -p <path>\n  showloaded\n"));
}

Result kextload(const QStringList &args, Context &c)
{
    // For an empty list the index is -1, for which value() returns an empty string, so the usage
    // branch below also covers a call without arguments.
    const QString path = args.value(args.size() - 1);
    if (path.isEmpty() || path.startsWith(QLatin1Char('-')))
        return Result::fail(1, QStringLiteral("Usage: kextload [options] [--] [kext] ...\n"));
    return load(path, c, QStringLiteral("Executing: /usr/bin/kmutil load -p %1\n").arg(path));
}

} // namespace MacTool
