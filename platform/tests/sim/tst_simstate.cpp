// The machine-state file: concurrent writers, bad files, unknown keys, and what the media probe
// reads from boot sectors.
#include "sim/MediaProbe.h"
#include "sim/SimState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A minimal 512-byte sector: zeros, the OEM name at byte 3 and the 55 AA signature in the last two
// bytes. Tests vary the name to say which file system the sector claims to be.
QByteArray bootSector(const QByteArray &oem)
{
    QByteArray s(512, '\0');
    // Replaces as many bytes as it inserts, so the length stays 512 and the signature below lands
    // at the very end.
    s.replace(3, oem.size(), oem);
    s[510] = char(0x55);
    s[511] = char(0xAA);
    return s;
}

QByteArray fatBootSector(bool fat32, const QByteArray &label)
{
    // FAT32 keeps its label and type text further in than FAT16 does, so both positions depend on
    // the flag. The type text follows the 11-byte label directly: 0x47 + 11 = 0x52 and 0x2B + 11 =
    // 0x36.
    QByteArray s = bootSector("MSDOS5.0");
    const int labelAt = fat32 ? 0x47 : 0x2B;
    // "MYSTICK" is padded with four spaces to fill the field. leftJustified does not cut, so a
    // label over 11 bytes would lengthen the sector and push the signature out of place.
    s.replace(labelAt, 11, label.leftJustified(11, ' '));
    s.replace(fat32 ? 0x52 : 0x36, 8, fat32 ? QByteArray("FAT32   ") : QByteArray("FAT16   "));
    return s;
}

// Writes the sector at byte `at` of a fresh image and returns its path. Calling it again with the
// same name replaces the medium completely, which the rename tests use to stand for a reformat.
// The file is closed on return, so a probe sees all the bytes.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QByteArray &data, qint64 at = 0)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Leaves 1 MiB from the sector onwards; an offset of 1 MiB gives a 2 MiB file. The parts not
    // written read as zeros.
    f.resize(at + 1024 * 1024);
    f.seek(at);
    f.write(data);
    return path;
}

} // namespace

