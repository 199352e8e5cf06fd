// The stand-in macOS tools: their output against the real tools' samples, what they change in
// the machine, injected faults, the call log, and confinement to the sysroot.
#include "MacosSamples.h"
#include "TestSysroot.h"

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <csignal>
#include <unistd.h>

namespace {

// A path as the simulated machine sees it. Tests hand it to sim.tool() unchanged, while sim.run()
// and direct file checks get their host path through sim.path().
const QString kDiskutil = QStringLiteral("/usr/sbin/diskutil");

// One matched line of diskutil output. The label keeps its colon, so it can be compared with
// literals such as "Mounted:".
struct Labelled {
    QString label;
    int column = 0; // 1-based column where the value starts
};

// The "   Label:   value" lines of diskutil info output.
QList<Labelled> diskutilLabels(const QString &text)
{
    // Exactly three spaces must come before the label, because its first character may not be a
    // space; deeper indented lines are skipped. At least one space and a visible character must
    // follow the colon, so a label with no value is not reported, in the samples or in our own
    // output.
    static const QRegularExpression re(QStringLiteral("^   ([^ :][^:]*:)( +)\\S"));
    QList<Labelled> out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = re.match(line);
        // capturedEnd(2) is the 0-based offset of the value's first character, hence the + 1. For
        // "   Mounted:" the label ends at offset 11, and with 19 spaces of padding the value
        // starts at offset 30, which is column 31.
        if (m.hasMatch())
            out << Labelled{m.captured(1), int(m.capturedEnd(2)) + 1};
    }
    return out;
}

// Keeps order and duplicates, since the layout test compares the sequence of labels and not just
// the set.
QStringList labelNames(const QList<Labelled> &list)
{
    QStringList out;
    for (const Labelled &l : list)
        out << l.label;
    return out;
}

// "indent|Label:" for every labelled line of system_profiler output.
QSet<QString> profilerLabels(const QString &text)
{
    // The indent is captured because the same label at another depth counts as a different entry:
    // "  BSD Name: disk2" becomes "2|BSD Name:".
    static const QRegularExpression re(QStringLiteral("^( +)([^:]+:)( |$)"));
    QSet<QString> out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = re.match(line);
        // Headings such as "    Some Stick:" also match the expression, but they carry device
        // names that differ from machine to machine. Requiring ": " somewhere in the line leaves
        // them out, so only label and value lines are compared.
        if (m.hasMatch() && line.contains(QLatin1String(": ")))
            out.insert(QStringLiteral("%1|%2").arg(m.captured(1).size()).arg(m.captured(2)));
    }
    return out;
}

// The service's reading of a labelled value: between the first and second colon, trimmed.
QString valueOf(const QString &text, const QString &label)
{
    // The first line that contains the label anywhere wins, so a label that is part of a longer
    // one can pick up the wrong line. A value with a colon in it is cut there: "Name: a:b" gives
    // "a". A label that is not found gives a null string, which QCOMPARE treats as equal to an
    // empty value.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.contains(label))
            return line.section(QLatin1Char(':'), 1, 1).trimmed();
    return QString();
}

// The service's USB serial scan of system_profiler output for one BSD name.
QString serialFor(const QString &text, const QString &bsd)
{
    // The serial number is remembered until a line naming the disk turns up, so this relies on the
    // serial number being printed before the BSD name within a device.
    QString serial;
    bool found = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // "Product ID" marks the start of a new device. Without this reset, a disk that has no
        // serial number would be given the one of the device listed before it.
        if (line.contains(QLatin1String("Product ID"))) {
            serial.clear();
            found = false;
        }
        if (line.contains(QLatin1String("Serial Number"))) {
            serial = line.section(QLatin1Char(':'), 1, 1).trimmed();
            found = true;
        }
        // A substring match, so "disk2" is also found in "disk2s1". If the name turns up while no
        // serial number is held, the scan goes on and ends with a null string.
        if (found && line.contains(bsd))
            return serial;
    }
    return QString();
}

// Creates an image with the given boot sector, attaches it through macsim and returns the BSD name
// that macsim prints. Callers add "s1" to address the partition; with "--whole" they use the name
// as it is. An empty result means the attach failed, which has to be checked before anything is
// appended to it. The boot sector should agree with the "--fs" argument, so exFAT callers that
// need a matching one pass their own.
QString attach(const TestSysroot &sim, const QStringList &extra, const QByteArray &boot = TestSysroot::oemBootSector("NTFS    "))
{
    // Static, so the image names stay distinct when one test attaches several disks; the count
    // runs on across tests.
    static int n = 0;
    // 64 << 20 is 67108864 bytes, about 67.1 MB in decimal units. The "Disk Size:" check below
    // expects a size in MB, so a much larger or smaller image would break it.
    const QString image = sim.image(QStringLiteral("disk%1.img").arg(++n), 64 << 20, boot);
    const RunResult r = sim.macsim(QStringList{QStringLiteral("attach"), QStringLiteral("--image"), image} + extra);
    return r.exitCode == 0 ? r.out.trimmed() : QString();
}

} // namespace

