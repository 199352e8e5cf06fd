// macsim: laying out the sysroot, attaching and detaching disks on loop devices and on image
// files, and refusing bad input without touching the machine.
#include "TestSysroot.h"

#include <QtTest>

#include <QImage>
#include <QImageReader>

#include <QFileInfo>
#include <QJsonArray>

#include <unistd.h>

namespace {

// Finds a whole disk or a partition by its exact name. An unknown name gives an empty object,
// which the detach test takes as the sign that the disk is gone.
QJsonObject diskIn(const QJsonObject &state, const QString &bsd)
{
    for (const QJsonValue &v : state.value(QLatin1String("disks")).toArray())
        if (v.toObject().value(QLatin1String("bsdName")).toString() == bsd)
            return v.toObject();
    return QJsonObject();
}

} // namespace

class TestMacsim : public QObject
{
    Q_OBJECT

private slots:
    // Init has to be repeatable: the second run, made after a disk was attached, must neither draw
    // a new serial number nor empty the disk list.
    void initLaysOutTheSysrootOnce()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        for (const char *dir : {"/Volumes", "/usr/local/BrindlemoorNTFS", "/Applications/BrindlemoorNTFS.app/Contents/MacOS",
                                "/Library/Filesystems/qxfs_ntfs.fs", "/Library/LaunchDaemons", "/Library/LaunchAgents",
                                "/dev", "/tmp", "/var/root"})
            QVERIFY2(QFileInfo(sim.path(QLatin1String(dir))).isDir(), dir);
        for (const char *tool : {"/usr/sbin/diskutil", "/usr/sbin/system_profiler", "/usr/bin/mdutil", "/usr/bin/kmutil",
                                 "/sbin/kextload", "/usr/sbin/ioreg", "/usr/bin/pgrep", "/bin/launchctl",
                                 "/usr/bin/killall", "/bin/rm", "/usr/bin/log", "/usr/bin/osascript",
                                 "/usr/bin/defaults", "/usr/bin/open", "/bin/bash", "/bin/sh", "/usr/bin/awk"})
            QVERIFY2(QFileInfo(sim.path(QLatin1String(tool))).isExecutable(), tool);

        // The sidebar disk pictures, readable as the volume list reads them: a drive on a clear
        // ground.
        for (const char *name : {"SidebarExternalDisk", "SidebarInternalDisk", "SidebarRemovableDisk"}) {
            // Qt reads .icns through an image format plugin. Without it the picture is null, and
            // the error string printed below tells that apart from a missing file.
            QImageReader reader(sim.path(QStringLiteral("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/%1.icns")
                                             .arg(QLatin1String(name))));
            const QImage picture = reader.read();
            QVERIFY2(!picture.isNull(), qPrintable(QLatin1String(name) + QLatin1String(": ") + reader.errorString()));
            QCOMPARE(picture.size(), QSize(64, 64));
            // A clear corner and an opaque point near the middle of the 64 by 64 picture are
            // enough to tell a drawn shape from a blank or fully filled image.
            QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(picture.pixelColor(30, 30).alpha(), 255);
        }

        const QJsonObject machine = sim.state().value(QLatin1String("machine")).toObject();
        const QString serial = machine.value(QLatin1String("serialNumber")).toString();
        QVERIFY(serial.startsWith(QLatin1String("C02")) && serial.size() == 12);
        QVERIFY(!machine.value(QLatin1String("macosVersion")).toString().isEmpty());

