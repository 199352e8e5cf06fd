// fresh_ntfs under device faults, run in process through an injected operations table: a write
// that fails, comes up short or writes nothing at every write index N, and a sync that fails at
// every sync index. The format either completes (exit 0, the same bytes as an undisturbed format)
// or fails with exit 1 and leaves no valid boot sector: sector 0 still holds zeros. The order of
// writes and flushes keeps the boot sectors last, the primary last of all. A format over an old
// NTFS volume that stops at any write leaves no boot sector, primary or backup, that a repair
// tool could take for a damaged volume. Disk queries that fail or answer oddly give their
// warnings, or a refusal before anything is written.

#include "ExpectedVolume.h"
#include "LoopDisk.h"
#include "Tools.h"
#include "VolumeCheck.h"

#include "fresh_ntfs.h"

#include <ntfs-3g/types.h>
#include <ntfs-3g/device.h>
extern "C" {
#include <ntfs-3g/bootsect.h>
}
#include <sys/disk.h>

#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// A small volume whose $LogFile (2 MiB) takes more than one of the formatter's 1 MiB writes.
constexpr qint64 kDeviceBytes = (8 << 20) + 512;
const QByteArray kSuccess = "NTFS volume created successfully.\n";

// Kill: the write at the index and every later one fail, as when the formatter is killed there.
enum class Fault { None, FailWrite, ShortWrite, EmptyWrite, FailSync, Kill };

// The operations table has no user pointer, so the injector's state is process-wide.
struct Injector {
    ntfs_device_operations *standard = nullptr;
    Fault fault = Fault::None;
    qint64 target = -1; // index of the write (or sync) to disturb
    qint64 writes = 0;  // write and pwrite calls seen
    qint64 syncs = 0;   // sync calls seen
    qint64 bytes = 0;   // bytes the device accepted
    bool fired = false;
    // Every device write (offset, bytes) and sync (offset -1) in call order.
    struct Event {
        qint64 offset;
        QByteArray bytes;
    };
    QVector<Event> events;
    // Disk queries answered by the test: a failure (ENOTTY) or the given value.
    struct Answer {
        unsigned long request;
        bool fail;
        quint64 value;
    };
    QVector<Answer> answers;
} g_injector;

template <typename Write>
s64 injectWrite(qint64 offset, const void *buf, s64 count, Write write)
{
    g_injector.events.append({offset, QByteArray(static_cast<const char *>(buf), int(count))});
    const qint64 index = g_injector.writes++;
    if (g_injector.fault == Fault::Kill && index >= g_injector.target) {
        g_injector.fired = true;
        errno = EIO;
        return -1;
    }
    if (index == g_injector.target && count > 1) {
        g_injector.fired = true;
        switch (g_injector.fault) {
        case Fault::FailWrite:
            errno = EIO;
            return -1;
        case Fault::EmptyWrite:
            return 0;
        case Fault::ShortWrite:
            count /= 2;
            break;
        default:
            break;
        }
    }
    const s64 done = write(count);
    if (done > 0)
        g_injector.bytes += done;
    return done;
}

s64 faultyWrite(struct ntfs_device *dev, const void *buf, s64 count)
{
    const qint64 offset = g_injector.standard->seek(dev, 0, SEEK_CUR);
    return injectWrite(offset, buf, count,
                       [&](s64 n) { return g_injector.standard->write(dev, buf, n); });
}

s64 faultyPwrite(struct ntfs_device *dev, const void *buf, s64 count, s64 offset)
{
    return injectWrite(offset, buf, count,
                       [&](s64 n) { return g_injector.standard->pwrite(dev, buf, n, offset); });
}

int faultySync(struct ntfs_device *dev)
{
    const qint64 index = g_injector.syncs++;
    g_injector.events.append({-1, QByteArray()});
    if (g_injector.fault == Fault::FailSync && index == g_injector.target) {
        g_injector.fired = true;
        errno = EIO;
        return -1;
    }
    return g_injector.standard->sync(dev);
}

