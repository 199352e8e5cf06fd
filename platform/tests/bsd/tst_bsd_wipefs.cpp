// wipefs on image files: known signatures go, everything else stays.
#include <wipefs.h>

#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Builds disk images with real tools, wipes them through the wipefs calls and lets blkid judge the
// result from outside. The data-driven test probes the image before and after the wipe and also
// plants a marker, so it proves that the signature was there, that it is gone and that other bytes
// survived. The second test covers bad arguments and a read-only descriptor.
constexpr qint64 kImageSize = 8 * 1024 * 1024;
// An upper limit, not the usual position: the test takes the smaller of this and half the image
// size.
constexpr qint64 kMarkerOffset = 6 * 1024 * 1024;
const QByteArray kMarker("user data that must survive the wipe");

// The file-system or partition-table type blkid finds on the image; empty for none.
QString probedType(const QString &image)
{
    // The -p option probes the image directly and bypasses blkid's cache, so a probe after the
    // wipe does not repeat the earlier answer.
    QProcess blkid;
    blkid.start(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-o"), QStringLiteral("export"), image});
    blkid.waitForFinished(30000);
    const QString out = QString::fromUtf8(blkid.readAllStandardOutput());
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        // Matching at the start of the line keeps out other keys that merely end in TYPE.
        // "PTTYPE=gpt" yields "gpt".
        if (line.startsWith(QLatin1String("TYPE=")) || line.startsWith(QLatin1String("PTTYPE=")))
            return line.section(QLatin1Char('='), 1);
    }
    return QString();
}

// True only if the program ends by itself within a minute with exit code 0.
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray readAt(const QString &image, qint64 offset, int size)
{
    // A failed open or seek gives an empty array, which cannot equal the marker, so the comparison
    // fails instead of passing by accident.
    QFile f(image);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return QByteArray();
    return f.read(size);
}

} // namespace

class TestBsdWipefs : public QObject
{
    Q_OBJECT
private slots:
    void clearsSignatures_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("type");
        // This maker is not a program; it selects the branch that unpacks a sample volume. The
        // other rows name the command to run.
        QTest::newRow("ntfs") << "ntfs" << "ntfs";
        QTest::newRow("ext4") << "mkfs.ext4" << "ext4";
        QTest::newRow("swap") << "mkswap" << "swap";
        QTest::newRow("dos partition table") << "sfdisk" << "dos";
        // The primary header, the backup header at the end and the protective MBR: signatures
        // found one after another as each is cleared.
        QTest::newRow("gpt partition table") << "sfdisk" << "gpt";
    }
    void clearsSignatures()
    {
        QFETCH(QString, maker);
        QFETCH(QString, type);
        QTemporaryDir dir(QStringLiteral("/tmp/bm.XXXXXX"));
        const QString image = dir.filePath(QStringLiteral("disk.img"));
        if (maker == QLatin1String("ntfs")) {
            const QString sample = QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz");
            if (!QFile::exists(sample))
                QSKIP("the sample NTFS volume (forensics-samples-ntfs) is not installed");
            // The sample is a partitioned disk; its NTFS volume starts at sector 2048.
            QProcess xz;
            xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), sample});
            QVERIFY(xz.waitForFinished(60000) && xz.exitCode() == 0);
            QFile f(image);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Drops 2048 * 512 = 1048576 bytes, so the image begins with the NTFS volume itself
            // and is not probed as a partitioned disk.
            QVERIFY(f.write(xz.readAllStandardOutput().mid(2048 * 512)) > 0);
        } else {
            QFile f(image);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kImageSize));
            f.close();
            if (maker == QLatin1String("sfdisk")) {
                QProcess sfdisk;
                sfdisk.start(QStringLiteral("sfdisk"), {QStringLiteral("-q"), image});
                // The script asks for the label type and one Linux partition with default start
                // and size. Closing the channel afterwards gives sfdisk the end of input it waits
                // for.
                sfdisk.write(QStringLiteral("label: %1\n,,L\n").arg(type).toUtf8());
                sfdisk.closeWriteChannel();
                QVERIFY(sfdisk.waitForFinished(60000) && sfdisk.exitCode() == 0);
            } else {
                QVERIFY(run(maker, {QStringLiteral("-q"), image}));
            }
        }
        // Without this check, an image that never had a signature would pass the test after the
        // wipe.
        QCOMPARE(probedType(image), type);
        const qint64 size = QFileInfo(image).size();
        // Keeps the marker inside small images and away from both ends. An 8 MiB image gets it at
        // 4 MiB; only from 12 MiB on does the 6 MiB limit apply.
        const qint64 markerOffset = std::min(kMarkerOffset, size / 2);
        {
            // The inner scope closes the file, and so flushes the marker, before the wipe opens
            // the image.
            QFile f(image);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(markerOffset));
            QCOMPARE(f.write(kMarker), qint64(kMarker.size()));
        }

        const int fd = ::open(QFile::encodeName(image).constData(), O_RDWR);
        QVERIFY(fd >= 0);
        wipefs_ctx handle = nullptr;
        QCOMPARE(wipefs_alloc(fd, 0, &handle), 0);
        QVERIFY(handle);
        QCOMPARE(wipefs_wipe(handle), 0);
        // Takes the address of the handle so that it can reset it to null. The descriptor stays
        // the caller's and is closed separately.
        wipefs_free(&handle);
        QVERIFY(!handle);
        ::close(fd);

        QCOMPARE(probedType(image), QString());
        QCOMPARE(QFileInfo(image).size(), size);
        QCOMPARE(readAt(image, markerOffset, kMarker.size()), kMarker);
    }

    void errorsAreReturnedNotHidden()
    {
        // A non-null start value shows that a failed allocation clears the handle.
        wipefs_ctx handle = reinterpret_cast<wipefs_ctx>(1);
        // Errors come back as the return value, not through errno.
        QCOMPARE(wipefs_alloc(-1, 0, &handle), EBADF);
        QVERIFY(!handle);
        QCOMPARE(wipefs_wipe(nullptr), EINVAL);
        wipefs_free(nullptr);

        // A descriptor opened read-only cannot be wiped, and the signature stays.
        QTemporaryDir dir(QStringLiteral("/tmp/bm.XXXXXX"));
        const QString image = dir.filePath(QStringLiteral("swap.img"));
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kImageSize));
        f.close();
        QVERIFY(run(QStringLiteral("mkswap"), {QStringLiteral("-q"), image}));
        const int fd = ::open(QFile::encodeName(image).constData(), O_RDONLY);
        // Allocation succeeds on a read-only descriptor; the error appears only when the wipe
        // tries to write.
        QCOMPARE(wipefs_alloc(fd, 512, &handle), 0);
        QVERIFY(wipefs_wipe(handle) != 0);
        wipefs_free(&handle);
        ::close(fd);
        QCOMPARE(probedType(image), QStringLiteral("swap"));
    }
};

QTEST_GUILESS_MAIN(TestBsdWipefs)
#include "tst_bsd_wipefs.moc"
