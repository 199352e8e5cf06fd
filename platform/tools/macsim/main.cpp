// macsim: how people and tests set up and change the simulated Mac named by BRINDLEMOOR_SYSROOT
// (or --sysroot DIR). See usage() for the commands.
#include "SimMac.h"

#include "platform/Platform.h"
#include "sim/MediaProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

namespace {

// Text goes out as UTF-8 whatever the locale. The temporary byte array lives until fputs returns,
// so the pointer stays valid for the call.
void print(const QString &text) { std::fputs(text.toUtf8().constData(), stdout); }

// Writes to stderr, which leaves stdout to results such as a disk name, and returns 1 so that a
// command can end with "return fail(...)".
int fail(const QString &message)
{
    std::fprintf(stderr, "macsim: %s\n", message.toUtf8().constData());
    return 1;
}

// Returns 2 for an unknown command or verb or a wrong number of words. A bad option value goes
// through fail() instead and gives 1.
int usage()
{
    std::fputs(
        "usage: macsim [--sysroot DIR] COMMAND ...\n"
        "  init [--serial S] [--macos VERSION] [--build B] [--languages L1,L2]\n"
        "  attach --image FILE --fs ntfs|exfat|msdos|apfs|none [--name LABEL] [--serial S]\n"
        "         [--media NAME] [--internal] [--size BYTES] [--partitioned|--whole]\n"
        "         [--backing auto|loop|image] [--product-id 0xNNNN] [--vendor-id 0xNNNN] [--vendor NAME]\n"
        "  detach diskN\n"
        "  rename diskNsM LABEL\n"
        "  mount diskNsM [--read-only]        (as Finder or another process would)\n"
        "  unmount diskNsM\n"
        "  used diskNsM BYTES                 (space in use on the volume)\n"
        "  list\n"
        "  fault TOOL [--exit N] [--stdout T] [--stderr T] [--delay MS] [--hang] [--crash] | fault TOOL --clear\n"
        "        (TOOL may name a subcommand: \"diskutil unmount\")\n"
        "  kext register|unregister|status\n"
        "  kext set [--approved yes|no] [--loadable yes|no] [--signature yes|no] [--reboot yes|no]\n"
        "  machine [--serial S] [--macos VERSION] [--build B] [--languages L1,L2]\n"
        "          [--admin-approval yes|no] [--desktop-picture PATH]\n",
        stderr);
    return 2;
}

// "--key value" options and bare flags after the command's positional words.
class Options
{
public:
    // Sorts the words in one pass: a word without leading dashes is positional, one listed in
    // `flags` stands alone, and any other option takes the next word. "diskutil --exit 3" gives
    // the positional word "diskutil" and "--exit" with the value "3". Unknown option names are
    // stored like known ones, and a repeated option keeps its last value.
    Options(const QStringList &args, const QStringList &flags)
    {
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            if (!a.startsWith(QLatin1String("--"))) {
                m_positional << a;
            } else if (flags.contains(a)) {
                m_values.insert(a, QStringLiteral("yes"));
            } else if (i + 1 < args.size()) {
                // The increment steps over the value so that the loop does not read it again as a
                // word. The value is taken as it stands, even when it starts with dashes.
                m_values.insert(a, args[++i]);
            } else {
                // Only the last word can end up here, so there is at most one such error. The
                // constructor cannot return it; main() asks for error() before it runs a command.
                m_error = QStringLiteral("%1 needs a value").arg(a);
            }
        }
    }
    QString error() const { return m_error; }
    // Tells an option that was left out from one given with an empty text, which value() alone
    // cannot do.
    bool has(const QString &key) const { return m_values.contains(key); }
    QString value(const QString &key, const QString &fallback = QString()) const { return m_values.value(key, fallback); }
    QStringList positional() const { return m_positional; }
    // A yes/no option; false with `error` set when the value is neither.
    bool boolean(const QString &key, bool *out, QString *error) const
    {
        // An absent option counts as success and leaves `out` untouched, so callers load it
        // beforehand with the default or current setting.
        if (!has(key))
            return true;
        const QString v = value(key);
        if (v != QLatin1String("yes") && v != QLatin1String("no")) {
            *error = QStringLiteral("%1 takes yes or no, not \"%2\"").arg(key, v);
            return false;
        }
        *out = v == QLatin1String("yes");
        return true;
    }

private:
    // Keys keep their leading dashes, so lookups have to spell them the same way.
    QMap<QString, QString> m_values;
    QStringList m_positional;
    QString m_error;
};

