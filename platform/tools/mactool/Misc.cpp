// The smaller stand-ins: ioreg, mdutil, launchctl, log, osascript, defaults and open. What they
// remember lives in the machine state under the keys "spotlight", "launchd", "defaults",
// "adminApproval" and "desktopPicture".
#include "Tool.h"

#include "platform/Platform.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

#include <unistd.h>

namespace MacTool {
namespace {

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root "/" from shrinking to an empty string; "/Volumes/A//" becomes
    // "/Volumes/A".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString nslogPrefix(const char *program)
{
    // The first arg() call consumes %1 and %2, and the chained calls then fill the lowest number
    // left, so the process id must come before the thread id.
    return QStringLiteral("%1 %2[%3:%4] ")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
             QLatin1String(program))
        .arg(::getpid())
        .arg(::gettid());
}

const QString kMdutilUsage = QStringLiteral(
    "Usage: mdutil -pEsa -i (on|off) -d volume ...\n"
    "       mdutil -t {volume-path | deviceid} fileid\n"
    "\tUtility to manage Spotlight indexes.\n"
    "\t-p             Publish metadata.\n"
    "\t-i (on|off)    Turn indexing on or off.\n"
    "\t-d             Disable Spotlight activity for volume (re-enable using -i on).\n"
    "\t-E             Erase and rebuild index.\n"
    "\t-s             Print indexing status.\n"
    "\t-t             Resolve files from file id with an optional volume path or device id.\n"
    "\t-a             Apply command to all volumes.\n"
    "\t-V vol         Apply command to all stores on the specified volume.\n"
    "\t-v             Display verbose information.\n"
    "NOTE: Run as owner for network homes, otherwise run as root.\n");

} // namespace

Result ioreg(const QStringList &args, Context &c)
{
    // The class name is looked for anywhere in the arguments, whatever options surround it. Other
    // queries get the bare root entry.
    if (!args.contains(QStringLiteral("IOPlatformExpertDevice")))
        return Result::ok(QStringLiteral("+-o Root  <class IORegistryEntry, id 0x100000100, retain 30>\n"));
    const Sim::Machine m = c.mac.state().machine();
    // A version 5 UUID is a hash of the namespace and the name, so the same serial number gives
    // the same UUID on every run with nothing stored. Changing the namespace constant would change
    // the UUID of every simulated machine.
    const QString uuid = QUuid::createUuidV5(QUuid(QStringLiteral("{1d3c43f4-0c8e-4bb0-8f4a-6b3a1e0b5f21}")), m.serialNumber)
                             .toString(QUuid::WithoutBraces)
                             .toUpper();
    return Result::ok(QStringLiteral("+-o %1  <class IOPlatformExpertDevice, id 0x100000110, registered, matched, active, busy 0 (0 ms), retain 35>\n"
                                     "    {\n"
                                     "      \"IOPlatformUUID\" = \"%2\"\n"
                                     "      \"IOPlatformSerialNumber\" = \"%3\"\n"
                                     "      \"model\" = <\"%1\">\n"
                                     "      \"manufacturer\" = <\"Apple Inc.\">\n"
                                     "      \"IOBusyInterest\" = \"IOCommand is not serializable\"\n"
                                     "    }\n"
                                     "    \n")
                          .arg(m.model, uuid, m.serialNumber));
}