int faultyIoctl(struct ntfs_device *dev, unsigned long request, void *argp)
{
    for (const Injector::Answer &a : qAsConst(g_injector.answers)) {
        if (a.request != request)
            continue;
        if (a.fail) {
            errno = ENOTTY;
            return -1;
        }
        if (request == DKIOCGETBLOCKSIZE)
            *static_cast<uint32_t *>(argp) = uint32_t(a.value);
        else
            *static_cast<uint64_t *>(argp) = a.value;
        return 0;
    }
    return g_injector.standard->ioctl(dev, request, argp);
}

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the formatter in this process with standard output and error captured.
Outcome runInProcess(const QList<QByteArray> &args, Fault fault, qint64 target)
{
    static ntfs_device_operations ops = [] {
        g_injector.standard = fresh_ntfs_standard_device_ops();
        ntfs_device_operations o = *g_injector.standard;
        o.write = faultyWrite;
        o.pwrite = faultyPwrite;
        o.sync = faultySync;
        o.ioctl = faultyIoctl;
        return o;
    }();
    g_injector.fault = fault;
    g_injector.target = target;
    g_injector.writes = 0;
    g_injector.syncs = 0;
    g_injector.bytes = 0;
    g_injector.fired = false;
    g_injector.events.clear();

    QList<QByteArray> argvData = {QByteArrayLiteral("fresh_ntfs")};
    argvData += args;
    QVector<char *> argv;
    for (QByteArray &a : argvData)
        argv.append(a.data());
    argv.append(nullptr);

    QTemporaryFile out;
    QTemporaryFile err;
    Outcome o;
    if (!out.open() || !err.open())
        return o;
    fflush(stdout);
    fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(out.handle(), STDOUT_FILENO);
    dup2(err.handle(), STDERR_FILENO);
    o.status = fresh_ntfs_main_with_ops(argv.size() - 1, argv.data(), &ops);
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    out.seek(0);
    err.seek(0);
    o.out = out.readAll();
    o.err = err.readAll();
    return o;
}

// Whether the 512 bytes at `offset` are a boot sector that NTFS tools accept.
bool isNtfsBootSector(const QString &device, qint64 offset)
{
    QByteArray sector = DiskBytes::read(device, offset, 512);
    return sector.size() == 512
        && ntfs_boot_sector_is_ntfs(reinterpret_cast<NTFS_BOOT_SECTOR *>(sector.data()));
}

// Where an NTFS boot sector says its backup is.
qint64 backupOffset(const QByteArray &bootSector)
{
    const auto *boot = reinterpret_cast<const NTFS_BOOT_SECTOR *>(bootSector.constData());
    return qint64(sle64_to_cpu(boot->number_of_sectors)) * le16_to_cpu(boot->bpb.bytes_per_sector);
}

} // namespace

Q_DECLARE_METATYPE(Injector::Answer)

class TestFreshNtfsFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void failingWrites();
    void shortWrites();
    void emptyWrites();
    void failingSyncs();
    void writeOrder();
    void stoppedOverAnOldVolume_data();
    void stoppedOverAnOldVolume();
    void labelRefusedBeforeAnyWrite_data();
    void labelRefusedBeforeAnyWrite();
    void diskQueries_data();
    void diskQueries();

private:
    // Disturbs each write in turn, one format per write index; counts the formats that failed
    // and those that lost only the backup boot sector.
    void sweep(Fault fault, int *failures, int *backupLosses);
    bool zeroDevice();
    QByteArray sector0();

    LoopDisk m_disk;
    QString m_skip;
    QByteArray m_referenceHash;
    qint64 m_referenceWrites = 0;
    qint64 m_referenceSyncs = 0;
    qint64 m_referenceBytes = 0;
    QVector<Injector::Event> m_referenceEvents;
};