// Shared by "init" and "machine". Only options that were given are written, so "machine --build B"
// leaves the serial number and version as they were. The changes go in as up to two separate
// steps, first the typed machine fields and then two raw JSON keys.
bool applyMachine(Sim::Mac &mac, const Options &o, QString *error)
{
    // Parsed before the first write, so a value other than yes or no leaves the state unchanged.
    // The initial true is not stored unless the option was given.
    bool admin = true;
    if (!o.boolean(QStringLiteral("--admin-approval"), &admin, error))
        return false;
    bool ok = mac.state().modify(
        [&](Sim::State &s) {
            if (o.has(QStringLiteral("--serial")))
                s.machine.serialNumber = o.value(QStringLiteral("--serial"));
            if (o.has(QStringLiteral("--macos")))
                s.machine.macosVersion = o.value(QStringLiteral("--macos"));
            if (o.has(QStringLiteral("--build")))
                s.machine.macosBuild = o.value(QStringLiteral("--build"));
            // Empty parts are dropped: "en,,de" gives the two languages en and de.
            if (o.has(QStringLiteral("--languages")))
                s.machine.languages = o.value(QStringLiteral("--languages")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            return true;
        },
        error);
    // Runs only after the first step succeeded. If this one fails, the machine fields written
    // above stay changed.
    if (ok && (o.has(QStringLiteral("--admin-approval")) || o.has(QStringLiteral("--desktop-picture"))))
        ok = mac.state().update(
            [&](QJsonObject &s) {
                if (o.has(QStringLiteral("--admin-approval")))
                    s[QStringLiteral("adminApproval")] = admin;
                if (o.has(QStringLiteral("--desktop-picture")))
                    s[QStringLiteral("desktopPicture")] = o.value(QStringLiteral("--desktop-picture"));
            },
            error);
    return ok;
}

// Turns the options into AttachOptions and checks them before mac.attach() touches the state or
// the host.
int attach(Sim::Mac &mac, const Options &o)
{
    Sim::AttachOptions a;
    a.image = o.value(QStringLiteral("--image"));
    a.fs = o.value(QStringLiteral("--fs"));
    if (a.image.isEmpty() || a.fs.isEmpty())
        return fail(QStringLiteral("attach needs --image FILE and --fs KIND"));
    a.name = o.value(QStringLiteral("--name"));
    a.serial = o.value(QStringLiteral("--serial"));
    a.media = o.value(QStringLiteral("--media"));
    // The struct's own default is passed as the fallback, so the default IDs and vendor name are
    // kept in one place, AttachOptions.
    a.productId = o.value(QStringLiteral("--product-id"), a.productId);
    a.vendorId = o.value(QStringLiteral("--vendor-id"), a.vendorId);
    a.vendorName = o.value(QStringLiteral("--vendor"), a.vendorName);
    a.internal = o.has(QStringLiteral("--internal"));
    // With neither option the disk is partitioned, so --partitioned merely spells out the default.
    if (o.has(QStringLiteral("--partitioned")) && o.has(QStringLiteral("--whole")))
        return fail(QStringLiteral("--partitioned and --whole exclude each other"));
    a.partitioned = !o.has(QStringLiteral("--whole"));
    // Without --size the field keeps -1, which stands for the medium's own size. That is why zero
    // and negative counts are refused here; a text like "16GB" fails the number conversion.
    if (o.has(QStringLiteral("--size"))) {
        bool ok = false;
        a.size = o.value(QStringLiteral("--size")).toLongLong(&ok);
        if (!ok || a.size <= 0)
            return fail(QStringLiteral("--size takes a positive byte count"));
    }
    // "auto" matches no assignment below because the struct already starts with Auto; the last
    // branch just rejects unknown words.
    const QString backing = o.value(QStringLiteral("--backing"), QStringLiteral("auto"));
    if (backing == QLatin1String("loop"))
        a.backing = Sim::AttachOptions::Backing::Loop;
    else if (backing == QLatin1String("image"))
        a.backing = Sim::AttachOptions::Backing::Image;
    else if (backing != QLatin1String("auto"))
        return fail(QStringLiteral("--backing takes auto, loop or image"));
    QString error;
    const QString bsd = mac.attach(a, &error);
    if (bsd.isEmpty())
        return fail(error);
    // The bare name is the whole output, so a script can capture it and pass it to mount or
    // detach.
    print(bsd + QLatin1Char('\n'));
    return 0;
}

// `tool` is one word to the shell but may contain a space, as in "diskutil unmount", so a
// subcommand has to be quoted.
int fault(Sim::Mac &mac, const QString &tool, const Options &o)
{
    if (tool.isEmpty())
        return usage();
    // Clearing comes first, so other fault options on the same command line are ignored.
    if (o.has(QStringLiteral("--clear")))
        return mac.state().clearFault(tool) ? 0 : fail(QStringLiteral("cannot change the state"));
    // A new fault is built from nothing but this command line; settings of an earlier fault are
    // not read or merged.
    Sim::Fault f;
    if (o.has(QStringLiteral("--exit"))) {
        bool ok = false;
        // A failed conversion yields 0, which is a valid status, so `ok` has to be checked as well
        // as the range.
        f.exitCode = o.value(QStringLiteral("--exit")).toInt(&ok);
        if (!ok || *f.exitCode < 0 || *f.exitCode > 255)
            return fail(QStringLiteral("--exit takes a status from 0 to 255"));
    }
    if (o.has(QStringLiteral("--stdout")))
        f.stdoutText = o.value(QStringLiteral("--stdout"));
    if (o.has(QStringLiteral("--stderr")))
        f.stderrText = o.value(QStringLiteral("--stderr"));
    if (o.has(QStringLiteral("--delay"))) {
        bool ok = false;
        f.delayMs = o.value(QStringLiteral("--delay")).toInt(&ok);
        if (!ok || f.delayMs < 0)
            return fail(QStringLiteral("--delay takes milliseconds"));
    }
    f.hang = o.has(QStringLiteral("--hang"));
    f.crash = o.has(QStringLiteral("--crash"));
    return mac.state().setFault(tool, f) ? 0 : fail(QStringLiteral("cannot change the state"));
}

int kext(Sim::Mac &mac, const QString &verb, const Options &o)
{
    // Registration has its own verbs and setter; "set" below deliberately leaves it alone.
    if (verb == QLatin1String("register") || verb == QLatin1String("unregister"))
        return mac.state().setNtfsRegistered(verb == QLatin1String("register")) ? 0 : fail(QStringLiteral("cannot change the state"));
    if (verb == QLatin1String("status")) {
        const Sim::Kext k = mac.state().kext();
        print(QStringLiteral("registered=%1 approved=%2 loadable=%3 signature=%4 reboot=%5\n")
                  .arg(k.ntfsRegistered ? "yes" : "no", k.approved ? "yes" : "no", k.loadable ? "yes" : "no",
                       k.signatureValid ? "yes" : "no", k.requiresReboot ? "yes" : "no"));
        return 0;
    }
    if (verb != QLatin1String("set"))
        return usage();
    // Starts from the current settings, so options that are not given write back what was there.
    // All four are parsed before modify() runs, and one bad value therefore changes nothing.
    Sim::Kext k = mac.state().kext();
    QString error;
    if (!o.boolean(QStringLiteral("--approved"), &k.approved, &error)
        || !o.boolean(QStringLiteral("--loadable"), &k.loadable, &error)
        || !o.boolean(QStringLiteral("--signature"), &k.signatureValid, &error)
        || !o.boolean(QStringLiteral("--reboot"), &k.requiresReboot, &error))
        return fail(error);
    return mac.state().modify([&](Sim::State &s) {
        // `k` was read before this transaction began. The registered flag is taken from the state
        // held now, so a registration made in between is not undone by the copy.
        const bool registered = s.kext.ntfsRegistered;
        s.kext = k;
        s.kext.ntfsRegistered = registered;
        return true;
    }) ? 0 : fail(QStringLiteral("cannot change the state"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Recognised only in front of the command. The variable has to be set before requireSysroot()
    // and sysroot() below, and the path is made absolute so that it does not depend on the working
    // directory.
    if (args.size() >= 2 && args[0] == QLatin1String("--sysroot")) {
        qputenv(Platform::kSysrootVariable, QFile::encodeName(QFileInfo(args[1]).absoluteFilePath()));
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (!Platform::requireSysroot("macsim"))
        return 1;
    Sim::Mac mac(Platform::sysroot());
    // "init" is exempt because it creates the state that the other commands need.
    if (command != QLatin1String("init") && !mac.state().exists())
        return fail(QStringLiteral("%1 is not set up; run macsim init first").arg(Platform::sysroot()));

    // Each option that takes no value must be listed here. Otherwise it would swallow the next
    // word: in "mount --read-only disk2s1" the disk name would become its value and no positional
    // word would be left.
    const Options o(args, {QStringLiteral("--internal"), QStringLiteral("--partitioned"), QStringLiteral("--whole"),
                           QStringLiteral("--hang"), QStringLiteral("--crash"), QStringLiteral("--clear"),
                           QStringLiteral("--read-only")});
    if (!o.error().isEmpty())
        return fail(o.error());
    const QStringList pos = o.positional();
    QString error;

    if (command == QLatin1String("init")) {
        // The tool is looked up beside the running program, not in PATH, and checked before init()
        // lays anything out.
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/bm-mactool");
        if (!QFileInfo(tool).isExecutable())
            return fail(QStringLiteral("bm-mactool not found beside macsim (%1)").arg(tool));
        // The order matters: applyMachine() changes a state that init() must have written or found
        // first.
        if (!mac.init(tool, &error) || !applyMachine(mac, o, &error))
            return fail(error);
        return 0;
    }
    if (command == QLatin1String("machine"))
        return applyMachine(mac, o, &error) ? 0 : fail(error);
    if (command == QLatin1String("attach"))
        return attach(mac, o);
    if (command == QLatin1String("detach") && pos.size() == 1)
        return mac.detach(pos[0], &error) ? 0 : fail(error);
    if (command == QLatin1String("rename") && pos.size() == 2)
        return mac.rename(pos[0], pos[1], &error) ? 0 : fail(error);
    if (command == QLatin1String("mount") && pos.size() == 1) {
        // An empty mount point without an error text means that the volume was mounted already,
        // which this command reports as a failure.
        const QString at = mac.mount(pos[0], o.has(QStringLiteral("--read-only")), QStringLiteral("macsim"), &error);
        if (at.isEmpty())
            return fail(error.isEmpty() ? QStringLiteral("%1 is already mounted").arg(pos[0]) : error);
        print(at + QLatin1Char('\n'));
        return 0;
    }
    if (command == QLatin1String("unmount") && pos.size() == 1)
        return mac.unmount(pos[0], &error) ? 0 : fail(error);
    if (command == QLatin1String("used") && pos.size() == 2) {
        bool ok = false;
        const qint64 used = pos[1].toLongLong(&ok);
        // The count is not compared with the size of the disk here; diskutil limits it when it
        // prints the used space.
        if (!ok || used < 0)
            return fail(QStringLiteral("used takes a byte count"));
        return mac.state().updateDisk(pos[0], [&](Sim::Disk &d) { d.usedBytes = used; }, &error) ? 0 : fail(error);
    }
    // Prints the state after re-reading the volumes from their media, not just the saved file.
    if (command == QLatin1String("list") && pos.isEmpty()) {
        print(QString::fromUtf8(QJsonDocument(mac.refreshed().toJson()).toJson(QJsonDocument::Indented)));
        return 0;
    }
    if (command == QLatin1String("fault") && pos.size() == 1)
        return fault(mac, pos[0], o);
    if (command == QLatin1String("kext") && pos.size() == 1)
        return kext(mac, pos[0], o);
    // Known commands with the wrong number of words also arrive here, for example "rename disk2s1"
    // without a label.
    return usage();
}
