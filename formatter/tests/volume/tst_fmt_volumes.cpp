// fresh_ntfs on real block devices: every volume it writes is read by sleuthkit and libntfs-3g
// and compared with the layout worked out independently (ExpectedVolume).

#include "ExpectedVolume.h"
#include "LoopDisk.h"
#include "Tools.h"
#include "VolumeCheck.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr qint64 kMiB = 1 << 20;
// Widened before the shift so that products such as 128 * 1024 * kGiB (2^47) are computed in 64
// bits.
constexpr qint64 kGiB = qint64(1) << 30;

// A fixed seed gives the same bytes on every run, so a failure can be repeated; different seeds
// give the areas around a partition different contents.
QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char &c : data)
        c = char(gen.generate());
    return data;
}

} // namespace

// Qt Test calls each _data slot first and then the slot of the same name once per row. Geometry,
// logFileSizes, labels and large share four columns and go through formatAndCheck() to format().
// Partition and huge have columns of their own, and expectations() needs no device at all.
class TestFreshNtfsVolumes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The independent layout rules reproduce the documented worked examples.
    void expectations();
    void geometry_data();
    void geometry();
    void logFileSizes_data();
    void logFileSizes();
    void labels_data();
    void labels();
    void partition_data();
    void partition();
    void large_data();
    void large();
    void huge_data();
    void huge();

private:
    void addRow(const char *name, qint64 deviceBytes, int sectorSize, bool m,
                const QString &label = QString());
    void formatAndCheck();
    void format(const LoopDisk::Options &opts, bool sectorSizedRecords, const QString &label,
                const QByteArray &warnings, const ExpectedVolume &expected);
    // Reason why loop devices can't be used, or empty. It is checked where a disk is created, so
    // expectations() still runs without them.
    QString m_skip;
};

// A missing formatter fails here, and Qt Test then runs none of the tests; missing loop devices
// only store a reason to skip.
void TestFreshNtfsVolumes::initTestCase()
{
    QVERIFY2(QFile::exists(freshNtfsPath()), qPrintable(freshNtfsPath()));
    m_skip = LoopDisk::unavailableReason();
}

void TestFreshNtfsVolumes::expectations()
{
    // The smallest volume: 2049 sectors of 512 bytes.
    const ExpectedVolume e = ExpectedVolume::compute(2049 * 512, 512, false);
    // The last sector is kept for the backup boot sector, leaving 2048 sectors, or 256 clusters of
    // 4096. Boot takes clusters 0 and 1, the MFT bitmap starts at 2 and $MFT at 4. Its 27 records
    // of 1024 bytes make 27648 bytes, rounded up to 7 clusters. The mirror sits in the middle, at
    // 128, with $LogFile right after it.
    QCOMPARE(e.numSectors, qint64(2048));
    QCOMPARE(e.clusters, qint64(256));
    QCOMPARE(e.bootClusters, qint64(2));
    QCOMPARE(e.mftBitmapLcn, qint64(2));
    QCOMPARE(e.mftLcn, qint64(4));
    QCOMPARE(e.mftClusters, qint64(7));
    QCOMPARE(e.mftSize, qint64(27648));
    QCOMPARE(e.mftMirrLcn, qint64(128));
    QCOMPARE(e.logFileLcn, qint64(129));
    QCOMPARE(e.logFileSize, qint64(262144));

    // Again 256 clusters, after one 4096-byte sector is taken off. The third argument decides the
    // record size here: a whole sector when true, 1024 bytes when false.
    const ExpectedVolume m = ExpectedVolume::compute(257 * 4096, 4096, true);
    QCOMPARE(m.mftRecordSize, 4096);
    QCOMPARE(m.clusterSize, qint64(4096));
    QCOMPARE(ExpectedVolume::compute(257 * 4096, 4096, false).mftRecordSize, 1024);

    // Volumes of 16 TiB and more get larger clusters.
    QCOMPARE(ExpectedVolume::compute(16 * 1024 * kGiB + 4096, 512, false).clusterSize, qint64(8192));
    // The limit applies to the volume without its backup sector. A device of exactly 16 TiB leaves
    // 2^32 - 1 clusters of 4096 bytes, so they stay that size; 4096 bytes more bring the volume to
    // 2^32 and the clusters double.
    QCOMPARE(ExpectedVolume::compute(16 * 1024 * kGiB, 512, false).clusterSize, qint64(4096));

    // $LogFile sizes before fitting, for volume sizes around the thresholds.
    const QVector<QPair<qint64, qint64>> sizes = {
        {2093056, 262144},        {2097152, 524288},     {3997696, 524288},
        {209715200, 2097152},     {209719296, 1048576},  {12884897792, 64421888},
        {12884901888, 67108864}};
    // The size doesn't grow steadily: at 200 MiB it is 2 MiB, and one cluster later it drops to 1
    // MiB. Just below 12 GiB, 12884897792 / 200 rounded down to a whole cluster gives 64421888; at
    // 12 GiB it is 64 MiB.
    for (const auto &s : sizes)
        QCOMPARE(logFileSizeFor(s.first, 4096), s.second);
}