bool TestFreshNtfsFaults::zeroDevice()
{
    return DiskBytes::write(m_disk.device(), 0, QByteArray(int(kDeviceBytes), '\0'));
}

QByteArray TestFreshNtfsFaults::sector0()
{
    return DiskBytes::read(m_disk.device(), 0, 512);
}

void TestFreshNtfsFaults::initTestCase()
{
    m_skip = LoopDisk::unavailableReason();
    if (!m_skip.isEmpty())
        return;
    LoopDisk::Options opts;
    opts.size = kDeviceBytes;
    QString error;
    QVERIFY2(m_disk.create(opts, &error), qPrintable(error));

    // The undisturbed format every faulty run is measured against.
    const Outcome o = runInProcess({m_disk.device().toUtf8()}, Fault::None, -1);
    QCOMPARE(o.status, 0);
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(o.err, kSuccess);
    m_referenceWrites = g_injector.writes;
    m_referenceSyncs = g_injector.syncs;
    m_referenceBytes = g_injector.bytes;
    m_referenceHash = DiskBytes::sha256(m_disk.device());
    m_referenceEvents = g_injector.events;
    QVERIFY(m_referenceWrites > 0);
    VolumeCheck::all(m_disk.device(), ExpectedVolume::compute(kDeviceBytes, 512, false));
}

void TestFreshNtfsFaults::cleanupTestCase()
{
    m_disk.detach();
}

void TestFreshNtfsFaults::sweep(Fault fault, int *failures, int *backupLosses)
{
    const QByteArray zeros(512, '\0');
    *failures = 0;
    *backupLosses = 0;
    // One index past the last write: nothing is disturbed there.
    for (qint64 n = 0; n <= m_referenceWrites; ++n) {
        QVERIFY(zeroDevice());
        const Outcome o = runInProcess({m_disk.device().toUtf8()}, fault, n);
        const QString at = QStringLiteral("write %1 of %2: exit %3, stderr:\n%4")
                               .arg(n)
                               .arg(m_referenceWrites)
                               .arg(o.status)
                               .arg(QString::fromUtf8(o.err));
        QVERIFY2(o.out.isEmpty(), qPrintable(at));
        QVERIFY2(g_injector.fired == (n < m_referenceWrites), qPrintable(at));
        if (o.status == 0) {
            QVERIFY2(o.err.endsWith(kSuccess), qPrintable(at));
            if (DiskBytes::sha256(m_disk.device()) == m_referenceHash) {
                // Complete: the same volume as without the fault, no byte written twice.
                QVERIFY2(g_injector.bytes == m_referenceBytes, qPrintable(at));
                continue;
            }
            // Only a lost backup boot sector may change the result, and the volume then
            // says that it needs checking.
            QVERIFY2(fault == Fault::FailWrite
                         && o.err.contains("Couldn't write backup boot sector"),
                     qPrintable(at));
            const RunResult info = runTool(readbackPath(), {QStringLiteral("info"), m_disk.device()});
            QVERIFY2(keyValue(info.out, QStringLiteral("volume_flags")) == QLatin1String("0x0001"),
                     qPrintable(at + info.describe()));
            ++*backupLosses;
        } else {
            ++*failures;
            QVERIFY2(o.status == 1, qPrintable(at));
            QVERIFY2(!o.err.isEmpty() && !o.err.contains(kSuccess), qPrintable(at));
            QVERIFY2(sector0() == zeros, qPrintable(at + QStringLiteral("\nsector 0 was written")));
        }
    }
    qInfo("%lld writes: %d formats failed, %d lost only the backup boot sector",
          m_referenceWrites, *failures, *backupLosses);
}

void TestFreshNtfsFaults::failingWrites()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    int failures = 0;
    int backupLosses = 0;
    sweep(Fault::FailWrite, &failures, &backupLosses);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(backupLosses <= 1);
    QCOMPARE(failures + backupLosses, int(m_referenceWrites));
}

