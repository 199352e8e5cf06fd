// The libntfs-3g reader used by the formatter's tests, checked first on a real NTFS volume that
// this project did not make (the forensics sample: an MBR and one NTFS partition at sector 2048),
// so that a formatter test that passes through it means something.

#include "LoopDisk.h"
#include "Tools.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Multiplying by 131 alone would repeat every 256 bytes, so i >> 9 adds one for each 512-byte
// block: byte 1 is 131, byte 2 is 262 & 0xFF = 6, byte 512 is 0 + 1 = 1. Blocks repeat only after
// 128 KiB, so in the 102523-byte file checked below, full sectors swapped or read twice change the
// result. The size must fit in an int.
QByteArray pattern(qint64 size)
{
    // Same bytes as ntfs_readback writes.
    QByteArray data(int(size), Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[int(i)] = char((i * 131 + (i >> 9)) & 0xFF);
    return data;
}

} // namespace

class TestReadbackSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAndWritesTheSample();
    void refusesWhatIsNotNtfs();

private:
    // Empty when loop devices can be used; otherwise the reason, which each test passes to QSKIP.
    QString m_skip;
};

void TestReadbackSample::initTestCase()
{
    m_skip = LoopDisk::unavailableReason();
}

void TestReadbackSample::readsAndWritesTheSample()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    const QString sampleXz = QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz");
    if (!QFile::exists(sampleXz))
        QSKIP("the NTFS sample image (forensics-samples-ntfs) is not installed");
    // Declared before the LoopDisk so that it is destroyed after it: the image file must outlive
    // the device attached to it.
    QTemporaryDir dir(LoopDisk::scratchBase() + QStringLiteral("/sample.XXXXXX"));
    QVERIFY(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("fs.ntfs"));
    // Unpacked to a scratch copy because the readback command below writes to the volume.
    const QByteArray bytes = toolBytes(QStringLiteral("xz"), {QStringLiteral("-dc"), sampleXz});
    QVERIFY2(!bytes.isEmpty(), "xz -dc failed on the sample image");
    QFile out(image);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    // Flushes QFile's buffer; without it the device could be attached to an image that lacks its
    // tail.
    out.close();

    LoopDisk sample;
    LoopDisk::Options opts;
    opts.partitionStart = 2048; // the partition table is already in the image
    QString error;
    QVERIFY2(sample.attachImage(image, opts, &error), qPrintable(error));
    const QString part = sample.device();

    const RunResult info = runTool(readbackPath(), {QStringLiteral("info"), part});
    QVERIFY2(info.finished && info.exitCode == 0, qPrintable(info.describe()));
    QCOMPARE(keyValue(info.out, "version"), QStringLiteral("3.1"));
    QCOMPARE(keyValue(info.out, "cluster_size"), QStringLiteral("4096"));
    QCOMPARE(keyValue(info.out, "clusters"), QStringLiteral("12543"));
    QCOMPARE(keyValue(info.out, "mft_lcn"), QStringLiteral("4"));
    QCOMPARE(keyValue(info.out, "mftmirr_lcn"), QStringLiteral("6271"));
    // Each entry is a name and its MFT record number, matched as a whole string. Other root
    // entries are allowed here, whereas the $Extend list must match exactly and in order.
    const QStringList root = keyValues(info.out, "root");
    for (const char *name : {"$MFT 0", "$Volume 3", "$Extend 11", "audio1 64", "text1 97"})
        QVERIFY2(root.contains(QLatin1String(name)), name);
    QCOMPARE(keyValues(info.out, "extend"),
             QStringList({". 11", ".. 5", "$ObjId 25", "$Quota 24", "$Reparse 26"}));

    // sleuthkit reads the same geometry.
    const RunResult fs = runTool(QStringLiteral("fsstat"), {part});
    QVERIFY(fs.out.contains("First Cluster of MFT Mirror: 6271\n"));
    // Clusters count from 0, so 12543 of them end at 12542.
    QVERIFY(fs.out.contains("Total Cluster Range: 0 - 12542\n"));

    const RunResult bitmap = runTool(readbackPath(), {QStringLiteral("bitmap"), part});
    QVERIFY2(bitmap.finished && bitmap.exitCode == 0, qPrintable(bitmap.describe()));
    qint64 used = 0;
    // Sums the third field of each "used" line, so "used 100 5" would add 5. The total must equal
    // all clusters less the free ones that info reports.
    for (const QByteArray &line : bitmap.out.toUtf8().split('\n')) {
        if (line.startsWith("used "))
            used += line.split(' ').at(2).toLongLong();
    }
    QCOMPARE(used, 12543 - keyValue(info.out, "free_clusters").toLongLong());

    // Runs after info and bitmap because it changes the volume, adding the directory and file
    // looked up next.
    const RunResult rb = runTool(readbackPath(), {QStringLiteral("readback"), part});
    QVERIFY2(rb.finished && rb.exitCode == 0, qPrintable(rb.describe()));

    // What the reader wrote is real NTFS for another reader too.
    const RunResult ls = runTool(QStringLiteral("fls"), {part, QStringLiteral("5")});
    // Captures the directory's record number, which the second fls needs: "d/d 70-144-1:" gives
    // 70. Record 5, listed above, is the root directory.
    const QRegularExpression dirLine(QStringLiteral("d/d (\\d+)-144-\\d+:\\tbm-readback\\n"));
    const auto dm = dirLine.match(ls.out);
    QVERIFY2(dm.hasMatch(), qPrintable(ls.out));
    const RunResult files = runTool(QStringLiteral("fls"), {part, dm.captured(1)});
    const QRegularExpression fileLine(QStringLiteral("r/r (\\d+)-128-\\d+:\\tpattern.bin\\n"));
    const auto fm = fileLine.match(files.out);
    QVERIFY2(fm.hasMatch(), qPrintable(files.out));
    // 102523 bytes are 25 clusters of 4096 and 123 bytes more, so the file's end inside a cluster
    // is checked too.
    QVERIFY(toolBytes(QStringLiteral("icat"), {part, fm.captured(1)}) == pattern(100 * 1024 + 123));
}

void TestReadbackSample::refusesWhatIsNotNtfs()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    LoopDisk disk;
    QString error;
    LoopDisk::Options opts;
    opts.size = 4 << 20;
    QVERIFY2(disk.create(opts, &error), qPrintable(error));
    // The exit code must be exactly 1 for each command, including readback, which would write if
    // it accepted the volume.
    for (const char *command : {"info", "bitmap", "readback"}) {
        const RunResult r = runTool(readbackPath(), {QLatin1String(command), disk.device()});
        QVERIFY2(r.finished && r.exitCode == 1, qPrintable(r.describe()));
    }
    QCOMPARE(DiskBytes::sha256(disk.device()), DiskBytes::sha256(disk.imagePath()));
}

// Provides a main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestReadbackSample)
#include "tst_fmt_readback_sample.moc"