Result mdutil(const QStringList &args, Context &c)
{
    // The last option to set the mode wins: "-s -i off" ends as "off". The word after -i is taken
    // unchecked here and tested after the loop, so "-i maybe" ends in the usage text.
    QString mode; // "on", "off", "status"
    QStringList paths;
    bool all = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // When -i is the last argument the size test fails, and it drops through to the branch for
        // unknown options, which returns the usage text.
        if (a == QLatin1String("-i") && i + 1 < args.size())
            mode = args[++i];
        else if (a == QLatin1String("-s"))
            mode = QStringLiteral("status");
        else if (a == QLatin1String("-d"))
            mode = QStringLiteral("off");
        else if (a == QLatin1String("-a"))
            all = true;
        else if (a == QLatin1String("-as") || a == QLatin1String("-sa"))
            all = true, mode = QStringLiteral("status");
        else if (a == QLatin1String("-V") && i + 1 < args.size())
            paths << args[++i];
        else if (a == QLatin1String("-E") || a == QLatin1String("-v") || a == QLatin1String("-p"))
            continue;
        else if (a.startsWith(QLatin1Char('-')))
            return Result::fail(1, kMdutilUsage);
        else
            paths << a;
    }
    // Mounted volumes are added to those named explicitly. If none is mounted and none was named,
    // the list stays empty and the next check returns the usage text.
    if (all)
        for (const Sim::Disk &d : c.mac.state().disks())
            if (d.mounted())
                paths << d.mountPoint;
    if ((mode != QLatin1String("on") && mode != QLatin1String("off") && mode != QLatin1String("status")) || paths.isEmpty())
        return Result::fail(1, kMdutilUsage);

    Result r;
    for (const QString &given : paths) {
        // The path is also the key under "spotlight", so "/Volumes/A/" and "/Volumes/A" must come
        // out the same. Otherwise a setting written under one spelling would not be found under
        // the other.
        const QString path = withoutTrailingSlash(Platform::macPath(given));
        // A bad volume sets the exit code and is skipped; the remaining volumes are still handled
        // and their output is kept.
        if (!QFileInfo(c.hostPath(path)).isDir()) {
            r.exitCode = 1;
            r.err += QStringLiteral("Error: unknown volume: %1\n").arg(path).toUtf8();
            continue;
        }
        QString status;
        if (mode == QLatin1String("status")) {
            const QJsonObject s = c.mac.state().loadJson();
            // A volume with no stored entry counts as indexed, so a fresh machine state reports
            // indexing enabled.
            const bool on = s.value(QLatin1String("spotlight")).toObject().value(path).toBool(true);
            status = on ? QStringLiteral("Indexing enabled.") : QStringLiteral("Indexing and searching disabled.");
        } else {
            const bool on = mode == QLatin1String("on");
            c.mac.state().update([&](QJsonObject &s) {
                // toObject() returns a copy, so the changed object has to be put back into the
                // state below. The entries of other volumes survive because they are part of that
                // copy.
                QJsonObject spotlight = s.value(QLatin1String("spotlight")).toObject();
                spotlight[path] = on;
                s[QStringLiteral("spotlight")] = spotlight;
            });
            // The notice goes to standard error although the command succeeds: the exit code stays
            // as it was and the status line still goes to standard output.
            if (!on)
                r.err += (nslogPrefix("mdutil")
                          + QStringLiteral("mdutil disabling Spotlight: %1 -> kMDConfigSearchLevelFSSearchOnly\n").arg(path))
                             .toUtf8();
            status = on ? QStringLiteral("Indexing enabled.") : QStringLiteral("Indexing disabled.");
        }
        r.out += QStringLiteral("%1:\n\t%2\n").arg(path, status).toUtf8();
    }
    return r;
}