void TestFreshNtfsFaults::shortWrites()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    int failures = 0;
    int backupLosses = 0;
    sweep(Fault::ShortWrite, &failures, &backupLosses);
    // The rest of a short write follows in the next one.
    QCOMPARE(failures, 0);
}

void TestFreshNtfsFaults::emptyWrites()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    int failures = 0;
    int backupLosses = 0;
    // A write of nothing is retried where bytes are streamed, and fails a record write.
    sweep(Fault::EmptyWrite, &failures, &backupLosses);
}

void TestFreshNtfsFaults::failingSyncs()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // One before the first boot sector, one after it.
    QVERIFY(m_referenceSyncs >= 2);
    const QByteArray zeros(512, '\0');
    for (qint64 n = 0; n < m_referenceSyncs; ++n) {
        QVERIFY(zeroDevice());
        const Outcome o = runInProcess({m_disk.device().toUtf8()}, Fault::FailSync, n);
        const QString at = QStringLiteral("sync %1 of %2: exit %3, stderr:\n%4")
                               .arg(n)
                               .arg(m_referenceSyncs)
                               .arg(o.status)
                               .arg(QString::fromUtf8(o.err));
        QVERIFY2(g_injector.fired, qPrintable(at));
        QVERIFY2(o.status == 1 && o.out.isEmpty(), qPrintable(at));
        QVERIFY2(o.err.contains("Syncing device. FAILED") && !o.err.contains(kSuccess),
                 qPrintable(at));
        // A boot sector only in front of the complete volume, whose last sync failed.
        if (sector0() != zeros) {
            QVERIFY2(n == m_referenceSyncs - 1, qPrintable(at));
            QVERIFY2(DiskBytes::sha256(m_disk.device()) == m_referenceHash, qPrintable(at));
        }
    }
}

void TestFreshNtfsFaults::writeOrder()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    const QVector<Injector::Event> &events = m_referenceEvents;
    const auto isSync = [](const Injector::Event &e) { return e.offset < 0; };
    const auto describe = [&] {
        QString text;
        for (const Injector::Event &e : events)
            text += isSync(e) ? QStringLiteral("sync\n")
                              : QStringLiteral("write %1 +%2\n").arg(e.offset).arg(e.bytes.size());
        return text;
    };
    QVERIFY2(events.size() >= 4, qPrintable(describe()));

    // Zeros over the boot area first, before any other byte of the volume.
    QCOMPARE(events.at(0).offset, qint64(0));
    QCOMPARE(events.at(0).bytes, QByteArray(8192, '\0'));

    // The boot sectors are the last writes, the backup in the device's last sector and then the
    // primary: a flush right before them covers everything else, one right after ends the run.
    // No other flush.
    const int last = events.size() - 1;
    QVERIFY2(isSync(events.at(last)) && isSync(events.at(last - 3)), qPrintable(describe()));
    QVERIFY2(std::count_if(events.begin(), events.end(), isSync) == 2, qPrintable(describe()));
    const Injector::Event &backup = events.at(last - 2);
    QCOMPARE(backup.offset, kDeviceBytes - 512);
    QCOMPARE(backup.bytes.size(), 512);
    QCOMPARE(backup.bytes.mid(3, 8), QByteArray("NTFS    "));
    const Injector::Event &boot = events.at(last - 1);
    QCOMPARE(boot.offset, qint64(0));
    QCOMPARE(boot.bytes.size(), 512);
    QCOMPARE(boot.bytes.mid(3, 8), QByteArray("NTFS    "));
    QCOMPARE(boot.bytes, DiskBytes::read(m_disk.device(), 0, 512));

    QCOMPARE(boot.bytes, backup.bytes);

    // Before it nothing but zeros reaches the first sector.
    for (int i = 0; i < last - 3; ++i) {
        const Injector::Event &e = events.at(i);
        if (e.offset < 512) {
            const QByteArray head = e.bytes.left(int(512 - e.offset));
            QVERIFY2(head == QByteArray(head.size(), '\0'), qPrintable(describe()));
        }
    }
}