class TestSimState : public QObject
{
    Q_OBJECT

private slots:
    // Eight processes make 40 changes each on one state directory, 320 in all. A read-modify-write
    // without a lock around it would drop some of them, and the counts below would fall short.
    void concurrentWritersLoseNothing()
    {
        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        const int writers = 8, each = 40;
        QList<QProcess *> procs;
        // All writers are started before the first is waited for, so that their changes overlap.
        for (int w = 0; w < writers; ++w) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(BM_SIMSTATE_WRITER), {root.path(), QString::number(w), QString::number(each)});
            procs << p;
        }
        for (QProcess *p : procs) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
        }
        SimState state(root.path());
        const QJsonObject json = state.loadJson();
        const Sim::State s = Sim::State::fromJson(json);
        // A set, so that two writers ending up with the same disk name would show as fewer than
        // the expected 160.
        QSet<QString> disks;
        for (const Sim::Disk &d : s.disks)
            disks.insert(d.bsdName);
        QCOMPARE(disks.size(), writers * each / 2);
        QCOMPARE(json.value(QLatin1String("seen")).toArray().size(), writers * each / 2);
        // One step of the generation for each of the 320 changes, whichever kind of change it was.
        QCOMPARE(s.generation, writers * each);

        QFile log(state.callLogFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // trimmed() drops the last newline; otherwise split() would add an empty line and the
        // count would be 321.
        const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), writers * each);
        // Each line must parse by itself, which fails if two processes' appends were mixed within
        // a line.
        for (const QByteArray &line : lines)
            QVERIFY2(QJsonDocument::fromJson(line).isObject(), line.constData());
    }

    void unreadableStateIsNeverOverwritten()
    {
        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        SimState state(root.path());
        // A valid state is written first, so the damage below hits a file that already exists.
        QVERIFY(state.setNtfsRegistered(true));
        QFile f(state.stateFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{ \"disks\": [ truncated");
        // Closing flushes the damaged text to disk before modify() reads it, and lets the same
        // QFile be opened again further down.
        f.close();

        QString error;
        // The callback would accept its change, so a false result can only come from the
        // unreadable file.
        QVERIFY(!state.modify([](Sim::State &s) { s.kext.ntfsRegistered = false; return true; }, &error));
        QVERIFY2(error.contains(QLatin1String("not a state file")), qPrintable(error));
        // The raw JSON path must refuse as well, even though this callback changes nothing.
        QVERIFY(!state.update([](QJsonObject &) {}, &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the damaged text: a refused change must not replace it with an empty or
        // repaired state.
        QCOMPARE(f.readAll(), QByteArray("{ \"disks\": [ truncated"));

        // A root directory that does not exist makes the setter report failure.
        QVERIFY(!SimState(root.filePath(QStringLiteral("missing"))).setNtfsRegistered(true));
    }

    void typedUpdatesKeepUnknownKeys()
    {
        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        SimState state(root.path());
        // Plants keys through the raw JSON interface at two levels: "spotlight" at the top and
        // "dissenter" inside a disk. The typed calls that follow rewrite the same file and must
        // carry both along.
        QVERIFY(state.update([](QJsonObject &s) {
            s[QStringLiteral("spotlight")] = QJsonObject{{QStringLiteral("/Volumes/A"), false}};
            s[QStringLiteral("disks")] = QJsonArray{QJsonObject{{QStringLiteral("bsdName"), QStringLiteral("disk2")},
                                                                {QStringLiteral("dissenter"), 42}}};
        }));
        QVERIFY(state.updateDisk(QStringLiteral("disk2"), [](Sim::Disk &d) { d.mountPoint = QStringLiteral("/Volumes/A"); }));
        Sim::Fault fault;
        fault.exitCode = 0; // an explicit success differs from no exit code
        QVERIFY(state.setFault(QStringLiteral("diskutil"), fault));

        const QJsonObject json = state.loadJson();
        // The default of true matters: if the key had been lost, toBool(true) would give true and
        // the comparison with false would fail.
        QCOMPARE(json.value(QLatin1String("spotlight")).toObject().value(QLatin1String("/Volumes/A")).toBool(true), false);
        const QJsonObject disk = json.value(QLatin1String("disks")).toArray().at(0).toObject();
        QCOMPARE(disk.value(QLatin1String("dissenter")).toInt(), 42);
        QCOMPARE(disk.value(QLatin1String("mountPoint")).toString(), QStringLiteral("/Volumes/A"));
        const std::optional<Sim::Fault> back = state.fault(QStringLiteral("diskutil"));
        // The exit code must come back as a set zero, while the text that was never set must come
        // back unset.
        QVERIFY(back && back->exitCode && *back->exitCode == 0 && !back->stdoutText);
        // Updating a disk that is not in the state fails instead of adding it.
        QVERIFY(!state.updateDisk(QStringLiteral("disk9"), [](Sim::Disk &) {}));
    }

    // One row per medium. The offset says both where the sector is written and where the probe is
    // told to look.
    void probeReadsBootSectors_data()
    {
        QTest::addColumn<QByteArray>("sector");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("personality");
        QTest::addColumn<QString>("label");
        QTest::newRow("ntfs") << bootSector("NTFS    ") << qint64(0) << true << "ntfs" << "NTFS" << "";
        // 1 << 20 is byte 1048576, sector 2048, a usual start for a first partition.
        QTest::newRow("ntfs at 1 MiB") << bootSector("NTFS    ") << qint64(1 << 20) << true << "ntfs" << "NTFS" << "";
        QTest::newRow("exfat") << bootSector("EXFAT   ") << qint64(0) << true << "exfat" << "ExFAT" << "";
        QTest::newRow("fat32") << fatBootSector(true, "MYSTICK") << qint64(0) << true << "msdos" << "MS-DOS FAT32"
                               << "MYSTICK";
        QTest::newRow("fat16") << fatBootSector(false, "OLDCARD") << qint64(0) << true << "msdos" << "MS-DOS FAT16"
                               << "OLDCARD";
        // "NO NAME" is the FAT placeholder for an unnamed volume, so the expected label is empty.
        QTest::newRow("fat no name") << fatBootSector(true, "NO NAME") << qint64(0) << true << "msdos"
                                     << "MS-DOS FAT32" << "";
        QTest::newRow("blank") << QByteArray(512, '\0') << qint64(0) << false << "" << "" << "";
        // The name sits at byte 16 instead of 3 and there is no 55 AA signature, so a search for
        // the bare text would wrongly accept this row.
        QTest::newRow("ntfs text elsewhere") << QByteArray(16, 'x') + "NTFS    " << qint64(0) << false << "" << ""
                                             << "";
    }

    void probeReadsBootSectors()
    {
        QFETCH(QByteArray, sector);
        QFETCH(qint64, offset);
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("img"), sector, offset);
        const Sim::Probe p = Sim::probeVolume(path, offset);
        QTEST(p.recognised, "recognised");
        QTEST(p.kind, "kind");
        QTEST(p.personality, "personality");
        QTEST(p.label, "label");
        // The FAT rows leave the volume serial at zero, yet an identifier is still expected for
        // them.
        if (p.recognised && p.kind != QLatin1String("apfs"))
            QVERIFY(!p.uuid.isEmpty());
        // A path with no file behind it gives an unrecognised result.
        QVERIFY(!Sim::probeVolume(dir.filePath(QStringLiteral("none"))).recognised);
    }

    // A rename made through the state sticks until the medium itself gets a new label.
    void renameSticksUntilTheMediumChanges()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("img"), fatBootSector(true, "FIRST"));
        Sim::Disk d;
        d.imageFile = path;
        d.whole = false;
        // The return value tells whether the disk record changed; here it takes over its first
        // label.
        QVERIFY(Sim::refreshFromMedia(d));
        QCOMPARE(d.volumeName, QStringLiteral("FIRST"));
        d.volumeName = QStringLiteral("Renamed");
        // The medium still says "FIRST", but that is nothing new since the last refresh, so the
        // name given in the state wins.
        QVERIFY(!Sim::refreshFromMedia(d));
        QCOMPARE(d.volumeName, QStringLiteral("Renamed"));
        writeImage(dir, QStringLiteral("img"), fatBootSector(true, "SECOND"));
        QVERIFY(Sim::refreshFromMedia(d));
        QCOMPARE(d.volumeName, QStringLiteral("SECOND"));
    }

    // A new volume on the medium (a format) brings its own name, also none: the name the state
    // gave the old one is not on the disk any more.
    void aNewVolumeBringsItsOwnName()
    {
        QTemporaryDir dir;
        // A blank medium that the state calls a FAT volume "STICK", as tests attach them.
        const QString path = writeImage(dir, QStringLiteral("img"), QByteArray(512, '\0'));
        Sim::Disk d;
        d.imageFile = path;
        d.whole = false;
        d.fsKind = QStringLiteral("msdos");
        d.volumeName = QStringLiteral("STICK");
        // Nothing recognisable is on the medium, so the name and kind set by hand must survive.
        Sim::refreshFromMedia(d);
        QCOMPARE(d.volumeName, QStringLiteral("STICK"));
        QCOMPARE(d.fsKind, QStringLiteral("msdos"));

        writeImage(dir, QStringLiteral("img"), fatBootSector(true, "NO NAME"));
        // A volume has appeared where there was none. Its empty name replaces "STICK", although an
        // empty label could be mistaken for nothing to report.
        QVERIFY(Sim::refreshFromMedia(d));
        QCOMPARE(d.volumeName, QString());

        // Renamed through the state, then another volume with the label the first one had.
        writeImage(dir, QStringLiteral("img"), fatBootSector(true, "FIRST"));
        QVERIFY(Sim::refreshFromMedia(d));
        d.volumeName = QStringLiteral("Renamed");
        QByteArray other = fatBootSector(true, "FIRST");
        // The label stays "FIRST" and the serial, the four bytes just before the FAT32 label, is
        // what differs. Comparing labels alone would miss the new volume and keep "Renamed".
        other.replace(0x43, 4, QByteArray("\x12\x34\x56\x78", 4)); // another volume serial
        writeImage(dir, QStringLiteral("img"), other);
        QVERIFY(Sim::refreshFromMedia(d));
        QCOMPARE(d.volumeName, QStringLiteral("FIRST"));
    }

    // The NTFS volume name comes from $Volume; an independent reader (sleuthkit) is the judge.
    // The sample disk holds its volume in an MBR partition at sector 2048.
    void ntfsLabelMatchesAnIndependentReader()
    {
        const QString sample = QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz");
        const QString fsstat = QStandardPaths::findExecutable(QStringLiteral("fsstat"));
        if (!QFile::exists(sample) || fsstat.isEmpty())
            QSKIP("needs forensics-samples-ntfs and sleuthkit");
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("ntfs.img"));
        QProcess xz;
        // xz -dc writes the unpacked image to standard output, which goes straight to the file
        // without passing through this process.
        xz.setStandardOutputFile(image);
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), sample});
        QVERIFY(xz.waitForFinished(120000) && xz.exitCode() == 0);
        QProcess reader;
        // fsstat takes the offset in sectors, while probeVolume() below takes bytes: 2048 * 512 =
        // 1048576.
        reader.start(fsstat, {QStringLiteral("-o"), QStringLiteral("2048"), image});
        QVERIFY(reader.waitForFinished(60000));
        const QString report = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(report.contains(QLatin1String("File System Type: NTFS")), qPrintable(report.left(400)));
        // Takes the rest of that line, which may be empty for a volume without a name.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Volume Name: ([^\\n]*)")).match(report);

        // At byte 0 the image holds its partition table, which must not pass for a volume.
        QVERIFY(!Sim::probeVolume(image).recognised);
        const Sim::Probe p = Sim::probeVolume(image, 2048 * 512);
        QVERIFY(p.recognised && p.hasLabel);
        QCOMPARE(p.kind, QStringLiteral("ntfs"));
        // Without a name line in the report, the probe is expected to give an empty label too.
        QCOMPARE(p.label, m.hasMatch() ? m.captured(1).trimmed() : QString());
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestSimState)
#include "tst_simstate.moc"