Result launchctl(const QStringList &args, Context &c)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("list")) {
        QString out = QStringLiteral("PID\tStatus\tLabel\n");
        // The state holds plist paths, and the label is the file name without its last suffix:
        // "/Library/LaunchDaemons/com.example.job.plist" lists as "com.example.job". The process
        // id and status columns are fixed text, since no job is really started.
        for (const QJsonValue &v : c.mac.state().loadJson().value(QLatin1String("launchd")).toArray())
            out += QStringLiteral("-\t0\t%1\n").arg(QFileInfo(v.toString()).completeBaseName());
        return Result::ok(out);
    }
    if (verb != QLatin1String("load") && verb != QLatin1String("unload"))
        return Result::fail(1, QStringLiteral("Unrecognized subcommand: %1\nUsage: launchctl <subcommand> ... | help [subcommand]\n").arg(verb));
    Result r;
    // Options such as -w are skipped. Without a file argument the loop does nothing and the call
    // succeeds silently.
    for (const QString &a : args.mid(1)) {
        if (a.startsWith(QLatin1Char('-')))
            continue;
        const QString path = Platform::macPath(a);
        // The file must exist for unload as well as for load. The message repeats the argument as
        // typed, not the converted path.
        if (!QFileInfo::exists(c.hostPath(path))) {
            r.exitCode = 1;
            r.err += QStringLiteral("%1: No such file or directory\n").arg(a).toUtf8();
            continue;
        }
        // Both verbs first drop the entries with this label, and load then appends the new path.
        // Loading twice therefore leaves one entry, and loading the same label from another folder
        // replaces the old path.
        c.mac.state().update([&](QJsonObject &s) {
            QJsonArray jobs = s.value(QLatin1String("launchd")).toArray();
            // launchd knows a job by its label (the file's name), wherever its file lies now.
            const QString label = QFileInfo(path).completeBaseName();
            // Walking backwards matters because removeAt() moves later entries down. Going
            // forwards over two adjacent matches, removing index 0 would move the second one there
            // while the loop went on to index 1.
            for (int i = jobs.size() - 1; i >= 0; --i)
                if (QFileInfo(jobs[i].toString()).completeBaseName() == label)
                    jobs.removeAt(i);
            if (verb == QLatin1String("load"))
                jobs.append(path);
            s[QStringLiteral("launchd")] = jobs;
        });
    }
    return r;
}

Result log(const QStringList &args, Context &)
{
    if (args.value(0) != QLatin1String("show"))
        return Result::ok();
    QString out;
    const int predicate = args.indexOf(QStringLiteral("--predicate"));
    // A --predicate with no value after it is ignored. The text is echoed but filters nothing, as
    // the output ends after the column header.
    if (predicate >= 0 && predicate + 1 < args.size())
        out += QStringLiteral("Filtering the log data using \"%1\"\n").arg(args[predicate + 1]);
    out += QStringLiteral("Timestamp                       Thread     Type        Activity             PID    TTL  \n");
    return Result::ok(out);
}

Result osascript(const QStringList &args, Context &c)
{
    QStringList lines;
    // Each -e adds one line of the script, and the extra step past its value keeps a script line
    // that is itself "-e" from being read as an option.
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("-e"))
            lines << args[++i];
    const QString script = lines.join(QLatin1Char('\n'));
    const QJsonObject s = c.mac.state().loadJson();
    // The script is not interpreted; a phrase in its text picks the answer. This test comes first,
    // so a script containing both phrases is answered with the desktop picture.
    if (script.contains(QLatin1String("desktop picture"))) {
        const QString picture = s.value(QLatin1String("desktopPicture")).toString();
        // A missing key reads as an empty string, so an unset picture and an empty one give the
        // same Finder error.
        if (picture.isEmpty())
            return Result::fail(1, QStringLiteral("0:63: execution error: Finder got an error: Can’t get desktop picture. (-1728)\n"));
        return Result::ok(picture + QLatin1Char('\n'));
    }
    // Approval is assumed unless the state holds false for it. A refusal uses the script's length
    // as the error position, so a 60-character script gives "0:60:".
    if (script.contains(QLatin1String("with administrator privileges"))) {
        // The password prompt: the state says whether the user approves. Nothing is run.
        if (!s.value(QLatin1String("adminApproval")).toBool(true))
            return Result::fail(1, QStringLiteral("0:%1: execution error: User canceled. (-128)\n").arg(script.size()));
        // An approved echo has its text returned as if the shell had run it: "echo ok" inside the
        // quotes prints "ok". Another command succeeds with empty output.
        static const QRegularExpression echo(QStringLiteral("do shell script \"echo ([^\"]*)\""));
        const QRegularExpressionMatch m = echo.match(script);
        return Result::ok(m.hasMatch() ? m.captured(1) + QLatin1Char('\n') : QString());
    }
    return Result::ok();
}