void TestFreshNtfsFaults::stoppedOverAnOldVolume_data()
{
    QTest::addColumn<QVector<Injector::Answer>>("oldDevice"); // what the old format was told
    const quint64 sectors = kDeviceBytes / 512;
    QTest::newRow("the device's size") << QVector<Injector::Answer>{};
    // Its backup lies inside the new volume.
    QTest::newRow("a smaller volume") << QVector<Injector::Answer>{{DKIOCGETBLOCKCOUNT, false, sectors * 3 / 4}};
    // Its backup is the last 4096-byte sector, not the device's last 512 bytes.
    QTest::newRow("4096-byte sectors")
        << QVector<Injector::Answer>{{DKIOCGETBLOCKSIZE, false, 4096}, {DKIOCGETBLOCKCOUNT, false, sectors / 8}};
}

void TestFreshNtfsFaults::stoppedOverAnOldVolume()
{
    QFETCH(QVector<Injector::Answer>, oldDevice);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    const QString device = m_disk.device();

    // The old volume, as another format left it.
    QVERIFY(DiskBytes::fillRandom(device, kDeviceBytes, 3));
    g_injector.answers = oldDevice;
    QCOMPARE(runInProcess({device.toUtf8()}, Fault::None, -1).status, 0);
    g_injector.answers.clear();
    const QByteArray old = DiskBytes::read(device, 0, kDeviceBytes);
    const qint64 oldBackup = backupOffset(old.left(512));
    QVERIFY(isNtfsBootSector(device, 0));
    QVERIFY(isNtfsBootSector(device, oldBackup));
    // Every place where a tool looks for a boot sector.
    const QVector<qint64> places{0, oldBackup, kDeviceBytes - 512};

    // The format over it, undisturbed; its first writes may clear old backups.
    QVERIFY(DiskBytes::write(device, 0, old));
    QCOMPARE(runInProcess({device.toUtf8()}, Fault::None, -1).status, 0);
    const qint64 writes = g_injector.writes;
    int clears = 0;
    while (g_injector.events.at(clears).offset > 0 && g_injector.events.at(clears).bytes == QByteArray(512, '\0'))
        ++clears;
    VolumeCheck::all(device, ExpectedVolume::compute(kDeviceBytes, 512, false));

    // Stopped before write n, for every n.
    for (qint64 n = 0; n < writes; ++n) {
        QVERIFY(DiskBytes::write(device, 0, old));
        const Outcome o = runInProcess({device.toUtf8()}, Fault::Kill, n);
        QVERIFY2(o.status == 1, qPrintable(QStringLiteral("stopped at write %1 of %2").arg(n).arg(writes)));
        for (const qint64 place : places) {
            const QString at = QStringLiteral("stopped at write %1 of %2: a boot sector at %3")
                                   .arg(n).arg(writes).arg(place);
            if (!isNtfsBootSector(device, place))
                continue;
            // The old volume, untouched but for old backups already cleared: nothing else had
            // been written.
            if (DiskBytes::read(device, 0, 512) == old.left(512)) {
                QVERIFY2(n <= clears, qPrintable(at));
                continue;
            }
            // The new backup, in front of the complete volume, when only the primary is missing.
            QVERIFY2(n == writes - 1 && place == kDeviceBytes - 512, qPrintable(at));
        }
    }
}

void TestFreshNtfsFaults::labelRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray badUtf8 =
        "Couldn't create $Volume: Invalid or incomplete multibyte or wide character\n";
    QTest::newRow("overlong NUL") << QByteArray("ab\xC0\x80") << badUtf8;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << badUtf8;
    QTest::newRow("stray continuation byte") << QByteArray("x\x80y") << badUtf8;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << badUtf8;
    QTest::newRow("129 units") << QByteArray(129, 'z')
                               << QByteArray("Couldn't create $Volume: File name too long\n");
}