// The values must follow the order and types of the addColumn calls: qint64, int, bool, QString.
// Tables with other columns can't use this helper.
void TestFreshNtfsVolumes::addRow(const char *name, qint64 deviceBytes, int sectorSize, bool m,
                                  const QString &label)
{
    QTest::newRow(name) << deviceBytes << sectorSize << m << label;
}

// Fetches by column name, so a _data slot that uses this must declare all four names. The row's
// values go both to the formatter and to the expected layout, and no warning is expected.
void TestFreshNtfsVolumes::formatAndCheck()
{
    QFETCH(qint64, deviceBytes);
    QFETCH(int, sectorSize);
    QFETCH(bool, sectorSizedRecords);
    QFETCH(QString, label);
    LoopDisk::Options opts;
    opts.size = deviceBytes;
    opts.sectorSize = sectorSize;
    format(opts, sectorSizedRecords, label, QByteArray(),
           ExpectedVolume::compute(deviceBytes, sectorSize, sectorSizedRecords, label));
}

// Creates a disk, runs the formatter on it and checks the result. QSKIP and a failed QVERIFY or
// QCOMPARE return from this function only, not from its caller, so callers make it their last
// step.
void TestFreshNtfsVolumes::format(const LoopDisk::Options &opts, bool sectorSizedRecords,
                                  const QString &label, const QByteArray &warnings,
                                  const ExpectedVolume &expected)
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    LoopDisk disk;
    QString error;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));

    QStringList args;
    // Tests isNull, not isEmpty: a null label leaves -v out, while an empty but non-null one is
    // still passed.
    if (!label.isNull())
        args << QStringLiteral("-v") << label;
    if (sectorSizedRecords)
        args << QStringLiteral("-m");
    args << disk.device();
    const RunResult r = runTool(freshNtfsPath(), args);
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    // The whole of stderr is compared, so an unexpected warning fails the test just as a missing
    // one does. Warnings must end with a newline and come before the success line.
    QCOMPARE(r.err, QString::fromUtf8(warnings + "NTFS volume created successfully.\n"));
    VolumeCheck::all(disk.device(), expected);
}

// The smallest rows add one device sector to 1 MiB, 512 or 4096 bytes, so 256 whole clusters are
// left in each. The odd size loses one of its 7 extra sectors to the backup, leaving 10240
// clusters and 6 sectors that fill no cluster.
void TestFreshNtfsVolumes::geometry_data()
{
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<bool>("sectorSizedRecords");
    QTest::addColumn<QString>("label");
    // The smallest devices: 1 MiB of volume plus the backup boot sector.
    addRow("1 MiB + 512", kMiB + 512, 512, false);
    addRow("1 MiB + 512, -m", kMiB + 512, 512, true);
    addRow("1 MiB + 4096, 4096-byte sectors", kMiB + 4096, 4096, false);
    addRow("1 MiB + 4096, 4096-byte sectors, -m", kMiB + 4096, 4096, true);
    addRow("64 MiB, 1024-byte sectors, -m", 64 * kMiB, 1024, true);
    addRow("64 MiB, 2048-byte sectors, -m", 64 * kMiB, 2048, true);
    addRow("64 MiB, 4096-byte sectors, -m", 64 * kMiB, 4096, true);
    // An odd size: the volume ends inside a cluster.
    addRow("40 MiB + 7 sectors", 40 * kMiB + 7 * 512, 512, false);
}

