// Benchmark of the desktop client: cold start to its first frame on screen, and its resident
// memory after start and after 100 device-record messages from a stand-in service. It prints
// figures; it judges nothing. Needs a display (it runs itself under xvfb-run when there is none).
#include "ClientProcess.h"
#include "FakeService.h"
#include "ResidentMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// An odd count gives a true middle sample: after sorting, index 5 / 2 = 2 has two values on either
// side.
constexpr int kRuns = 5;
constexpr int kRecords = 100;

// Resident memory of a process in MiB.
double residentMiB(qint64 pid)
{
    // A negative result means the reading failed and becomes plain -1 instead of being scaled;
    // 131072 KiB gives 128.0.
    const qint64 kib = residentKiB(pid);
    return kib < 0 ? -1 : kib / 1024.0;
}

// One arg() call fills all three %1 places, so i = 0 yields /dev/disk2s1, VOL2 and SN2, and each
// index describes a different device.
QByteArray deviceRecord(int i)
{
    auto record = zavMakeRecord<ZAV_SOCKET_PLUG_DISK_INFO_NTFS>();
    const QByteArray json = QStringLiteral(
        "{\n    \"action\": \"add\",\n    \"name\": \"/dev/disk%1s1\",\n    \"volumeName\": \"VOL%1\",\n"
        "    \"serialNumber\": \"SN%1\",\n    \"fileSystem\": \"NTFS\",\n    \"totalSize\": \"64.0GB\"\n}")
                                .arg(i + 2).toUtf8();
    // jsonText must have room for the whole text, which stays under 200 bytes even at i = 99.
    std::memcpy(record.jsonText, json.constData(), size_t(json.size()));
    return zavRecordBytes(record);
}

// A figure that stays -1 was not obtained; runOnce() returns whatever it had gathered by then.
struct Figures
{
    qint64 firstFrameMs = -1;
    double startMiB = -1;
    double afterRecordsMiB = -1;
};

// The service listens before the client starts, so the client finds it at once. Locals die in
// reverse order: the client process first, then the service, then the temporary folder.
Figures runOnce(const QString &client)
{
    Figures figures;
    QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
    const QString home = root.path() + QStringLiteral("/home");
    QDir().mkpath(root.path() + QStringLiteral("/tmp"));
    qputenv(Platform::kSysrootVariable, QFile::encodeName(root.path()));
    FakeService service;
    if (!service.listen())
        return figures;

    // Started before the process object is built, so launching the program counts towards the
    // first frame.
    QElapsedTimer clock;
    clock.start();
    ClientProcess process(client, ClientProcess::environment(home, root.path()));
    const qint64 pid = process.process().processId();
    if (process.waitForOutput(QStringLiteral("trace: first frame"), 30000))
        figures.firstFrameMs = clock.elapsed();
    // The client's connect-init shows that it has reached the service; only then is the start
    // figure read and are records sent.
    if (service.waitForType(ZAV_SOCKET_CONNECT_INIT_NTFS, 10000)) {
        figures.startMiB = residentMiB(pid);
        for (int i = 0; i < kRecords; ++i)
            service.sendRecord(deviceRecord(i));
        // qWaitFor keeps the event loop turning while it counts trace lines; a timeout leaves the
        // last figure at -1.
        if (QTest::qWaitFor(
                [&] { return process.output().count(QLatin1String("trace: signalUpdateUSBList")) >= kRecords; },
                30000))
            figures.afterRecordsMiB = residentMiB(pid);
    }
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    // The marker variable stops the program from starting itself again without end if DISPLAY is
    // still empty under xvfb-run.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("BM_BENCH_UNDER_XVFB")) {
        qputenv("BM_BENCH_UNDER_XVFB", "1");
        std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        // Reached only when execvp fails, as success replaces this process.
        std::perror("xvfb-run");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const QString client = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BM_CLIENT_BIN);
    qputenv("QT_QPA_PLATFORM", "xcb");

    std::printf("BrindlemoorNTFS client: %d cold starts, fresh data folder each\n", kRuns);
    std::printf("%-6s %22s %20s %30s\n", "run", "start to first frame", "resident after start",
                "resident after 100 records");
    std::vector<qint64> frames;
    std::vector<double> after;
    for (int run = 1; run <= kRuns; ++run) {
        const Figures f = runOnce(client);
        std::printf("%-6d %19lld ms %17.1f MiB %27.1f MiB\n", run, static_cast<long long>(f.firstFrameMs),
                    f.startMiB, f.afterRecordsMiB);
        std::fflush(stdout);
        frames.push_back(f.firstFrameMs);
        after.push_back(f.afterRecordsMiB);
    }
    // Each column is sorted on its own, so the two medians may come from different runs.
    std::sort(frames.begin(), frames.end());
    std::sort(after.begin(), after.end());
    // The factor turns MiB into MB: 110 MiB is about 115.3 MB.
    std::printf("median: first frame %lld ms (target under 800 ms), resident after 100 records "
                "%.1f MiB = %.1f MB (target under 120 MB)\n",
                static_cast<long long>(frames[kRuns / 2]), after[kRuns / 2],
                after[kRuns / 2] * 1.048576);
    return 0;
}
