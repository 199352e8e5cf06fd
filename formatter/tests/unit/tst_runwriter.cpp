// The run writer over an in-memory device: values shorter than their run, holes, partial and
// empty writes, and the fill and cluster-bitmap modes.
#include "io/device.h"
#include "io/runwriter.h"
#include "layout/clusterbitmap.h"
#include "layout/runstate.h"

#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// A device held in memory; each write accepts at most maxWrite bytes, and a number of writes
// may be made to accept nothing.
struct MemoryDevice {
    QByteArray bytes;
    qint64 pos = 0;
    qint64 maxWrite = 1 << 30;
    int emptyWrites = 0;
    int writes = 0;
    QVector<QPair<qint64, qint64>> accepted; // offset and length of each write that took bytes
} g_mem;

s64 memSeek(struct ntfs_device *, s64 offset, int whence)
{
    if (whence != SEEK_SET)
        return -1;
    g_mem.pos = offset;
    return offset;
}

s64 memWrite(struct ntfs_device *, const void *buf, s64 count)
{
    ++g_mem.writes;
    if (g_mem.emptyWrites > 0) {
        --g_mem.emptyWrites;
        return 0;
    }
    const s64 n = qMin<s64>(count, g_mem.maxWrite);
    if (g_mem.pos + n > g_mem.bytes.size())
        g_mem.bytes.resize(int(g_mem.pos + n));
    std::memcpy(g_mem.bytes.data() + g_mem.pos, buf, size_t(n));
    g_mem.accepted.append({g_mem.pos, n});
    g_mem.pos += n;
    return n;
}

struct ntfs_device_operations g_memOps = {nullptr, nullptr, memSeek, nullptr, memWrite,
                                          nullptr, nullptr, nullptr, nullptr, nullptr};

class Fixture
{
public:
    explicit Fixture(u32 clusterSize)
    {
        g_mem = MemoryDevice();
        g_mem.bytes = QByteArray(1 << 20, char(0xAA));
        marrowfen::g_vol = ::ntfs_volume_alloc();
        marrowfen::g_vol->cluster_size = clusterSize;
        marrowfen::g_dynamic_buf_size = 4096;
        marrowfen::g_dynamic_buf = static_cast<u8 *>(std::calloc(1, 4096));
        m_dev = marrowfen::ntfs_device_alloc("mem", 0, &g_memOps, nullptr);
    }
    ~Fixture()
    {
        marrowfen::ntfs_device_free(m_dev);
        std::free(marrowfen::g_dynamic_buf);
        marrowfen::g_dynamic_buf = nullptr;
        std::free(marrowfen::g_vol);
        marrowfen::g_vol = nullptr;
        marrowfen::bitmap_release_all();
    }
    struct ntfs_device *dev() const { return m_dev; }

private:
    struct ntfs_device *m_dev;
};

QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

} // namespace

class TestRunWriter : public QObject
{
    Q_OBJECT

private slots:
    void valueShorterThanRun();
    void holesAreSkipped();
    void partialWritesContinue();
    void emptyWritesGiveUp();
    void fillAndBitmap();
};

void TestRunWriter::valueShorterThanRun()
{
    // $Boot's 8192 bytes on 16 KiB clusters, the run split in two.
    Fixture f(16384);
    runlist rl[] = {{0, 2, 1}, {1, 5, 1}, {2, -1, 0}};
    const QByteArray value = pattern(20000);
    s64 inited = -1;
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), rl, reinterpret_cast<const u8 *>(value.constData()),
                                     value.size(), &inited, marrowfen::WRITE_STANDARD),
             s64(20000));
    QCOMPARE(inited, s64(20000));
    QCOMPARE(g_mem.bytes.mid(2 * 16384, 16384), value.left(16384));
    QCOMPARE(g_mem.bytes.mid(5 * 16384, 20000 - 16384), value.mid(16384));
    QCOMPARE(g_mem.bytes.mid(5 * 16384 + 20000 - 16384, 2 * 16384 - 20000),
             QByteArray(2 * 16384 - 20000, '\0'));
    QCOMPARE(g_mem.bytes.at(3 * 16384), char(0xAA)); // nothing beyond the runs
    QCOMPARE(g_mem.bytes.at(6 * 16384), char(0xAA));
    // The zeros go out with the value's last bytes: no write covers part of a page, so the device
    // never reads a page back to change some of it.
    for (const auto &w : qAsConst(g_mem.accepted))
        QVERIFY2(w.first % 4096 == 0 && w.second % 4096 == 0,
                 qPrintable(QStringLiteral("write of %1 at %2").arg(w.second).arg(w.first)));
}