void TestFreshNtfsFaults::labelRefusedBeforeAnyWrite()
{
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, expected);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(DiskBytes::fillRandom(m_disk.device(), kDeviceBytes, 11));
    const QByteArray before = DiskBytes::sha256(m_disk.device());
    const Outcome o =
        runInProcess({QByteArrayLiteral("-v"), label, m_disk.device().toUtf8()}, Fault::None, -1);
    QCOMPARE(o.status, 1);
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(o.err, expected);
    QCOMPARE(g_injector.writes, qint64(0));
    QCOMPARE(DiskBytes::sha256(m_disk.device()), before);
}

void TestFreshNtfsFaults::diskQueries_data()
{
    QTest::addColumn<QVector<Injector::Answer>>("answers");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected"); // DEV stands for the device path

    const QByteArray startUnknown = "The partition start sector was not specified for DEV and it "
                                    "could not be obtained automatically.  It has been set to 0.\n";
    const QByteArray noBoot = "To boot from a device, Windows needs the 'partition start sector' "
                              "to be set.\nWindows will not be able to boot from this device.\n";
    QTest::newRow("partition start unknown")
        << QVector<Injector::Answer>{{DKIOCGETBASE, true, 0}} << 0
        << startUnknown + noBoot + kSuccess;
    QTest::newRow("partition start beyond 32 bits")
        << QVector<Injector::Answer>{{DKIOCGETBASE, false, (quint64(1) << 32) * 512}} << 0
        << "The partition start sector specified for DEV and the automatically determined value "
           "is too large.  It has been set to 0.\n"
               + noBoot + kSuccess;
    // The size then comes from probing the device, the start cannot be worked out either.
    QTest::newRow("sector size unknown")
        << QVector<Injector::Answer>{{DKIOCGETBLOCKSIZE, true, 0}} << 0
        << "The sector size was not specified for DEV and it could not be obtained "
           "automatically.  It has been set to 512 bytes.\n"
               + startUnknown + noBoot + kSuccess;
    QTest::newRow("sector size not a power of two")
        << QVector<Injector::Answer>{{DKIOCGETBLOCKSIZE, false, 768}} << 1
        << QByteArray("The sector size is invalid.  It must be a power of two, e.g. 512, 1024.\n");
    QTest::newRow("sector size of 8192")
        << QVector<Injector::Answer>{{DKIOCGETBLOCKSIZE, false, 8192}} << 1
        << QByteArray("The sector size is invalid.  The minimum size is 256 bytes and the maximum "
                      "is 4096 bytes.\n");
    QTest::newRow("no sectors")
        << QVector<Injector::Answer>{{DKIOCGETBLOCKCOUNT, false, 0}} << 1
        << QByteArray("Couldn't determine the size of DEV.  Please specify the number of sectors "
                      "manually.\n");
}

void TestFreshNtfsFaults::diskQueries()
{
    QFETCH(QVector<Injector::Answer>, answers);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(DiskBytes::fillRandom(m_disk.device(), kDeviceBytes, 5));
    const QByteArray before = DiskBytes::sha256(m_disk.device());
    g_injector.answers = answers;
    const Outcome o = runInProcess({m_disk.device().toUtf8()}, Fault::None, -1);
    g_injector.answers.clear();
    QCOMPARE(o.status, status);
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(o.err, expected.replace("DEV", m_disk.device().toUtf8()));
    if (status != 0) {
        QCOMPARE(g_injector.writes, qint64(0));
        QCOMPARE(DiskBytes::sha256(m_disk.device()), before);
        return;
    }
    // hidden sectors 0, whatever the device said
    VolumeCheck::all(m_disk.device(), ExpectedVolume::compute(kDeviceBytes, 512, false));
}

QTEST_GUILESS_MAIN(TestFreshNtfsFaults)
#include "tst_fmt_faults.moc"
