// What a formatted volume must hold, worked out from the device alone.
#include "ExpectedVolume.h"

#include <cstdlib>

namespace {

// Works out the layout a fresh volume should have from the device size, sector size and a few
// options. compute settles the cluster size first, since the cluster numbers after it depend on
// it, then places the $MFT near the front, its mirror in the middle and the log right behind the
// mirror. usedClusters adds these areas up later and needs the fields compute has filled in.
constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
constexpr qint64 kRootSecurityDescriptor = 4140;
constexpr qint64 kSdsBytes = 262396;
constexpr qint64 kUpcaseBytes = 131072;
constexpr qint64 kAttrDefBytes = 2560;
constexpr qint64 kIndexBlockBytes = 4096;

// Rounds up to the next power of two: 4096 gives 12, 4097 gives 13.
int log2of(qint64 v)
{
    int n = 0;
    while ((qint64(1) << n) < v)
        ++n;
    return n;
}

} // namespace

qint64 logFileSizeFor(qint64 volumeBytes, qint64 clusterSize)
{
    if (volumeBytes < 2 * kMiB)
        return 256 * kKiB;
    if (volumeBytes < 4000000)
        return 512 * kKiB;
    if (volumeBytes <= 200 * kMiB)
        return 2 * kMiB;
    if (volumeBytes >= 12 * 1024 * kMiB)
        return 64 * kMiB;
    // One 200th of the volume, cut to whole clusters: 1 GiB with 4096-byte clusters gives 1310
    // clusters, 5365760 bytes.
    return volumeBytes / 200 / clusterSize * clusterSize;
}

qint64 ExpectedVolume::roundUpToCluster(qint64 bytes) const
{
    return (bytes + clusterSize - 1) / clusterSize * clusterSize;
}

ExpectedVolume ExpectedVolume::compute(qint64 deviceBytes, int sectorSize, bool sectorSizedRecords,
                                       const QString &label, qint64 hiddenSectors)
{
    ExpectedVolume e;
    e.deviceBytes = deviceBytes;
    e.sectorSize = sectorSize;
    e.sectorSizedRecords = sectorSizedRecords;
    e.label = label;
    e.hiddenSectors = hiddenSectors;

    // Keeps at least 512 bytes at the end for the backup boot sector, so 256-byte sectors give up
    // two.
    e.numSectors = deviceBytes / sectorSize - (sectorSize < 512 ? 512 / sectorSize : 1);
    const qint64 volumeBytes = e.numSectors * sectorSize;
    e.clusterSize = 4096;
    // Doubles the cluster until the cluster count fits in 32 bits; a volume of 16 TiB is the first
    // to need 8192 bytes.
    while ((volumeBytes >> (log2of(e.clusterSize) + 32)) != 0)
        e.clusterSize *= 2;
    e.clusters = volumeBytes / e.clusterSize;
    e.mftRecordSize = sectorSizedRecords && sectorSize > 1024 ? sectorSize : 1024;
    e.indexBlockSize = qMax(4096, sectorSize);
    e.bootClusters = (8192 + e.clusterSize - 1) / e.clusterSize;

    // One bit per cluster, rounded up to 8-byte words: 100 clusters need 13 bytes and take 16.
    e.lcnBitmapBytes = ((e.clusters + 7) / 8 + 7) / 8 * 8;
    e.mftSize = qMax<qint64>(e.clusterSize, 27 * e.mftRecordSize);
    e.mftBitmapBytes = ((e.mftSize / e.mftRecordSize + 7) / 8 + 7) / 8 * 8;
    e.mftBitmapLcn = (e.clusterSize + 8191) / e.clusterSize;
    e.mftLcn = e.mftBitmapLcn + 1;
    // Moves the $MFT to byte 16384 or later: with 4096-byte clusters, cluster 3 becomes cluster 4.
    if (e.mftLcn * e.clusterSize <= 16383)
        e.mftLcn = (e.clusterSize + 16383) / e.clusterSize;
    e.mftClusters = e.clustersFor(e.mftSize);
    e.mftMirrLcn = volumeBytes / 2 / e.clusterSize;
    e.mftMirrClusters = e.clustersFor(4 * e.mftRecordSize);

    e.logFileLcn = e.mftMirrLcn + e.mftMirrClusters;
    qint32 logSize = qint32(logFileSizeFor(e.clusters * e.clusterSize, e.clusterSize));
    // Halves the log until it ends before the volume's last cluster.
    while (e.logFileLcn + qint64(quint32(logSize) / quint32(e.clusterSize)) >= e.clusters)
        logSize >>= 1;
    e.logFileSize = e.roundUpToCluster(logSize);

    // The serial number is the first two numbers of the platform generator after the fixed seed.
    srandom(0xB6109100u);
    const quint64 high = quint64(random());
    const quint64 low = quint32(random());
    e.serial = (high << 32) | low;
    return e;
}

qint64 ExpectedVolume::usedClusters() const
{
    // The lone 1 is the cluster of the $MFT bitmap, just after the boot clusters.
    qint64 used = bootClusters + 1 + mftClusters + mftMirrClusters + logFileSize / clusterSize;
    used += clustersFor(kRootSecurityDescriptor) + clustersFor(kIndexBlockBytes);
    used += clustersFor(lcnBitmapBytes) + clustersFor(kSdsBytes) + clustersFor(kUpcaseBytes);
    if (!attrDefResident())
        used += clustersFor(kAttrDefBytes);
    return used;
}