void TestFreshNtfsVolumes::geometry()
{
    formatAndCheck();
}

void TestFreshNtfsVolumes::logFileSizes_data()
{
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<bool>("sectorSizedRecords");
    QTest::addColumn<QString>("label");
    // Volume sizes (clusters x 4096) at the $LogFile thresholds, plus the backup boot sector.
    for (const qint64 volume : {qint64(2093056), qint64(2097152), qint64(3997696),
                                qint64(4001792), qint64(209715200), qint64(209719296),
                                qint64(12884897792), qint64(12884901888)}) {
        // The sizes come in pairs one cluster apart: 511 and 512 clusters, 976 and 977, 200 MiB
        // and the next cluster, 12 GiB less a cluster and 12 GiB. The added 512 bytes are the
        // backup sector, so the volume itself has exactly the listed size.
        QTest::newRow(qPrintable(QString::number(volume)))
            << volume + 512 << 512 << false << QString();
    }
}

void TestFreshNtfsVolumes::logFileSizes()
{
    formatAndCheck();
}

void TestFreshNtfsVolumes::labels_data()
{
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<bool>("sectorSizedRecords");
    QTest::addColumn<QString>("label");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E, a surrogate pair
    addRow("ASCII", 8 * kMiB, 512, false, QStringLiteral("Backup 2026"));
    addRow("accented", 8 * kMiB, 512, false, QString::fromUtf8("Données été àéîõü"));
    addRow("beyond the BMP", 8 * kMiB, 512, false, clef + QStringLiteral(" music ") + clef);
    addRow("128 units", 8 * kMiB, 512, false, QString(128, QLatin1Char('x')));
    // 126 units and a pair make 128 UTF-16 units but 127 characters, so counting characters, or
    // cutting one unit short and splitting the pair, would show.
    addRow("128 units ending in a pair", 8 * kMiB, 4096, false,
           QString(126, QLatin1Char('y')) + clef);
    addRow("empty", 8 * kMiB, 512, false, QStringLiteral(""));
}

void TestFreshNtfsVolumes::labels()
{
    formatAndCheck();
}

void TestFreshNtfsVolumes::partition_data()
{
    QTest::addColumn<int>("sectorSize");
    QTest::newRow("512-byte sectors") << 512;
    // The partition table counts 4096-byte sectors here: the start is 8 MiB into the disk.
    QTest::newRow("4096-byte sectors") << 4096;
}