Result defaults(const QStringList &args, Context &c)
{
    const QString verb = args.value(0);
    QString domain = args.value(1);
    // The short forms are mapped to one name, so a value written with -g is found when read
    // through NSGlobalDomain.
    if (domain == QLatin1String("-g") || domain == QLatin1String("-globalDomain"))
        domain = QStringLiteral("NSGlobalDomain");
    const QString key = args.value(2);
    if (verb == QLatin1String("write") && !key.isEmpty()) {
        // The words after the key are joined with blanks and stored as one string: "a" and "b"
        // become "a b". With no words the value is an empty string, which still counts as stored.
        const QString value = args.mid(3).join(QLatin1Char(' '));
        c.mac.state().update([&](QJsonObject &s) {
            // Two nested copies are edited here, so they must be written back from the inside out:
            // the domain into the table of domains, then that table into the state.
            QJsonObject all = s.value(QLatin1String("defaults")).toObject();
            QJsonObject d = all.value(domain).toObject();
            d[key] = value;
            all[domain] = d;
            s[QStringLiteral("defaults")] = all;
        });
        return Result::ok();
    }
    if (verb != QLatin1String("read") || key.isEmpty())
        return Result::fail(1, QStringLiteral("Command line interface to a user's defaults.\nSyntax:\n\n"
                                              "'defaults' [-currentHost | -host <hostname>] followed by one of the following:\n\n"
                                              "  read   <domain> <key>\n  write  <domain> <key> <value>\n"));
    // A missing level turns into an empty object, so an unknown domain simply lacks the key and
    // needs no check of its own.
    const QJsonObject stored = c.mac.state().loadJson().value(QLatin1String("defaults")).toObject().value(domain).toObject();
    // Testing for the key rather than for a non-empty value lets a stored empty string print as a
    // blank line instead of an error. It also lets a written AppleLanguages override the list
    // built below.
    if (stored.contains(key))
        return Result::ok(stored.value(key).toString() + QLatin1Char('\n'));
    if (domain == QLatin1String("NSGlobalDomain") && key == QLatin1String("AppleLanguages")) {
        QString out = QStringLiteral("(\n");
        const QStringList languages = c.mac.state().preferredLanguages();
        // Entries are separated by commas with none after the last, as in a property list array:
        // for two languages the first line ends in a comma and the second does not.
        for (int i = 0; i < languages.size(); ++i)
            out += QStringLiteral("    \"%1\"%2\n").arg(languages[i], i + 1 < languages.size() ? QStringLiteral(",") : QString());
        return Result::ok(out + QStringLiteral(")\n"));
    }
    return Result::fail(1, QStringLiteral("\nThe domain/default pair of (%1, %2) does not exist\n").arg(domain, key));
}

Result open(const QStringList &args, Context &c)
{
    QStringList targets;
    for (const QString &a : args)
        if (!a.startsWith(QLatin1Char('-')))
            targets << a;
    if (targets.isEmpty())
        return Result::fail(1, QStringLiteral("Usage: open [-e] [-t] [-f] [-W] [-R] [-n] [-g] [-h] [-s <partial SDK name>]"
                                              "[-b <bundle identifier>] [-a <application>] [-u URL] [filenames] [--args arguments]\n"));
    // Both conditions must hold before anything is launched on the host. Otherwise open just
    // checks that the paths exist and reports the outcome.
    const bool desktop = !qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("BM_OPEN_XDG") == "1";
    Result r;
    for (const QString &t : targets) {
        // Absolute paths are mapped into the simulated Mac and must exist there. Other targets,
        // such as a URL, are passed on unchanged and unchecked.
        const bool isPath = t.startsWith(QLatin1Char('/'));
        const QString target = isPath ? c.hostPath(t) : t;
        if (isPath && !QFileInfo::exists(target)) {
            r.exitCode = 1;
            r.err += QStringLiteral("The file %1 does not exist.\n").arg(t).toUtf8();
            continue;
        }
        // The helper is started detached, so this call doesn't wait for it and it can outlive the
        // tool.
        if (desktop)
            QProcess::startDetached(QStringLiteral("xdg-open"), {target});
    }
    return r;
}

} // namespace MacTool