void TestRunWriter::holesAreSkipped()
{
    Fixture f(4096);
    runlist rl[] = {{0, -1, 100}, {100, -1, 0}};
    s64 inited = -1;
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), rl, nullptr, 100 * 4096, &inited,
                                     marrowfen::WRITE_STANDARD),
             s64(100 * 4096));
    QCOMPARE(inited, s64(0));
    QCOMPARE(g_mem.writes, 0);
}

void TestRunWriter::partialWritesContinue()
{
    Fixture f(4096);
    g_mem.maxWrite = 1000;
    runlist rl[] = {{0, 3, 3}, {3, -1, 0}};
    const QByteArray value = pattern(3 * 4096);
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), rl, reinterpret_cast<const u8 *>(value.constData()),
                                     value.size(), nullptr, marrowfen::WRITE_STANDARD),
             s64(value.size()));
    QCOMPARE(g_mem.bytes.mid(3 * 4096, value.size()), value);
    QCOMPARE(g_mem.writes, (value.size() + 999) / 1000);
}

void TestRunWriter::emptyWritesGiveUp()
{
    Fixture f(4096);
    g_mem.emptyWrites = 3;
    runlist rl[] = {{0, 1, 1}, {1, -1, 0}};
    const QByteArray value = pattern(4096);
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), rl, reinterpret_cast<const u8 *>(value.constData()),
                                     value.size(), nullptr, marrowfen::WRITE_STANDARD),
             s64(0));
    QCOMPARE(g_mem.writes, 3);
}

void TestRunWriter::fillAndBitmap()
{
    Fixture f(4096);
    runlist log[] = {{0, 1, 3}, {3, -1, 0}};
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), log, nullptr, 3 * 4096, nullptr,
                                     marrowfen::WRITE_FILL),
             s64(3 * 4096));
    QCOMPARE(g_mem.bytes.mid(4096, 3 * 4096), QByteArray(3 * 4096, char(0xFF)));

    // Reserved clusters 0-1, 9, and a range across the first page of the bitmap (bits 32760-32779).
    QVERIFY(marrowfen::bitmap_allocate(0, 2));
    QVERIFY(marrowfen::bitmap_allocate(9, 1));
    QVERIFY(marrowfen::bitmap_allocate(32760, 20));
    runlist bmp[] = {{0, 10, 2}, {2, -1, 0}};
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), bmp, nullptr, 8192, nullptr,
                                     marrowfen::WRITE_BITMAP),
             s64(8192));
    const QByteArray bits = g_mem.bytes.mid(10 * 4096, 8192);
    QCOMPARE(quint8(bits.at(0)), quint8(0x03));
    QCOMPARE(quint8(bits.at(1)), quint8(0x02));
    QCOMPARE(quint8(bits.at(4095)), quint8(0xFF));
    QCOMPARE(quint8(bits.at(4096)), quint8(0xFF));
    QCOMPARE(quint8(bits.at(4097)), quint8(0x0F));
    QCOMPARE(bits.count(char(0)), 8192 - 5);

    // A fill after the bitmap, in writes of any length: the shared scratch buffer is all 0xFF
    // again wherever a write starts.
    g_mem.maxWrite = 1000;
    QCOMPARE(marrowfen::ntfs_rlwrite(f.dev(), bmp, nullptr, 8192, nullptr, marrowfen::WRITE_FILL),
             s64(8192));
    QCOMPARE(g_mem.bytes.mid(10 * 4096, 8192), QByteArray(8192, char(0xFF)));
}

QTEST_APPLESS_MAIN(TestRunWriter)
#include "tst_runwriter.moc"
