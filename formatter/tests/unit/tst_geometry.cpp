// The volume geometry as a table: the worked layouts, every refusal, and the $LogFile sizes.
#include "layout/geometry.h"

#include <QTest>

using marrowfen::compute_volume_geometry;
using marrowfen::GeometryError;
using marrowfen::GeometryRequest;
using marrowfen::logfile_size_for_volume;
using marrowfen::VolumeGeometry;

// The refusals table carries GeometryError values in a QVariant, which needs the type known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(GeometryError)

namespace {

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 TiB = MiB * MiB;

// Sets just three request fields and leaves the rest at their defaults. The geometry comes back
// even after an error, because refusals() still reads volume_size from it.
VolumeGeometry compute(qint64 sectorSize, qint64 sectors, bool m, GeometryError *error)
{
    GeometryRequest request;
    request.sector_size = sectorSize;
    request.device_sectors = sectors;
    request.sector_sized_mft_record = m;
    VolumeGeometry g;
    *error = compute_volume_geometry(request, &g);
    return g;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// QFETCH finds a column by its name string, so a renamed column must change in both places.
class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void refusals_data();
    void refusals();
    void logFileSizes_data();
    void logFileSizes();
};

void TestGeometry::layout_data()
{
    QTest::addColumn<qint64>("sectorSize");
    QTest::addColumn<qint64>("sectors");
    QTest::addColumn<bool>("m");
    // cluster, mft record, mft bitmap lcn, mft lcn, mft clusters, zone end, mirror lcn,
    // mirror clusters, logfile lcn, logfile size, num_sectors
    QTest::addColumn<QList<qint64>>("expected");

    // One sector is held back for the backup boot sector, so 2049 leaves 2048 sectors, or 256
    // clusters. The mirror takes the middle cluster, 128, and the log follows at 129. 27 records
    // of 1024 bytes need 6.75 clusters, hence 7, and the zone ends at 4 + 256 / 8 = 36.
    QTest::newRow("1 MiB volume") << qint64(512) << qint64(2049) << false
        << QList<qint64>{4096, 1024, 2, 4, 7, 36, 128, 1, 129, 262144, 2048};
    QTest::newRow("4096-byte sectors") << qint64(4096) << qint64(2049) << false
        << QList<qint64>{4096, 1024, 2, 4, 7, 4 + 2048 / 8, 1024, 1, 1025, 2 * MiB, 2048};
    // With 4096-byte records each record fills a cluster: the MFT grows from 7 clusters to 27 and
    // the mirror from 1 to 4, which moves the log from 1025 to 1028.
    QTest::newRow("4096-byte sectors, -m") << qint64(4096) << qint64(2049) << true
        << QList<qint64>{4096, 4096, 2, 4, 27, 4 + 2048 / 8, 1024, 4, 1028, 2 * MiB, 2048};
    QTest::newRow("-m ignored at 1024-byte sectors") << qint64(1024) << qint64(65537) << true
        << QList<qint64>{4096, 1024, 2, 4, 7, 4 + 16384 / 8, 8192, 1, 8193, 2 * MiB, 65536};
    QTest::newRow("256-byte sectors keep two for the backup") << qint64(256) << qint64(4098)
        << false << QList<qint64>{4096, 1024, 2, 4, 7, 36, 128, 1, 129, 262144, 4096};
    // 4 KiB clusters would make 2^32 of them here, so the size doubles and the count halves to
    // 2^31. The 8192 boot bytes then fit one cluster, which puts the MFT bitmap at 1 and the MFT
    // at 2.
    QTest::newRow("16 TiB: 8 KiB clusters") << qint64(512) << 16 * TiB / 512 + 1 << false
        << QList<qint64>{8192, 1024, 1, 2, 4, 2 + (1LL << 31) / 8, 1LL << 30, 1,
                         (1LL << 30) + 1, 64 * MiB, 16 * TiB / 512};
    QTest::newRow("64 KiB clusters") << qint64(512) << 200 * TiB / 512 + 1 << false
        << QList<qint64>{65536, 1024, 1, 2, 1, 2 + 200 * TiB / 65536 / 8, 100 * TiB / 65536, 1,
                         100 * TiB / 65536 + 1, 64 * MiB, 200 * TiB / 512};
}

void TestGeometry::layout()
{
    QFETCH(qint64, sectorSize);
    QFETCH(qint64, sectors);
    QFETCH(bool, m);
    QFETCH(QList<qint64>, expected);

    GeometryError error;
    const VolumeGeometry g = compute(sectorSize, sectors, m, &error);
    QCOMPARE(error, GeometryError::None);
    const QList<qint64> actual{g.cluster_size, g.mft_record_size, g.mft_bitmap_lcn, g.mft_lcn,
                               g.mft_clusters, g.mft_zone_end, g.mftmirr_lcn, g.mftmirr_clusters,
                               g.logfile_lcn, g.logfile_size, g.num_sectors};
    QCOMPARE(actual, expected);
    // The checks from here on tie fields to each other rather than to the table, so they must hold
    // for every row.
    QCOMPARE(g.logfile_clusters * g.cluster_size, qint64(g.logfile_size));
    QCOMPARE(g.nr_clusters, g.num_sectors * g.sector_size / g.cluster_size);
    // This size is not rounded up to whole clusters: 27 records of 1024 bytes give 27648, although
    // the 7 clusters of 4096 behind them hold 28672. With 64 KiB clusters the cluster size wins.
    QCOMPARE(g.mft_size, qMax<qint32>(g.cluster_size, 27 * g.mft_record_size));
    QCOMPARE(qint64(g.lcn_bitmap_byte_size) % 8, qint64(0));
    QVERIFY(qint64(g.lcn_bitmap_byte_size) * 8 >= g.nr_clusters);
    QCOMPARE(g.boot_clusters * g.cluster_size, qMax<qint64>(8192, g.cluster_size));
    QVERIFY(g.mft_lcn * g.cluster_size >= 16384);
    // The comparison is strict, so at least one cluster remains after the log. In the 1 MiB row
    // 129 + 64 = 193 stays below 256.
    QVERIFY(g.logfile_lcn + g.logfile_clusters < g.nr_clusters);
}

void TestGeometry::refusals_data()
{
    QTest::addColumn<qint64>("sectorSize");
    QTest::addColumn<qint64>("sectors");
    QTest::addColumn<GeometryError>("error");
    QTest::addColumn<qint64>("volumeKiB");

    // The sector kept for the backup counts against the minimum: 2047 sectors of 512 bytes are
    // 1023.5 KiB, and the division in refusals() drops the half.
    QTest::newRow("one sector short of 1 MiB") << qint64(512) << qint64(2048)
                                               << GeometryError::TooSmall << qint64(1023);
    QTest::newRow("4096-byte sectors, 1020 KiB") << qint64(4096) << qint64(256)
                                                 << GeometryError::TooSmall << qint64(1020);
    QTest::newRow("no size") << qint64(512) << qint64(0) << GeometryError::NoSize << qint64(0);
    // Bad sector sizes are refused before a volume size is set, so 0 is expected although the
    // device has 2^20 sectors.
    QTest::newRow("sector not a power of two") << qint64(520) << qint64(1 << 20)
                                               << GeometryError::BadSectorSize << qint64(0);
    QTest::newRow("sector below 256") << qint64(128) << qint64(1 << 20)
                                      << GeometryError::SectorSizeRange << qint64(0);
    QTest::newRow("sector above 4096") << qint64(8192) << qint64(1 << 20)
                                       << GeometryError::SectorSizeRange << qint64(0);
    QTest::newRow("256 TiB needs 2^32 clusters of 64 KiB")
        << qint64(512) << 256 * TiB / 512 + 1 << GeometryError::TooLarge << 256 * TiB / KiB;
    // A volume of 200 TiB gets 64 KiB clusters, which is 256 sectors of 256 bytes. The same volume
    // with 512-byte sectors needs 128 per cluster and passes in layout().
    QTest::newRow("64 KiB clusters on 256-byte sectors")
        << qint64(256) << 200 * TiB / 256 + 2 << GeometryError::ClusterTooLarge << 200 * TiB / KiB;
}

void TestGeometry::refusals()
{
    QFETCH(qint64, sectorSize);
    QFETCH(qint64, sectors);
    QFETCH(GeometryError, error);
    QFETCH(qint64, volumeKiB);

    GeometryError actual;
    const VolumeGeometry g = compute(sectorSize, sectors, false, &actual);
    QCOMPARE(actual, error);
    QCOMPARE(g.volume_size / 1024, volumeKiB);
}

void TestGeometry::logFileSizes_data()
{
    QTest::addColumn<qint64>("volumeBytes");
    QTest::addColumn<qint64>("tableSize");
    QTest::addColumn<qint64>("fittedSize");

    // V = clusters x 4096; the fitted size is what the volume gets once $LogFile must end before
    // the last cluster.
    QTest::newRow("2093056") << qint64(2093056) << qint64(262144) << qint64(262144);
    QTest::newRow("2 MiB") << qint64(2097152) << qint64(524288) << qint64(524288);
    QTest::newRow("3997696") << qint64(3997696) << qint64(524288) << qint64(524288);
    // 2 MiB from the middle of a 977-cluster volume would reach past its end: halved once.
    QTest::newRow("4001792") << qint64(4001792) << qint64(2097152) << qint64(1048576);
    QTest::newRow("200 MiB") << qint64(209715200) << qint64(2097152) << qint64(2097152);
    QTest::newRow("200 MiB + 4096") << qint64(209719296) << qint64(1048576) << qint64(1048576);
    // Below 12 GiB the size is a two-hundredth of the volume, cut to whole clusters: 12884897792 /
    // 200 is 64424488, and 15728 clusters make 64421888. One cluster more and the table gives 64
    // MiB.
    QTest::newRow("12 GiB - 4096") << qint64(12884897792) << qint64(64421888) << qint64(64421888);
    QTest::newRow("12 GiB") << qint64(12884901888) << qint64(67108864) << qint64(67108864);
}

void TestGeometry::logFileSizes()
{
    QFETCH(qint64, volumeBytes);
    QFETCH(qint64, tableSize);
    QFETCH(qint64, fittedSize);

    QCOMPARE(logfile_size_for_volume(volumeBytes, 4096), tableSize);
    GeometryError error;
    // The extra sector makes up for the one kept back, so the volume comes out at exactly
    // volumeBytes.
    const VolumeGeometry g = compute(512, volumeBytes / 512 + 1, false, &error);
    QCOMPARE(error, GeometryError::None);
    QCOMPARE(g.cluster_size, 4096u);
    QCOMPARE(g.nr_clusters * 4096, volumeBytes);
    // For 977 clusters the log starts at 489, after the mirror at 488. 512 clusters would end at
    // 1001, while the halved 256 end at 745.
    QCOMPARE(qint64(g.logfile_size), fittedSize);
}

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