// Qt Test runs the private slots in order, and a slot whose name ends in "_data" supplies the rows
// for the slot it is named after. Each test builds its own TestSysroot and has to call init()
// before using it, so disks, faults and logged calls do not carry over to the next test. The usual
// pattern is to prepare the machine with macsim, run a tool with sim.tool(), then check the exit
// code and output as well as the files or the state left behind.
class TestMacTools : public QObject
{
    Q_OBJECT

private slots:
    // The layout of diskutil info: every label is one the real tool prints, values start in
    // column 31, and the labels of the matching sample appear in the sample's order.
    void diskutilInfoHasTheSampleLayout_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("attachArgs");
        QTest::addColumn<bool>("mount");
        QTest::addColumn<bool>("wholeDisk");
        // Shared by the rows that use the NTFS image; the mount and wholeDisk columns alone decide
        // which view of that disk is compared with which sample.
        const QStringList ntfs{"--fs", "ntfs", "--name", "WDUSBTEMP", "--backing", "image"};
        QTest::newRow("ntfs mounted") << "diskutil-info-ntfs-usb-mounted-partial.txt" << ntfs << true << false;
        QTest::newRow("partition unmounted") << "diskutil-info-usb-partition-unmounted-partial.txt" << ntfs << false << false;
        QTest::newRow("exfat mounted") << "diskutil-info-exfat-usb-stick.txt"
                                       << QStringList{"--fs", "exfat", "--name", "SETUPWIZ", "--backing", "image"} << true
                                       << false;
        // Not mounted first, because "diskutil mount" on a whole partitioned disk fails, as the
        // message test shows.
        QTest::newRow("whole disk") << "diskutil-info-whole-disk-usb.txt" << ntfs << false << true;
    }

    void diskutilInfoHasTheSampleLayout()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, attachArgs);
        QFETCH(bool, mount);
        QFETCH(bool, wholeDisk);
        // Labels from all the diskutil samples together. Our output may use a label that the row's
        // own sample lacks, as long as some sample has it; the stricter check of order further
        // down uses the row's sample alone.
        QStringList known;
        QDirIterator it(QStringLiteral(BM_MACOS_SAMPLES), {QStringLiteral("diskutil-info-*.txt")});
        while (it.hasNext())
            known << labelNames(diskutilLabels(macosSample(QFileInfo(it.next()).fileName())));
        // Without this check a wrong samples path would show up as a confusing failure on the
        // first label.
        QVERIFY2(!known.isEmpty(), "the macOS samples are missing");

        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // The OEM name in a boot sector is eight bytes, so both names are padded with spaces.
        const QByteArray boot = TestSysroot::oemBootSector(attachArgs.contains(QStringLiteral("exfat")) ? "EXFAT   " : "NTFS    ");
        const QString bsd = attach(sim, attachArgs, boot);
        QVERIFY(!bsd.isEmpty());
        const QString target = wholeDisk ? bsd : bsd + QStringLiteral("s1");
        if (mount)
            QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), target}).exitCode, 0);
        const RunResult r = sim.tool(kDiskutil, {QStringLiteral("info"), target});
        QCOMPARE(r.exitCode, 0);

        const QList<Labelled> ours = diskutilLabels(r.out);
        for (const Labelled &l : ours) {
            QVERIFY2(known.contains(l.label), qPrintable(l.label));
            // Column 31 leaves room for the three spaces of indent, a label of up to 26 characters
            // and one space.
            QVERIFY2(l.column == 31, qPrintable(QStringLiteral("%1 at column %2").arg(l.label).arg(l.column)));
        }
        // The old label set of some samples names the read-only lines the other way round.
        QStringList expected = labelNames(diskutilLabels(macosSample(sample)));
        expected.replaceInStrings(QStringLiteral("Read-Only Media:"), QStringLiteral("Media Read-Only:"));
        expected.replaceInStrings(QStringLiteral("Read-Only Volume:"), QStringLiteral("Volume Read-Only:"));
        const QStringList names = labelNames(ours);
        // The next position to search from. Moving it past every hit makes this a test for a
        // subsequence: with our labels A, B, C, the sample labels A, C pass because C is found
        // after A, while C, A fails since nothing is left after C. Extra labels of ours in between
        // are accepted; the check against the known labels has already covered them.
        int at = 0;
        for (const QString &label : expected) {
            const int found = names.indexOf(label, at);
            QVERIFY2(found >= 0, qPrintable(label + QStringLiteral(" missing or out of order in\n") + r.out));
            at = found + 1;
        }
    }

    // What the service reads from diskutil info, by its own rules.
    void diskutilInfoReadsAsTheServiceExpects()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // The volume name and the media name differ on purpose: "Elements" becomes the mount
        // point, while "Elements 25A2" has to appear as the media name of the whole disk.
        const QString bsd = attach(sim, {"--fs", "ntfs", "--name", "Elements", "--media", "Elements 25A2", "--backing", "image"});
        const QString part = bsd + QStringLiteral("s1");
        RunResult r = sim.tool(kDiskutil, {QStringLiteral("info"), part});
        QCOMPARE(valueOf(r.out, QStringLiteral("Device Node:")), QStringLiteral("/dev/") + part);
        QCOMPARE(valueOf(r.out, QStringLiteral("Mounted:")), QStringLiteral("No"));
        // Passes for an empty value as well as for an absent line, since valueOf() returns an
        // empty or null string and the comparison does not tell them apart.
        QCOMPARE(valueOf(r.out, QStringLiteral("Mount Point:")), QString());
        QCOMPARE(valueOf(r.out, QStringLiteral("Volume Read-Only:")), QStringLiteral("Not applicable (not mounted)"));
        QCOMPARE(valueOf(r.out, QStringLiteral("Name (User Visible):")), QStringLiteral("Windows NT File System (NTFS)"));
        QCOMPARE(valueOf(r.out, QStringLiteral("Part of Whole:")), bsd);
        QCOMPARE(valueOf(r.out, QStringLiteral("Device Location:")), QStringLiteral("External"));
        QVERIFY(QRegularExpression(QStringLiteral("^[\\d.]+ MB \\("))
                    .match(valueOf(r.out, QStringLiteral("Disk Size:")))
                    .hasMatch());
        // The tool has to accept three ways of naming a disk: the bare identifier above, the /dev/
        // path here and the mount point below.
        const RunResult whole = sim.tool(kDiskutil, {QStringLiteral("info"), QStringLiteral("/dev/") + bsd});
        QCOMPARE(valueOf(whole.out, QStringLiteral("Device / Media Name:")), QStringLiteral("Elements 25A2"));

        // macOS mounts NTFS read-only on its own.
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), part}).exitCode, 0);
        r = sim.tool(kDiskutil, {QStringLiteral("info"), QStringLiteral("/Volumes/Elements")});
        QCOMPARE(valueOf(r.out, QStringLiteral("Device Identifier:")), part);
        QCOMPARE(valueOf(r.out, QStringLiteral("Mounted:")), QStringLiteral("Yes"));
        // Only the presence of "Yes" is required, so the tool may print more text after it.
        QVERIFY(valueOf(r.out, QStringLiteral("Volume Read-Only:")).contains(QLatin1String("Yes")));
    }

    // Labels are only text to diskutil: a "%1" label mounts at "/Volumes/%1 1" beside a taken
    // "/Volumes/%1", and the property list gives a label with a line break whole.
    void diskutilKeepsLabelsAsText()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // Takes the name before the mount, which forces diskutil to pick the next free one by
        // adding " 1". If the label went through a formatting call as a pattern, its "%1" would be
        // replaced there and the mount point would come out wrong.
        QVERIFY(QDir().mkpath(sim.path(QStringLiteral("/Volumes/%1"))));
        const QString percent = attach(sim, {"--fs", "ntfs", "--name", "%1", "--backing", "image"});
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), percent + "s1"}).exitCode, 0);
        QCOMPARE(valueOf(sim.tool(kDiskutil, {QStringLiteral("info"), percent + "s1"}).out, QStringLiteral("Mount Point:")),
                 QStringLiteral("/Volumes/%1 1"));

        const QString broken = attach(sim, {"--fs", "ntfs", "--name", "x\nY", "--backing", "image"});
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), broken + "s1"}).exitCode, 0);
        // The plain info output is line based, so valueOf() could not read this label whole. The
        // property list is searched as text with the line break in place.
        const RunResult plist = sim.tool(kDiskutil, {QStringLiteral("info"), QStringLiteral("-plist"), broken + "s1"});
        QCOMPARE(plist.exitCode, 0);
        QVERIFY2(plist.out.contains(QStringLiteral("<key>MountPoint</key>\n<string>/Volumes/x\nY</string>")), qPrintable(plist.out));
        QVERIFY(plist.out.contains(QStringLiteral("<key>VolumeName</key>\n<string>x\nY</string>")));
        // Here "%1" really is a placeholder: with broken as "disk3" the expected node is
        // /dev/disk3s1.
        QVERIFY(plist.out.contains(QStringLiteral("<key>DeviceNode</key>\n<string>/dev/%1s1</string>").arg(broken)));
        QVERIFY(plist.out.contains(QStringLiteral("<key>FilesystemType</key>\n<string>ntfs</string>")));
    }

    void diskutilMountUnmountEjectMessages()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // The only attach in these tests without "--backing image". The end of the test therefore
        // also checks that no loop device for this sysroot is left over.
        const QString bsd = attach(sim, {"--fs", "ntfs", "--name", "Data1"});
        const QString part = bsd + QStringLiteral("s1");
        struct Step {
            QStringList args;
            int exit;
            QString out;
            QString err;
        };
        // The order matters, as each step starts from the state the one before it left: the second
        // unmount fails because the first succeeded, and the last info fails because the disk was
        // ejected. The texts are compared exactly, wording such as "us" included. Note which form
        // of the name is printed: mount and eject repeat the argument as given, with or without
        // /dev/, while unmount and unmountDisk print the bare identifier.
        const QList<Step> steps{
            {{"mount", "/dev/" + part}, 0, "Volume Data1 on /dev/" + part + " mounted\n", ""},
            {{"unmount", "/Volumes/Data1"}, 0, "Volume Data1 on " + part + " unmounted\n", ""},
            {{"unmount", part}, 1, "", part + " was already unmounted\n"},
            {{"mount", bsd}, 1, "",
             "Volume on " + bsd + " failed to mount\nPerhaps the operation is not supported (kDAReturnUnsupported)\n"
             "If it has a partitioning scheme, us \"diskutil mountDisk\"\n"
             "If you think the volume is supported but damaged, try \"readOnly\" option\n"},
            {{"mount", part}, 0, "Volume Data1 on " + part + " mounted\n", ""},
            {{"unmountDisk", "/dev/" + bsd}, 0, "Unmount of all volumes on " + bsd + " was successful\n", ""},
            {{"info", "disk99"}, 1, "", "Could not find disk: disk99\n"},
            {{"eject", "/dev/" + bsd}, 0, "Disk /dev/" + bsd + " ejected\n", ""},
            {{"info", bsd}, 1, "", "Could not find disk: " + bsd + "\n"},
        };
        for (const Step &s : steps) {
            const RunResult r = sim.tool(kDiskutil, s.args);
            const QString what = s.args.join(QLatin1Char(' '));
            // Checked before the texts, so that a failing step is reported with its arguments and
            // all of its output.
            QVERIFY2(r.exitCode == s.exit, qPrintable(what + QStringLiteral(": ") + r.out + r.err));
            QCOMPARE(r.out, s.out);
            QCOMPARE(r.err, s.err);
            // The mount point is a real directory in the sysroot that comes and goes with the
            // mount. This matches only the step written with /dev/, as the later mount uses the
            // bare name.
            if (what == QStringLiteral("mount /dev/") + part)
                QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes/Data1"))).isDir());
            if (what == QLatin1String("unmount /Volumes/Data1"))
                QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/Volumes/Data1"))));
        }
        // Ejecting has to undo the attach completely: the state entry, the device link and the
        // loop device.
        QVERIFY(sim.state().value(QLatin1String("disks")).toArray().isEmpty());
        // isSymLink() looks at the link itself. exists() would follow it and report a leftover
        // link to a missing target as gone.
        QVERIFY(!QFileInfo(sim.path(QStringLiteral("/dev/") + bsd)).isSymLink());
        QVERIFY(!TestSysroot::losetupList().contains(sim.root()));
    }

    void systemProfilerHasTheSampleLayout()
    {
        // The indent is part of every entry, so a label of ours has to occur at the same depth in
        // at least one of the three samples. The order is not compared here.
        QSet<QString> known;
        for (const char *name : {"system_profiler-usb-hub-flashdrive.txt", "system_profiler-usb-multivolume-partial.txt",
                                 "system_profiler-usb-cardreader-elcapitan-partial.txt"})
            known += profilerLabels(macosSample(QLatin1String(name)));
        QVERIFY2(!known.isEmpty(), "the macOS samples are missing");

        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // The disk without a serial number is attached between two that have one, so a serial
        // number carried over from a neighbour would show. Two of the disks are used whole and one
        // is partitioned, which covers both places where a BSD name can appear.
        const QString a = attach(sim, {"--fs", "ntfs", "--name", "A", "--serial", "SERIAL-A", "--backing", "image"});
        const QString b = attach(sim, {"--fs", "exfat", "--name", "B", "--backing", "image", "--whole"},
                                 TestSysroot::oemBootSector("EXFAT   "));
        const QString c = attach(sim, {"--fs", "ntfs", "--name", "C", "--serial", "SERIAL-C", "--backing", "image", "--whole"});
        const QString internal = attach(sim, {"--fs", "apfs", "--internal", "--backing", "image"});
        // Mounted before the listing, so that the mount point line checked at the end is there to
        // be printed.
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), a + QStringLiteral("s1")}).exitCode, 0);
        const RunResult r = sim.tool(QStringLiteral("/usr/sbin/system_profiler"), {QStringLiteral("SPUSBDataType")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QLatin1String("USB:\n\n")));
        for (const QString &l : profilerLabels(r.out))
            QVERIFY2(known.contains(l), qPrintable(l));

        QCOMPARE(serialFor(r.out, a + QStringLiteral("s1")), QStringLiteral("SERIAL-A"));
        QCOMPARE(serialFor(r.out, b), QString()); // no serial number: the media name stands in
        QCOMPARE(serialFor(r.out, c), QStringLiteral("SERIAL-C"));
        // An internal disk is not a USB device and must not be listed. The line break ties the
        // check to the complete name, as "disk1" alone would also be found in "disk10".
        QVERIFY(!r.out.contains(internal + QLatin1Char('\n')));
        // The leading spaces are part of the check: they place the mount point at the depth of a
        // volume under its device.
        QVERIFY(r.out.contains(QStringLiteral("                  Mount Point: /Volumes/A\n")));
    }

    // kextSet holds the arguments for "macsim kext set"; an empty list leaves the defaults, with
    // which a load succeeds. "registered" is the state expected after the call, so the failing
    // rows also prove that a refused load leaves no trace.
    void kernelExtensionLoading_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("kextSet");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<bool>("registered");
        const QString kmutil = QStringLiteral("/usr/bin/kmutil");
        QTest::newRow("loads") << kmutil << QStringList() << true << 0 << "" << true;
        QTest::newRow("missing") << kmutil << QStringList() << false << 1
                                 << "Error Domain=NSPOSIXErrorDomain Code=2 \"No such file or directory\"" << false;
        QTest::newRow("not approved") << kmutil << QStringList{"--approved", "no"} << true << 1
                                      << "Code=27 \"Extension with identifiers com.tallowmere.kext not approved to load. "
                                         "Please approve using System Settings.\""
                                      << false;
        QTest::newRow("needs reboot") << kmutil << QStringList{"--reboot", "yes"} << true << 1
                                      << "Code=28 \"Loading extension(s): com.tallowmere.kext requires a reboot\"" << false;
        QTest::newRow("bad signature") << kmutil << QStringList{"--signature", "no"} << true << 1
                                       << "Authenticating extension failed: Bad code signature" << false;
        QTest::newRow("link failure") << kmutil << QStringList{"--loadable", "no"} << true << 1 << "Code=31" << false;
        QTest::newRow("kextload") << "/sbin/kextload" << QStringList() << true << 0 << "" << true;
        QTest::newRow("kextload refused") << "/sbin/kextload" << QStringList{"--approved", "no"} << true << 1 << "Code=27"
                                          << false;
    }

    void kernelExtensionLoading()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, kextSet);
        QFETCH(bool, installed);
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // A directory is enough for the tool to find the extension. The "missing" row skips this
        // step and gets error code 2.
        if (installed)
            QVERIFY(QDir().mkpath(sim.path(QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext/Contents"))));
        if (!kextSet.isEmpty())
            QCOMPARE(sim.macsim(QStringList{QStringLiteral("kext"), QStringLiteral("set")} + kextSet).exitCode, 0);
        const QString kext = QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext");
        // kmutil wants a subcommand and "-p" before the path, while kextload takes the path alone.
        const QStringList args = tool.endsWith(QLatin1String("kmutil"))
            ? QStringList{QStringLiteral("load"), QStringLiteral("-p"), kext}
            : QStringList{kext};
        const RunResult r = sim.tool(tool, args);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QString, stderrHas);
        QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
        // kextload announces the kmutil command it stands for and then behaves like it, which is
        // why its refused row expects the same code 27.
        if (tool.endsWith(QLatin1String("kextload")))
            QVERIFY(r.out.startsWith(QStringLiteral("Executing: /usr/bin/kmutil load -p ") + kext));
        // A missing key reads as false, so the failing rows pass whether the tool wrote false or
        // nothing at all.
        QTEST(sim.state().value(QLatin1String("kext")).toObject().value(QLatin1String("ntfsRegistered")).toBool(), "registered");
    }

    // The start-up pipeline reads the serial number through bash, ioreg and awk of the sysroot.
    void ioregPipelineGivesTheSerialNumber()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        QCOMPARE(sim.macsim({QStringLiteral("machine"), QStringLiteral("--serial"), QStringLiteral("C02TEST12345")}).exitCode, 0);
        const RunResult r = sim.run(sim.path(QStringLiteral("/bin/bash")),
                              {QStringLiteral("-c"),
                               QStringLiteral("ioreg -rd1 -c IOPlatformExpertDevice | awk '/IOPlatformSerialNumber/ { print $3 }'")});
        // Without pipefail this is the exit code of awk, the last command. A failing ioreg would
        // only be noticed through the output compared next.
        QCOMPARE(r.exitCode, 0);
        // The quotes belong to the expected value. ioreg prints the name, an equals sign and the
        // quoted serial number, and awk takes the third field as it stands.
        QCOMPARE(r.out.trimmed(), QStringLiteral("\"C02TEST12345\""));
    }

    void faultsReplaceTheToolsBehaviour()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString part = attach(sim, {"--fs", "ntfs", "--name", "F", "--backing", "image"}) + QStringLiteral("s1");
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("mount"), part}).exitCode, 0);

        // A failing unmount changes nothing; the fault for the subcommand leaves "info" alone.
        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("diskutil unmount"), QStringLiteral("--exit"), QStringLiteral("1"),
                             QStringLiteral("--stdout"), QStringLiteral("Volume F on disk2s1 failed to unmount: dissented by PID 0 (kernel_task)\n")})
                     .exitCode,
                 0);
        // The text comes from the fault unchanged, so it names disk2s1 whatever identifier the
        // disk really has.
        RunResult r = sim.tool(kDiskutil, {QStringLiteral("unmount"), part});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(QLatin1String("dissented by PID 0")));
        // The mount point is still there, which shows that the fault stopped the tool from doing
        // its work.
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes/F"))).isDir());
        QCOMPARE(sim.tool(kDiskutil, {QStringLiteral("info"), part}).exitCode, 0);

        // Output replaced while the tool still does its work.
        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("diskutil unmount"), QStringLiteral("--clear")}).exitCode, 0);
        // Given for the whole tool and without "--exit", so the real unmount runs and supplies the
        // exit code, while stderr is replaced and the call is delayed by 300 ms.
        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("diskutil"), QStringLiteral("--stderr"), QStringLiteral("noise\n"),
                             QStringLiteral("--delay"), QStringLiteral("300")})
                     .exitCode,
                 0);
        QElapsedTimer timer;
        timer.start();
        r = sim.tool(kDiskutil, {QStringLiteral("unmount"), part});
        // Only the lower bound is checked, since a busy machine can take any amount of time
        // longer.
        QVERIFY(timer.elapsed() >= 300);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QStringLiteral("noise\n"));
        QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/Volumes/F"))));

        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("pgrep"), QStringLiteral("--hang")}).exitCode, 0);
        // The 500 limits the wait; a hung tool would otherwise hold up the test. The result has to
        // come back marked as not finished.
        r = sim.tool(QStringLiteral("/usr/bin/pgrep"), {QStringLiteral("-x"), QStringLiteral("x")}, 500);
        QVERIFY(!r.finished);
        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("ioreg"), QStringLiteral("--crash")}).exitCode, 0);
        r = sim.tool(QStringLiteral("/usr/sbin/ioreg"), {});
        QVERIFY(r.crashed);
        // Clearing has to bring back the normal behaviour, so the same call that crashed now
        // succeeds.
        QCOMPARE(sim.macsim({QStringLiteral("fault"), QStringLiteral("ioreg"), QStringLiteral("--clear")}).exitCode, 0);
        QCOMPARE(sim.tool(QStringLiteral("/usr/sbin/ioreg"), {}).exitCode, 0);
    }

    // Three tools are run and one macsim command in between, yet three entries are expected:
    // configuring the machine is not logged, and a call that ends in a crash still is.
    void everyCallIsLogged()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        sim.tool(kDiskutil, {QStringLiteral("info"), QStringLiteral("disk42")});
        sim.tool(QStringLiteral("/usr/bin/mdutil"), {QStringLiteral("-s"), QStringLiteral("/")});
        sim.macsim({QStringLiteral("fault"), QStringLiteral("log"), QStringLiteral("--crash")});
        sim.tool(QStringLiteral("/usr/bin/log"), {QStringLiteral("show")});
        const QList<QJsonObject> calls = sim.calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[0].value(QLatin1String("tool")).toString(), QStringLiteral("diskutil"));
        // argv holds the arguments alone; the tool's name has its own field.
        QCOMPARE(calls[0].value(QLatin1String("argv")).toArray(), QJsonArray({"info", "disk42"}));
        QCOMPARE(calls[0].value(QLatin1String("exit")).toInt(), 1);
        QCOMPARE(calls[1].value(QLatin1String("tool")).toString(), QStringLiteral("mdutil"));
        // The default of -1 keeps a missing "exit" field from passing as exit code 0.
        QCOMPARE(calls[1].value(QLatin1String("exit")).toInt(-1), 0);
        // A crashed call has no exit code of its own, so the log records the signal that ended it.
        QCOMPARE(calls[2].value(QLatin1String("signal")).toInt(), int(SIGSEGV));
    }

    void toolsRefuseToRunWithoutASysroot()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // Started directly and not through sim.tool(), because the point is an environment without
        // the sysroot variable.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("BRINDLEMOOR_SYSROOT"));
        p.setProcessEnvironment(env);
        // The argument is the host path of the sysroot's own directory. If the tool ran all the
        // same, it would delete nothing but test data, and the last check would notice.
        p.start(sim.path(QStringLiteral("/bin/rm")), {QStringLiteral("-rf"), sim.path(QStringLiteral("/Volumes"))});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("BRINDLEMOOR_SYSROOT"));
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes"))).isDir());
    }

    void rmStaysInsideTheSysroot_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cwd"); // relative to the sysroot
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // "@OUTSIDE@" stands for the name of a temporary directory that does not exist yet when
        // the rows are made; the test fills it in.
        QTest::newRow("root") << QStringList{"-rf", "/"} << "" << 1 << "\"/\" may not be removed";
        QTest::newRow("root dot dot") << QStringList{"-rf", "/.."} << "" << 1 << "may not be removed";
        QTest::newRow("escape by dot dot") << QStringList{"-rf", "/../@OUTSIDE@"} << "" << 1 << "Operation not permitted";
        // From <root>/tmp the first ".." leads to <root> and the second to its parent, so the path
        // leaves the sysroot without starting at "/".
        QTest::newRow("relative escape") << QStringList{"-rf", "../../@OUTSIDE@"} << "/tmp" << 1 << "Operation not permitted";
        QTest::newRow("through a link") << QStringList{"-rf", "/tmp/out/victim"} << "" << 1 << "Operation not permitted";
        QTest::newRow("dot") << QStringList{"-rf", "."} << "/tmp" << 1 << "may not be removed";
        QTest::newRow("missing with -f") << QStringList{"-f", "/Library/LaunchDaemons/none.plist"} << "" << 0 << "";
        QTest::newRow("missing") << QStringList{"/Library/LaunchDaemons/none.plist"} << "" << 1 << "No such file or directory";
        QTest::newRow("directory without -r") << QStringList{"/Library/Filesystems"} << "" << 1 << "is a directory";
        // Deleting the bundle has to succeed although it contains a link to the outside: the link
        // goes, its target stays.
        QTest::newRow("bundle with a link out") << QStringList{"-rf", "/Library/Filesystems/qxfs_ntfs.fs"} << "" << 0 << "";
    }

    void rmStaysInsideTheSysroot()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, cwd);
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        QTemporaryDir outside(QStringLiteral("/tmp/bm-out.XXXXXX"));
        // The file that must survive every row. It is reached through the two links made below, or
        // by walking up out of the sysroot.
        QFile victim(outside.filePath(QStringLiteral("victim")));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.close();
        // Links from inside the sysroot to the outside: neither followed nor escaped through.
        QVERIFY(QFile::link(outside.path(), sim.path(QStringLiteral("/tmp/out"))));
        // QFile::link() creates no parent directories, so this relies on init() having set up the
        // bundle with its Contents directory.
        QVERIFY(QFile::link(outside.path(), sim.path(QStringLiteral("/Library/Filesystems/qxfs_ntfs.fs/Contents/out"))));
        args.replaceInStrings(QStringLiteral("@OUTSIDE@"), QFileInfo(outside.path()).fileName());

        RunOptions options;
        options.workingDirectory = sim.path(cwd);
        // The arguments go in as paths of the simulated machine, not through sim.path(), since
        // mapping and confining them is what the tool is tested for.
        const RunResult r = sim.run(sim.path(QStringLiteral("/bin/rm")), args, options);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(QFile::exists(victim.fileName()));
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes"))).isDir());
        // The one row that is allowed to remove the bundle has to remove it fully.
        if (QTest::currentDataTag() == QLatin1String("bundle with a link out"))
            QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/Library/Filesystems/qxfs_ntfs.fs"))));
    }

    // pgrep and killall see the processes of this machine only, also after their executable
    // was removed (the uninstall deletes the service before it kills it), and know them by names
    // cut to 16 characters, as macOS keeps them.
    void processToolsSeeOnlyThisMachine()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString sleepBin = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        // The name has 17 characters, one more than is kept, so it shows the cut:
        // "BrindlemoorNTFS.d" becomes "BrindlemoorNTFS.". Running a copy of sleep from this path
        // makes it a process of the simulated machine, while the one started from the host's own
        // path is not.
        const QString inside = sim.path(QStringLiteral("/usr/local/BrindlemoorNTFS/BrindlemoorNTFS.d"));
        QVERIFY(QFile::copy(sleepBin, inside));
        QProcess host, ours;
        host.start(sleepBin, {QStringLiteral("60")});
        ours.start(inside, {QStringLiteral("60")});
        QVERIFY(host.waitForStarted() && ours.waitForStarted());

        // The whole expected output, so a second process ID, such as that of the host's sleep,
        // would make the comparison fail.
        const QString ourPid = QString::number(ours.processId()) + QLatin1Char('\n');
        const QString pgrep = QStringLiteral("/usr/bin/pgrep");
        // "-x" compares with the name as kept, so the full 17 characters find nothing while the 16
        // of the next call do.
        QCOMPARE(sim.tool(pgrep, {QStringLiteral("-x"), QStringLiteral("BrindlemoorNTFS.d")}).exitCode, 1);
        RunResult r = sim.tool(pgrep, {QStringLiteral("-x"), QStringLiteral("BrindlemoorNTFS.")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, ourPid);
        // "-f" searches the command line, which is not cut, so the full name matches here. The
        // pattern is a regular expression, hence the escaped dot.
        r = sim.tool(pgrep, {QStringLiteral("-f"), QStringLiteral("/usr/local/BrindlemoorNTFS/BrindlemoorNTFS\\.d")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, ourPid);
        // The host's sleep is running at this moment, so exit code 1 shows that it is hidden.
        // killall has to miss it too; the check of host.state() below confirms that it was spared.
        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/pgrep"), {QStringLiteral("-x"), QStringLiteral("sleep")}).exitCode, 1);
        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/killall"), {QStringLiteral("sleep")}).exitCode, 1);

        QVERIFY(QFile::remove(inside));
        // Unlike "pgrep -x", killall accepts the full name and has to find the process although
        // its file is gone.
        r = sim.tool(QStringLiteral("/usr/bin/killall"), {QStringLiteral("BrindlemoorNTFS.d")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(ours.waitForFinished(5000));
        // Qt reports a process ended by a signal as CrashExit; a sleep that ran out would give
        // NormalExit.
        QCOMPARE(ours.exitStatus(), QProcess::CrashExit);
        QCOMPARE(host.state(), QProcess::Running);
        host.kill();
        host.waitForFinished();
        r = sim.tool(QStringLiteral("/usr/bin/killall"), {QStringLiteral("BrindlemoorNTFS")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("No matching processes belonging to you were found\n"));
    }

    void smallerToolsKeepTheirState()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString mdutil = QStringLiteral("/usr/bin/mdutil");
        QVERIFY(QDir().mkpath(sim.path(QStringLiteral("/Volumes/V"))));
        // The trailing slash of the argument must not appear in the output, which names the volume
        // as "/Volumes/V:".
        RunResult r = sim.tool(mdutil, {QStringLiteral("-i"), QStringLiteral("off"), QStringLiteral("/Volumes/V/")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("/Volumes/V:\n\tIndexing disabled.\n"));
        // Time, process and thread numbers change from run to run, so the log line on stderr is
        // matched by its shape.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} mdutil\\[\\d+:\\d+\\] "
                                                  "mdutil disabling Spotlight: /Volumes/V -> kMDConfigSearchLevelFSSearchOnly\n$"))
                    .match(r.err)
                    .hasMatch());
        // Shows that "-i off" was stored: this is a new process reading the state back, and its
        // wording differs from the reply to the change itself.
        QCOMPARE(sim.tool(mdutil, {QStringLiteral("-s"), QStringLiteral("/Volumes/V")}).out,
                 QStringLiteral("/Volumes/V:\n\tIndexing and searching disabled.\n"));
        QCOMPARE(sim.tool(mdutil, {QStringLiteral("-i"), QStringLiteral("on"), QStringLiteral("/Volumes/V")}).out,
                 QStringLiteral("/Volumes/V:\n\tIndexing enabled.\n"));
        QVERIFY(sim.tool(mdutil, {QStringLiteral("-i"), QStringLiteral("on"), QStringLiteral("/Volumes/None")}).exitCode != 0);
        QVERIFY(sim.tool(mdutil, {}).err.startsWith(QLatin1String("Usage: mdutil -pEsa")));

        // The comma separated list has to come back from defaults as a property list array, with
        // one quoted entry per line in the same order.
        QCOMPARE(sim.macsim({QStringLiteral("machine"), QStringLiteral("--languages"), QStringLiteral("zh-Hans-CN,en-US")}).exitCode, 0);
        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/defaults"),
                          {QStringLiteral("read"), QStringLiteral("NSGlobalDomain"), QStringLiteral("AppleLanguages")})
                     .out,
                 QStringLiteral("(\n    \"zh-Hans-CN\",\n    \"en-US\"\n)\n"));
        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/defaults"),
                          {QStringLiteral("read"), QStringLiteral("NSGlobalDomain"), QStringLiteral("Nope")})
                     .exitCode,
                 1);

        const QString osascript = QStringLiteral("/usr/bin/osascript");
        const QString admin = QStringLiteral("do shell script \"echo Are you sure you want to uninstall?\" with administrator privileges");
        QCOMPARE(sim.tool(osascript, {QStringLiteral("-e"), admin}).out, QStringLiteral("Are you sure you want to uninstall?\n"));
        // Turns the same script into a refusal; -128 is AppleScript's code for a cancelled dialog.
        QCOMPARE(sim.macsim({QStringLiteral("machine"), QStringLiteral("--admin-approval"), QStringLiteral("no")}).exitCode, 0);
        r = sim.tool(osascript, {QStringLiteral("-e"), admin});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QLatin1String("User canceled. (-128)")));

        const QString plist = QStringLiteral("/Library/LaunchDaemons/com.tallowmere.d.plist");
        // Leaves an empty file behind, closed when the temporary QFile goes away. The label that
        // launchctl lists afterwards can therefore not come from the contents of the file.
        QFile(sim.path(plist)).open(QIODevice::WriteOnly);
        QCOMPARE(sim.tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("load"), QStringLiteral("-w"), plist}).exitCode, 0);
        QVERIFY(sim.tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("list")}).out.contains(QLatin1String("com.tallowmere.d")));
        QCOMPARE(sim.tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("unload"), QStringLiteral("-F"), plist}).exitCode, 0);
        QVERIFY(!sim.tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("list")}).out.contains(QLatin1String("com.tallowmere.d")));
        QCOMPARE(sim.tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("unload"), QStringLiteral("-F"), QStringLiteral("/none.plist")})
                     .exitCode,
                 1);

        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/open"), {QStringLiteral("/")}).exitCode, 0);
        QCOMPARE(sim.tool(QStringLiteral("/usr/bin/open"), {QStringLiteral("/Nothing/here.pkg")}).exitCode, 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMacTools)
#include "tst_mactools.moc"
