#pragma once
// What a fresh volume must look like, worked out from the documented layout rules alone (not
// from the formatter's code), for the devices the tests format.

#include <QString>
#include <QtGlobal>

struct ExpectedVolume {
    // Inputs.
    qint64 deviceBytes = 0;
    int sectorSize = 512;
    bool sectorSizedRecords = false; // -m
    QString label;
    qint64 hiddenSectors = 0;        // partition start in sectors

    // Derived.
    qint64 numSectors = 0;           // in the boot sector: the backup boot sector excluded
    qint64 clusterSize = 0;
    qint64 clusters = 0;
    int mftRecordSize = 0;
    int indexBlockSize = 4096;
    qint64 bootClusters = 0;
    qint64 mftBitmapLcn = 0;
    qint64 mftLcn = 0;
    qint64 mftSize = 0;
    qint64 mftClusters = 0;
    qint64 mftBitmapBytes = 0;
    qint64 mftMirrLcn = 0;
    qint64 mftMirrClusters = 0;
    qint64 logFileLcn = 0;
    qint64 logFileSize = 0;
    qint64 lcnBitmapBytes = 0;
    quint64 serial = 0;

    static ExpectedVolume compute(qint64 deviceBytes, int sectorSize, bool sectorSizedRecords,
                                  const QString &label = QString(), qint64 hiddenSectors = 0);

    qint64 roundUpToCluster(qint64 bytes) const;
    qint64 clustersFor(qint64 bytes) const { return roundUpToCluster(bytes) / clusterSize; }
    bool attrDefResident() const { return mftRecordSize > 2560 + 256; }
    // Clusters in use on a fresh volume: the fixed areas plus every non-resident system value.
    qint64 usedClusters() const;
    // Bytes of the backup boot sector, at byte numSectors * sectorSize.
    int backupBootBytes() const { return qMax(512, sectorSize); }
};

// The $LogFile size for a volume of `volumeBytes` (clusters x cluster size) before it is fitted.
qint64 logFileSizeFor(qint64 volumeBytes, qint64 clusterSize);