// Doesn't go through format() because the space around the partition has to be filled and saved
// between creating the disk and formatting it.
void TestFreshNtfsVolumes::partition()
{
    QFETCH(int, sectorSize);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // Both count device sectors. With 512-byte sectors the partition starts at 1 MiB and, less its
    // backup sector, holds 1874 clusters and 7 spare sectors; with 4096-byte sectors it holds
    // 14999 clusters.
    constexpr qint64 start = 2048;
    constexpr qint64 sectors = 15000;
    const qint64 endOffset = (start + sectors) * sectorSize;
    const qint64 diskBytes = endOffset + 2 * kMiB;
    LoopDisk disk;
    LoopDisk::Options opts;
    opts.size = diskBytes;
    opts.sectorSize = sectorSize;
    opts.partitionStart = start;
    opts.partitionSectors = sectors;
    QString error;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));
    // Formatting the whole device would destroy the table, so the two must differ before anything
    // is written.
    QVERIFY(disk.device() != disk.wholeDevice());
    QCOMPARE(DiskBytes::size(disk.device()), sectors * sectorSize);
    // Everything outside the partition must stay as it is: the partition table, and old data
    // before and after the partition.
    const QString whole = disk.wholeDevice();
    // Starts at byte 512 to keep the partition table in the first sector.
    QVERIFY(DiskBytes::write(whole, 512, randomBytes(int(start * sectorSize - 512), 3)));
    QVERIFY(DiskBytes::write(whole, endOffset, randomBytes(int(diskBytes - endOffset), 4)));
    // Read back after the fill and before formatting, so head holds the table as well as the
    // random bytes. The 55 AA signature shows that the fill left the table's sector in place.
    const QByteArray head = DiskBytes::read(whole, 0, start * sectorSize);
    const QByteArray tail = DiskBytes::read(whole, endOffset, diskBytes - endOffset);
    QCOMPARE(head.mid(510, 2), QByteArray("\x55\xAA"));

    const RunResult r = runTool(freshNtfsPath(), {disk.device()});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, QStringLiteral("NTFS volume created successfully.\n"));
    // Both sides are compared before the volume is checked, so a write outside the partition is
    // reported as such.
    QVERIFY(DiskBytes::read(whole, 0, start * sectorSize) == head);
    QVERIFY(DiskBytes::read(whole, endOffset, tail.size()) == tail);

    // The boot sector's hidden sectors count the partition's start in device sectors.
    VolumeCheck::all(disk.device(), ExpectedVolume::compute(sectors * sectorSize, sectorSize,
                                                            false, QString(), start));
}

void TestFreshNtfsVolumes::large_data()
{
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<bool>("sectorSizedRecords");
    QTest::addColumn<QString>("label");
    // Above 12 GiB, so $LogFile has reached 64 MiB. The 256 GiB rows have nearly 2^26 clusters,
    // which take an 8 MiB $Bitmap at one bit each.
    addRow("16 GiB", 16 * kGiB, 512, false, QStringLiteral("Sixteen"));
    addRow("256 GiB", 256 * kGiB, 512, false);
    addRow("256 GiB, 4096-byte sectors, -m", 256 * kGiB, 4096, true);
}

void TestFreshNtfsVolumes::large()
{
    formatAndCheck();
}

// The cluster size is a column, written by hand, so that ExpectedVolume is checked against it too.
// The extra 4096 bytes keep each volume at or above its power of two once the backup sector is
// taken off.
void TestFreshNtfsVolumes::huge_data()
{
    QTest::addColumn<qint64>("deviceBytes");
    QTest::addColumn<qint64>("clusterSize");
    QTest::newRow("16 TiB") << 16 * 1024 * kGiB + 4096 << qint64(8192);
    // 64 KiB clusters: one cluster of $MFT holds 64 records, the last 37 of them empty.
    QTest::newRow("128 TiB") << 128 * 1024 * kGiB + 4096 << qint64(65536);
}

void TestFreshNtfsVolumes::huge()
{
    QFETCH(qint64, deviceBytes);
    QFETCH(qint64, clusterSize);
    // Asks for 1 GiB, well above the 256 MiB $Bitmap and the $LogFile. This comes on top of the
    // loop device check in format().
    const QString reason = LoopDisk::memoryUnavailableReason(qint64(1) << 30);
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // Beyond what one file on the disk can hold: the sparse image lives on tmpfs. 2^31 clusters
    // either way; only the 256 MiB $Bitmap and the $LogFile take memory.
    LoopDisk::Options opts;
    opts.size = deviceBytes;
    opts.inMemory = true;
    // opts.sectorSize is left at its default, which has to agree with the 512 given here.
    const ExpectedVolume e = ExpectedVolume::compute(opts.size, 512, false);
    // Checked before the disk is created, so a wrong expected layout fails without the long
    // format.
    QCOMPARE(e.clusterSize, clusterSize);
    // Both rows have clusters above 4096 bytes, so the formatter must print this warning, and
    // format() compares it to the letter, double space included.
    format(opts, false, QString(),
           "Windows cannot use compression when the cluster size is larger than 4096 bytes.  "
           "Compression has been disabled for this volume.\n",
           e);
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestFreshNtfsVolumes)
#include "tst_fmt_volumes.moc"
