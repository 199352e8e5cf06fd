#pragma once
// A sparse disk image in a scratch directory, attached as a loop device for one test and always
// released again: the destructor detaches it, and the ctest cleanup fixture (loop_cleanup.sh)
// detaches whatever a crashed test left behind in the same scratch directory.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class LoopDisk
{
public:
    struct Options {
        qint64 size = 0;            // bytes of the image (sparse)
        int sectorSize = 512;       // logical sector size of the loop device
        // >= 0: an MBR with one partition from this sector, counted in device sectors.
        qint64 partitionStart = -1;
        qint64 partitionSectors = 0; // 0 = up to the end of the image
        // Image on tmpfs: for sizes beyond what the disk's file system allows in one file.
        bool inMemory = false;
    };

    // Why loop devices cannot be used here, or an empty string when they can.
    static QString unavailableReason();
    // The same for images on tmpfs of up to 256 TiB that take up to `bytes` of memory.
    static QString memoryUnavailableReason(qint64 bytes);
    // Base directories of every scratch image of this test run, on disk and on tmpfs.
    static QString scratchBase();
    static QString memoryScratchBase();

    LoopDisk() = default;
    ~LoopDisk();
    LoopDisk(const LoopDisk &) = delete;
    LoopDisk &operator=(const LoopDisk &) = delete;

    // Creates the sparse image and attaches it; on failure *error says why.
    bool create(const Options &options, QString *error);
    // Attaches an existing image (kept as it is); partitioned images get their partition nodes.
    bool attachImage(const QString &image, const Options &options, QString *error);
    void detach();

    QString wholeDevice() const { return m_loop; }
    // The device to format: the partition when one was asked for, else the whole device.
    QString device() const { return m_partition.isEmpty() ? m_loop : m_partition; }
    QString imagePath() const { return m_image; }

private:
    bool attach(const Options &options, QString *error);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_image;
    QString m_loop;
    QString m_partition;
};

// Byte-level helpers on a device or image.
namespace DiskBytes {
QByteArray read(const QString &path, qint64 offset, qint64 length);
bool write(const QString &path, qint64 offset, const QByteArray &data);
// SHA-256 of the first `length` bytes (the whole device when length < 0).
QByteArray sha256(const QString &path, qint64 length = -1);
// Fills the first `length` bytes with reproducible pseudo-random data.
bool fillRandom(const QString &path, qint64 length, quint32 seed);
qint64 size(const QString &path);
// Bytes of storage a (sparse) file really uses.
qint64 allocated(const QString &path);
}