        // Again, with a disk attached: the machine and its disks stay as they were.
        QCOMPARE(sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), sim.image(QStringLiteral("a.img"), 1 << 24),
                             QStringLiteral("--fs"), QStringLiteral("none"), QStringLiteral("--backing"), QStringLiteral("image")})
                     .exitCode,
                 0);
        QCOMPARE(sim.macsim({QStringLiteral("init")}).exitCode, 0);
        QCOMPARE(sim.state().value(QLatin1String("machine")).toObject().value(QLatin1String("serialNumber")).toString(), serial);
        // One attach without a layout flag makes two entries, the whole disk and its partition.
        QCOMPARE(sim.state().value(QLatin1String("disks")).toArray().size(), 2);
    }

    // Both rows run the same steps; the flag decides whether the volume is the partition, such as
    // disk2s1, or the disk itself, disk2.
    void attachOnLoopDevicesAndRelease_data()
    {
        QTest::addColumn<bool>("partitioned");
        QTest::newRow("partitioned") << true;
        QTest::newRow("whole") << false;
    }

    void attachOnLoopDevicesAndRelease()
    {
        QFETCH(bool, partitioned);
        if (!TestSysroot::loopDevicesUsable())
            QSKIP("loop devices need root and /dev/loop-control");
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // The name field in the boot sector is eight bytes wide, hence the four spaces after NTFS.
        // The image is 32 << 20 = 33554432 bytes long.
        const QString image = sim.image(QStringLiteral("stick.img"), 32 << 20, TestSysroot::oemBootSector("NTFS    "));
        const RunResult attached = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), image, QStringLiteral("--fs"),
                                         QStringLiteral("ntfs"), QStringLiteral("--name"), QStringLiteral("Stick"),
                                         QStringLiteral("--serial"), QStringLiteral("SER1"),
                                         partitioned ? QStringLiteral("--partitioned") : QStringLiteral("--whole")});
        QCOMPARE(attached.exitCode, 0);
        // The output ends in a line break, which would spoil the node names and arguments built
        // from it.
        const QString bsd = attached.out.trimmed();
        QVERIFY2(bsd.startsWith(QLatin1String("disk")), qPrintable(attached.out + attached.err));
        // losetup lists the backing file of each loop device, so the image path shows up there for
        // as long as the disk is attached, and must be missing again after the detach.
        QVERIFY(TestSysroot::losetupList().contains(image));

        const QString volume = partitioned ? bsd + QStringLiteral("s1") : bsd;
        const QFileInfo node(sim.path(QStringLiteral("/dev/") + volume));
        QVERIFY(node.isSymLink());
        QVERIFY2(node.symLinkTarget().startsWith(QLatin1String("/dev/loop")), qPrintable(node.symLinkTarget()));
        QVERIFY(QFileInfo(node.symLinkTarget()).exists());
        // Guards both directions: the partitioned row must have an s1 node, and the whole row must
        // not have one.
        QCOMPARE(QFileInfo::exists(sim.path(QStringLiteral("/dev/") + bsd + QStringLiteral("s1"))), partitioned);
        const QJsonObject v = diskIn(sim.state(), volume);
        QCOMPARE(v.value(QLatin1String("fsKind")).toString(), QStringLiteral("ntfs"));
        QCOMPARE(v.value(QLatin1String("volumeName")).toString(), QStringLiteral("Stick"));

        // The medium decides the kind: what gets written to the device shows up at once.
        QFile device(node.symLinkTarget());
        // Writes past macsim, straight to the device behind the link, so the state file learns
        // nothing of it. Attach recorded "ntfs"; diskutil can answer ExFAT only by reading the
        // boot sector again. The close comes before the query because QFile may still hold the
        // bytes in its buffer.
        QVERIFY(device.open(QIODevice::ReadWrite));
        device.write(TestSysroot::oemBootSector("EXFAT   "));
        device.close();
        const RunResult info = sim.tool(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("info"), volume});
        QVERIFY2(info.out.contains(QLatin1String("File System Personality:   ExFAT")), qPrintable(info.out));

        // Detach takes the whole disk, also when the volume is a partition; the loop device, the
        // node and the state entry must all go with it.
        QCOMPARE(sim.macsim({QStringLiteral("detach"), bsd}).exitCode, 0);
        QVERIFY(!TestSysroot::losetupList().contains(image));
        // isSymLink rather than exists, because exists follows the link and would also be false
        // for a link left behind with its target gone.
        QVERIFY(!QFileInfo(sim.path(QStringLiteral("/dev/") + volume)).isSymLink());
        QVERIFY(diskIn(sim.state(), bsd).isEmpty());
    }

    // A volume the formatter writes later shows up as NTFS with its name, as an independent
    // reader (sleuthkit) sees it.
    void formattedVolumeShowsUpWithItsName()
    {
        // The path is fixed when the tests are built, so the program is looked for again at run
        // time.
        if (QStringLiteral(BM_FRESH_NTFS).isEmpty() || !QFile::exists(QStringLiteral(BM_FRESH_NTFS)))
            QSKIP("the formatter is not part of this build");
        if (!TestSysroot::loopDevicesUsable())
            QSKIP("loop devices need root and /dev/loop-control");
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString bsd = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), sim.image(QStringLiteral("f.img"), 64 << 20),
                                        QStringLiteral("--fs"), QStringLiteral("none")})
                                .out.trimmed();
        const QString part = bsd + QStringLiteral("s1");
        // The baseline: the empty image has no file system yet, so the NTFS seen further down can
        // only come from the formatter.
        QVERIFY(sim.tool(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("info"), part})
                    .out.contains(QLatin1String("File System:               None")));
        // Formats through the node in the sysroot, as a program on the simulated machine would.
        // The volume name has a space in it and must survive as one argument. The limit is 120000
        // ms, two minutes.
        const RunResult format = sim.run(QStringLiteral(BM_FRESH_NTFS),
                                   {QStringLiteral("-v"), QStringLiteral("Mein Stick"), sim.path(QStringLiteral("/dev/") + part)}, 120000);
        QVERIFY2(format.exitCode == 0, qPrintable(format.err));

        const RunResult info = sim.tool(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("info"), part});
        // The line break is part of the match, so a longer name that merely begins with "Mein
        // Stick" fails.
        QVERIFY2(info.out.contains(QLatin1String("Volume Name:               Mein Stick\n")), qPrintable(info.out));
        QVERIFY(info.out.contains(QLatin1String("File System Personality:   NTFS\n")));
        const QString fsstat = QStandardPaths::findExecutable(QStringLiteral("fsstat"));
        // fsstat is optional. Where it is not installed the test still passes, resting on the
        // diskutil output alone.
        if (!fsstat.isEmpty()) {
            const RunResult independent = sim.run(fsstat, {QFileInfo(sim.path(QStringLiteral("/dev/") + part)).symLinkTarget()});
            QVERIFY2(independent.out.contains(QLatin1String("Volume Name: Mein Stick")), qPrintable(independent.out));
        }
    }

    // A real disk image with an MBR: the volume is found in its first partition, on a loop
    // partition or at its offset inside the image.
    void attachImageWithPartitionTable_data()
    {
        // With "loop" the kernel exposes the partition as a device of its own; with "image" the
        // offset has to be applied while reading the file, and no root is needed. The expected
        // diskutil output is the same for both.
        QTest::addColumn<QString>("backing");
        QTest::newRow("loop") << "loop";
        QTest::newRow("image") << "image";
    }

    void attachImageWithPartitionTable()
    {
        QFETCH(QString, backing);
        const QString sample = QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz");
        if (!QFile::exists(sample))
            QSKIP("needs forensics-samples-ntfs");
        if (backing == QLatin1String("loop") && !TestSysroot::loopDevicesUsable())
            QSKIP("loop devices need root and /dev/loop-control");
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString image = sim.path(QStringLiteral("/sample.img"));
        QProcess xz;
        // Has to be set before start, or the unpacked image would go into the pipe of the process
        // instead of the file.
        xz.setStandardOutputFile(image);
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), sample});
        // waitForFinished is also false when xz cannot be started. The exit code then rules out an
        // image that was only partly unpacked.
        QVERIFY(xz.waitForFinished(120000) && xz.exitCode() == 0);

        // "none" is passed although the sample holds NTFS, so the personality checked below must
        // have been read from the partition and not taken over from the command line.
        const RunResult attached = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), image, QStringLiteral("--fs"),
                                         QStringLiteral("none"), QStringLiteral("--name"), QStringLiteral("Sample"),
                                         QStringLiteral("--backing"), backing});
        QVERIFY2(attached.exitCode == 0, qPrintable(attached.err));
        const QString part = attached.out.trimmed() + QStringLiteral("s1");
        const RunResult info = sim.tool(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("info"), part});
        QVERIFY2(info.out.contains(QLatin1String("File System Personality:   NTFS\n")), qPrintable(info.out));
        // 2048 blocks of 512 bytes make 1048576 bytes, so the partition starts 1 MiB into the
        // image. A reader that looked at offset 0 would meet the partition table instead of the
        // NTFS boot sector.
        QVERIFY(info.out.contains(QLatin1String("Partition Offset:          1048576 Bytes (2048 512-Byte-Device-Blocks)\n")));
        // 51380224 bytes are 49 MiB, but the text counts in decimal megabytes: 51.38 is rounded to
        // 51.4.
        QVERIFY(info.out.contains(QLatin1String("Disk Size:                 51.4 MB (51380224 Bytes)")));
        // Linux names the first partition of a loop device with the suffix p1, as in /dev/loop0p1.
        // This shows that the node leads to the partition and not to the whole device.
        if (backing == QLatin1String("loop"))
            QVERIFY(QFileInfo(sim.path(QStringLiteral("/dev/") + part)).symLinkTarget().contains(QLatin1String("p1")));
        QCOMPARE(sim.macsim({QStringLiteral("detach"), attached.out.trimmed()}).exitCode, 0);
        QVERIFY(!TestSysroot::losetupList().contains(image));
    }

    // Without root there are no loop devices: the image file itself backs the disk.
    void attachOnImageFilesAsUser()
    {
        if (!TestSysroot::userCanRunTools())
            QSKIP("needs root and a build tree the unprivileged user can run programs from");
        TestSysroot sim(TestSysroot::Owner::Nobody);
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString image = sim.image(QStringLiteral("card.img"), 16 << 20, TestSysroot::oemBootSector("NTFS    "));
        // No --backing is given: for this user macsim has to choose the image file by itself,
        // while the same call as root in the loop device test yields a loop device.
        const RunResult attached = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), image, QStringLiteral("--fs"),
                                         QStringLiteral("ntfs"), QStringLiteral("--name"), QStringLiteral("Card")});
        QVERIFY2(attached.exitCode == 0, qPrintable(attached.err));
        const QString bsd = attached.out.trimmed();
        // The canonical path resolves links in the directory part, so both sides are compared in
        // the same form.
        QCOMPARE(QFileInfo(sim.path(QStringLiteral("/dev/") + bsd + QStringLiteral("s1"))).symLinkTarget(),
                 QFileInfo(image).canonicalFilePath());
        QVERIFY(!TestSysroot::losetupList().contains(image));
        const QJsonObject v = diskIn(sim.state(), bsd + QStringLiteral("s1"));
        // An absent key and an empty string both pass here; either way no loop device is recorded.
        QCOMPARE(v.value(QLatin1String("loopDevice")).toString(), QString());
        QCOMPARE(v.value(QLatin1String("fsKind")).toString(), QStringLiteral("ntfs"));

        const RunResult mounted = sim.macsim({QStringLiteral("mount"), bsd + QStringLiteral("s1")});
        QCOMPARE(mounted.out.trimmed(), QStringLiteral("/Volumes/Card"));
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes/Card"))).isDir());
        // The volume is still mounted at this point. Detach therefore has to clear the mount too,
        // and the directory under /Volumes must disappear along with both disk entries.
        QCOMPARE(sim.macsim({QStringLiteral("detach"), bsd}).exitCode, 0);
        QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/Volumes/Card"))));
        QVERIFY(sim.state().value(QLatin1String("disks")).toArray().isEmpty());
    }

    // A machine set up by root serves unprivileged users too (the client ejects through diskutil).
    void unprivilegedUsersShareTheMachine()
    {
        if (!TestSysroot::userCanRunTools())
            QSKIP("needs root and a build tree the unprivileged user can run programs from");
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // Mode 0705: other users can list and enter the sysroot but not create entries at its top.
        // Without this the unprivileged diskutil below might not reach the state or its own
        // program.
        QVERIFY(QFile::setPermissions(sim.root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString bsd = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), sim.image(QStringLiteral("u.img"), 1 << 24),
                                        QStringLiteral("--fs"), QStringLiteral("msdos"), QStringLiteral("--name"), QStringLiteral("U"),
                                        QStringLiteral("--backing"), QStringLiteral("image")})
                                .out.trimmed();
        QCOMPARE(sim.macsim({QStringLiteral("mount"), bsd + QStringLiteral("s1")}).exitCode, 0);
        // Names the volume by mount point instead of by disk, so the tool has to look up which
        // partition is mounted there.
        const RunResult r = sim.userTool(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("unmount"), QStringLiteral("/Volumes/U")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QVERIFY(diskIn(sim.state(), bsd + QStringLiteral("s1")).value(QLatin1String("mountPoint")).toString().isEmpty());
        // The unmount above had to record its change as the unprivileged user, which works only if
        // the state root created is writable for others.
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/.macsim/state.json"))).permissions() & QFileDevice::WriteOther);
    }

    // Paths in the state are checked before root removes anything for them.
    void detachRemovesOnlyItsOwnNodes()
    {
        // Edits the state so that one partition claims a node and a mount point outside the
        // sysroot, then detaches the disk as the caller. The file and the directory outside must
        // survive.
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        QTemporaryDir outside(QStringLiteral("/tmp/bm-out.XXXXXX"));
        // Left empty on purpose of the check: a plain rmdir would succeed on it, so a wrong
        // removal cannot go unnoticed.
        QVERIFY(QDir().mkpath(outside.filePath(QStringLiteral("keep"))));
        QFile precious(outside.filePath(QStringLiteral("precious")));
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.close();
        const QString bsd = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), sim.image(QStringLiteral("h.img"), 1 << 24),
                                        QStringLiteral("--fs"), QStringLiteral("ntfs"), QStringLiteral("--backing"), QStringLiteral("image")})
                                .out.trimmed();
        // Enough ".." to climb out of /tmp/bm.XXXXXX/dev (or /Volumes) to the host root.
        const QString escape = QStringLiteral("/../../..") + QFileInfo(outside.path()).absoluteFilePath();
        // With /dev in front the path becomes
        // /tmp/bm.XXXXXX/dev/../../../tmp/bm-out.XXXXXX/precious. The three steps up lead from dev
        // to the sysroot, to /tmp and to /, and the rest descends into the outside directory.
        // /Volumes has the same depth, so the same string serves for both.
        QJsonObject state = sim.state();
        QJsonArray disks = state.value(QLatin1String("disks")).toArray();
        // Entry 0 is the whole disk and entry 1 its partition. Values read from a QJsonArray are
        // copies, so the changed object is put back into the array and the array into the state.
        QJsonObject part = disks[1].toObject();
        // Both paths still begin with the expected directory, so a check of the prefix alone would
        // let them through.
        part[QStringLiteral("deviceNode")] = QStringLiteral("/dev") + escape + QStringLiteral("/precious");
        part[QStringLiteral("mountPoint")] = QStringLiteral("/Volumes") + escape + QStringLiteral("/keep");
        disks[1] = part;
        state[QStringLiteral("disks")] = disks;
        QFile f(sim.path(QStringLiteral("/.macsim/state.json")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(state).toJson());
        f.close();

        // Detach is expected to succeed all the same: paths that lead outside are left alone and
        // do not keep the disk attached.
        QCOMPARE(sim.macsim({QStringLiteral("detach"), bsd}).exitCode, 0);
        QVERIFY(QFile::exists(precious.fileName()));
        QVERIFY(QFileInfo(outside.filePath(QStringLiteral("keep"))).isDir());
    }

    // The message is a fragment looked for in the error output, so the wording around it may
    // change. @IMAGE@ stands for a file whose path is not known until the test body has made its
    // sysroot.
    void badInputIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing image") << QStringList{"attach", "--image", "/nonexistent.img", "--fs", "ntfs"}
                                       << "no image file";
        QTest::newRow("unknown fs") << QStringList{"attach", "--image", "@IMAGE@", "--fs", "zfs"} << "unknown file system";
        QTest::newRow("no fs") << QStringList{"attach", "--image", "@IMAGE@"} << "needs --image FILE and --fs";
        // The value starts with a dash and must still be read as the size, since the expected
        // complaint is about the byte count.
        QTest::newRow("bad size") << QStringList{"attach", "--image", "@IMAGE@", "--fs", "ntfs", "--size", "-5"}
                                  << "positive byte count";
        QTest::newRow("both layouts") << QStringList{"attach", "--image", "@IMAGE@", "--fs", "ntfs", "--whole", "--partitioned"}
                                      << "exclude each other";
        QTest::newRow("detach unknown") << QStringList{"detach", "disk9"} << "no whole disk disk9";
        // Depends on the disk attached in the test body being disk2. The partition does exist
        // then, and is refused because detach accepts whole disks only.
        QTest::newRow("detach partition") << QStringList{"detach", "disk2s1"} << "no whole disk disk2s1";
        QTest::newRow("bad exit") << QStringList{"fault", "diskutil", "--exit", "x"} << "--exit takes";
        QTest::newRow("bad flag value") << QStringList{"kext", "set", "--approved", "maybe"} << "yes or no";
        // The option comes last, so there is no argument left to serve as its value.
        QTest::newRow("value missing") << QStringList{"fault", "diskutil", "--stdout"} << "needs a value";
    }

    void badInputIsRefusedAndChangesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        // One disk present so that "detach disk2s1" names a real partition.
        QCOMPARE(sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"), sim.image(QStringLiteral("a.img"), 1 << 24),
                             QStringLiteral("--fs"), QStringLiteral("ntfs"), QStringLiteral("--backing"), QStringLiteral("image")})
                     .exitCode,
                 0);
        // Taken after the first attach and before the refused command, so that only what the
        // latter does can make a difference.
        const QJsonObject before = sim.state();
        // Swaps the placeholder in whichever argument holds it and leaves the other rows as they
        // are. A second image is used, so a refusal cannot be due to a.img being attached already.
        args.replaceInStrings(QStringLiteral("@IMAGE@"), sim.image(QStringLiteral("b.img"), 1 << 24));
        const RunResult r = sim.macsim(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Compares the whole state in depth, so a disk recorded before the input was found to be
        // bad would show up here.
        QCOMPARE(sim.state(), before);
    }

    void commandsNeedAnInitialisedSysroot()
    {
        // A bare directory and a plain QProcess instead of TestSysroot, because the test needs a
        // sysroot without init and then an environment without the variable.
        QTemporaryDir bare(QStringLiteral("/tmp/bm.XXXXXX"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRINDLEMOOR_SYSROOT"), bare.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BM_MACSIM), {QStringLiteral("list")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("macsim init"));
        // The refused list must not have created the state as a side effect; otherwise the next
        // command would take the directory for an initialised one.
        QVERIFY(!QFile::exists(bare.filePath(QStringLiteral(".macsim/state.json"))));

        // QProcess keeps its own copy of the environment, so it has to be set again after the
        // change. Init is the command to try here, as it lays out directories: with no sysroot
        // named it must stop and not fall back to the host's own paths.
        env.remove(QStringLiteral("BRINDLEMOOR_SYSROOT"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BM_MACSIM), {QStringLiteral("init")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("BRINDLEMOOR_SYSROOT"));
    }

    void mountRenameAndUnmount()
    {
        TestSysroot sim;
        QVERIFY2(sim.init(), qPrintable(sim.error()));
        const QString bsd = sim.macsim({QStringLiteral("attach"), QStringLiteral("--image"),
                                        sim.image(QStringLiteral("a.img"), 1 << 24), QStringLiteral("--fs"), QStringLiteral("ntfs"),
                                        QStringLiteral("--name"), QStringLiteral("Data"), QStringLiteral("--backing"),
                                        QStringLiteral("image")})
                                .out.trimmed();
        const QString part = bsd + QStringLiteral("s1");
        // A directory of that name exists already: macOS takes the next free name.
        QVERIFY(QDir().mkpath(sim.path(QStringLiteral("/Volumes/Data"))));
        // The directory made above is not a mount, yet it takes the name, so the volume lands on
        // "Data 1".
        QCOMPARE(sim.macsim({QStringLiteral("mount"), part}).out.trimmed(), QStringLiteral("/Volumes/Data 1"));
        QJsonObject d = diskIn(sim.state(), part);
        QCOMPARE(d.value(QLatin1String("mountPoint")).toString(), QStringLiteral("/Volumes/Data 1"));
        // Mounts are recorded twice, in the disk's own entry and in a list of their own; the two
        // have to agree after each step.
        QCOMPARE(sim.state().value(QLatin1String("mounts")).toArray().size(), 1);

        // Renames while mounted. The unmount that follows must still remove "Data 1", where the
        // volume was mounted, although the volume is now called Archive.
        QCOMPARE(sim.macsim({QStringLiteral("rename"), part, QStringLiteral("Archive")}).exitCode, 0);
        QCOMPARE(diskIn(sim.state(), part).value(QLatin1String("volumeName")).toString(), QStringLiteral("Archive"));

        QCOMPARE(sim.macsim({QStringLiteral("unmount"), part}).exitCode, 0);
        QVERIFY(!QFileInfo::exists(sim.path(QStringLiteral("/Volumes/Data 1"))));
        // The directory that was there before the mount does not belong to macsim and has to stay.
        QVERIFY(QFileInfo(sim.path(QStringLiteral("/Volumes/Data"))).isDir());
        QVERIFY(sim.state().value(QLatin1String("mounts")).toArray().isEmpty());
        // A repeated unmount is an error with exit code 1, not a silent success, so a caller can
        // tell that there was nothing to do.
        const RunResult again = sim.macsim({QStringLiteral("unmount"), part});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains(QLatin1String("already unmounted")));
    }
};

// QImage and QImageReader work without a GUI application, so the picture checks need no display.
QTEST_GUILESS_MAIN(TestMacsim)
#include "tst_macsim.moc"
