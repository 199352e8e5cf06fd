// fresh_ntfs output depends on the device alone: two formats of zeroed devices of one size are
// byte-identical, and a format over old random data writes every cluster it uses in full, so the
// used clusters read the same as on the zeroed device.

#include "ExpectedVolume.h"
#include "LoopDisk.h"
#include "Tools.h"
#include "VolumeCheck.h"

#include <QTest>

namespace {

// The 64-bit type makes the size products below 64-bit too.
constexpr qint64 kMiB = 1 << 20;

// Used cluster ranges as the libntfs-3g reader finds them in $Bitmap.
QVector<QPair<qint64, qint64>> usedRuns(const QString &device)
{
    // Stays empty when the reader fails, so callers have to treat an empty list as an error.
    QVector<QPair<qint64, qint64>> runs;
    const RunResult r = runTool(readbackPath(), {QStringLiteral("bitmap"), device});
    if (!r.finished || r.exitCode != 0)
        return runs;
    for (const QByteArray &line : r.out.toUtf8().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // A line such as "used 4 12" becomes the pair 4 and 12: first cluster and cluster count.
        // Lines of another shape are passed over.
        if (f.size() == 3 && f[0] == "used")
            runs.append({f[1].toLongLong(), f[2].toLongLong()});
    }
    return runs;
}

} // namespace

class TestFreshNtfsDeterminism : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameDeviceSameBytes_data();
    void sameDeviceSameBytes();
    void oldDataLeavesNoTrace_data();
    void oldDataLeavesNoTrace();

private:
    // Creates the disk and formats it, with seed 0 meaning that the device is left as created. A
    // failed check returns from this helper only, so callers must test currentTestFailed() before
    // they go on.
    void format(LoopDisk &disk, qint64 bytes, int sectorSize, const QStringList &options,
                quint32 randomSeed);
    QString m_skip;
};

void TestFreshNtfsDeterminism::initTestCase()
{
    // Only stored here; each test function skips itself with this reason before it creates a disk.
    m_skip = LoopDisk::unavailableReason();
}

void TestFreshNtfsDeterminism::format(LoopDisk &disk, qint64 bytes, int sectorSize,
                                      const QStringList &options, quint32 randomSeed)
{
    LoopDisk::Options opts;
    opts.size = bytes;
    opts.sectorSize = sectorSize;
    QString error;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));
    if (randomSeed != 0)
        QVERIFY(DiskBytes::fillRandom(disk.device(), bytes, randomSeed));
    const RunResult r = runTool(freshNtfsPath(), options + QStringList{disk.device()});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
}

void TestFreshNtfsDeterminism::sameDeviceSameBytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("512-byte sectors") << 48 * kMiB << 512 << QStringList();
    QTest::newRow("4096-byte sectors, -m, label")
        << 48 * kMiB << 4096 << QStringList{"-m", "-v", QStringLiteral("Same")};
}

void TestFreshNtfsDeterminism::sameDeviceSameBytes()
{
    QFETCH(qint64, bytes);
    QFETCH(int, sectorSize);
    QFETCH(QStringList, options);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    LoopDisk first;
    LoopDisk second;
    format(first, bytes, sectorSize, options, 0);
    if (QTest::currentTestFailed())
        return;
    format(second, bytes, sectorSize, options, 0);
    if (QTest::currentTestFailed())
        return;
    const QByteArray hash = DiskBytes::sha256(first.device());
    QVERIFY(!hash.isEmpty());
    // Whole devices can be compared here because both began as zeros, so clusters the format
    // leaves alone match too.
    QCOMPARE(DiskBytes::sha256(second.device()), hash);

    const bool m = options.contains(QStringLiteral("-m"));
    const int label = options.indexOf(QStringLiteral("-v"));
    // Equal hashes would also come from two volumes that are wrong in the same way, so one of them
    // is checked against the computed layout.
    VolumeCheck::all(first.device(),
                     ExpectedVolume::compute(bytes, sectorSize, m,
                                             label >= 0 ? options.at(label + 1) : QString()));
}

void TestFreshNtfsDeterminism::oldDataLeavesNoTrace_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<QStringList>("options");
    // Setting one 512-byte sector aside for the backup boot sector leaves exactly 1 MiB, the
    // minimum size.
    QTest::newRow("smallest") << kMiB + 512 << 512 << QStringList();
    // The seven extra sectors give a size that is not a whole number of 4 KiB blocks, so the end
    // of the volume is uneven.
    QTest::newRow("40 MiB + 7 sectors") << 40 * kMiB + 7 * 512 << 512 << QStringList();
    QTest::newRow("4096-byte sectors, -m") << 24 * kMiB << 4096 << QStringList{"-m"};
}

void TestFreshNtfsDeterminism::oldDataLeavesNoTrace()
{
    QFETCH(qint64, bytes);
    QFETCH(int, sectorSize);
    QFETCH(QStringList, options);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    LoopDisk zeroed;
    LoopDisk dirty;
    format(zeroed, bytes, sectorSize, options, 0);
    if (QTest::currentTestFailed())
        return;
    // Any seed but 0 would do; it makes format() fill the device with random data first.
    format(dirty, bytes, sectorSize, options, 0x5eed);
    if (QTest::currentTestFailed())
        return;

    const QVector<QPair<qint64, qint64>> runs = usedRuns(zeroed.device());
    QVERIFY(!runs.isEmpty());
    // The ranges must agree first, because the loop applies those of the zeroed device to both.
    QCOMPARE(usedRuns(dirty.device()), runs);
    const ExpectedVolume e =
        ExpectedVolume::compute(bytes, sectorSize, options.contains(QStringLiteral("-m")));
    // Only used clusters are compared. Free ones may still hold the old random data, which is why
    // a hash of the whole device would not work here.
    for (const auto &run : runs) {
        // Runs count in clusters, reads in bytes: with 4096-byte clusters, a run of 3 from cluster
        // 2 starts at 8192 and is 12288 long.
        const qint64 offset = run.first * e.clusterSize;
        const qint64 length = run.second * e.clusterSize;
        QVERIFY2(DiskBytes::read(dirty.device(), offset, length)
                     == DiskBytes::read(zeroed.device(), offset, length),
                 qPrintable(QStringLiteral("clusters %1 + %2 differ").arg(run.first).arg(run.second)));
    }
    // The backup boot sector lies just past the volume's counted sectors, so it is compared
    // separately from the cluster runs. With 2048 sectors of 512 bytes it starts at byte 1048576.
    const qint64 backup = e.numSectors * e.sectorSize;
    QCOMPARE(DiskBytes::read(dirty.device(), backup, e.backupBootBytes()),
             DiskBytes::read(zeroed.device(), backup, e.backupBootBytes()));

    // The dirty device gets the full check, since it is the one where leftovers could show.
    VolumeCheck::all(dirty.device(), e);
}

QTEST_GUILESS_MAIN(TestFreshNtfsDeterminism)
#include "tst_fmt_determinism.moc"
