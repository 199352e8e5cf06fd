// The per-thread run loop: ends when nothing is scheduled, on CFRunLoopStop from another thread
// (also one that arrives before the run starts) and at its time limit; runs sources on its thread.
#include <CoreFoundation/CoreFoundation.h>

#include "cf/RunLoopSource.h"

#include <QtTest>
#include <atomic>
#include <thread>

namespace {

class CountingSource : public bmcf::RunLoopSource
{
public:
    // The thread is noted before the count, whose atomic increment publishes it to the reader.
    void perform() override
    {
        thread = std::this_thread::get_id();
        ++performed;
    }
    std::atomic<int> performed{0};
    std::thread::id thread;
};

} // namespace

class TestCFRunLoop : public QObject
{
    Q_OBJECT
private slots:
    void runWithNothingScheduledReturnsAtOnce()
    {
        QElapsedTimer t;
        t.start();
        CFRunLoopRun();
        QCOMPARE(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, false), SInt32(kCFRunLoopRunFinished));
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(CFRunLoopGetCurrent() == CFRunLoopGetCurrent());
        QCOMPARE(CFGetTypeID(CFRunLoopGetCurrent()), CFRunLoopGetTypeID());
    }

    void stopFromAnotherThreadEndsTheRun()
    {
        auto source = std::make_shared<CountingSource>();
        std::atomic<CFRunLoopRef> loop{nullptr};
        std::atomic<bool> returned{false};
        std::thread worker([&] {
            CFRunLoopRef rl = CFRunLoopGetCurrent();
            CFRetain(rl);
            bmcf::runLoopAddSource(rl, source);
            loop = rl;
            CFRunLoopRun();
            returned = true;
            bmcf::runLoopRemoveSource(rl, source.get());
        });
        QTRY_VERIFY(loop.load() != nullptr);

        // Work signalled from here runs on the loop's own thread.
        bmcf::runLoopSignal(loop, source.get());
        QTRY_COMPARE(source->performed.load(), 1);
        QVERIFY(source->thread != std::this_thread::get_id());
        QVERIFY(!returned);

        CFRunLoopStop(loop);
        QTRY_VERIFY(returned.load());
        worker.join();
        CFRelease(loop);
    }

    void stopBeforeTheRunEndsTheNextRun()
    {
        auto source = std::make_shared<CountingSource>();
        CFRunLoopRef rl = CFRunLoopGetCurrent();
        bmcf::runLoopAddSource(rl, source);
        CFRunLoopStop(rl);
        QCOMPARE(CFRunLoopRunInMode(kCFRunLoopCommonModes, 30, false), SInt32(kCFRunLoopRunStopped));

        QCOMPARE(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false), SInt32(kCFRunLoopRunTimedOut));
        bmcf::runLoopSignal(rl, source.get());
        QCOMPARE(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 30, true), SInt32(kCFRunLoopRunHandledSource));
        QCOMPARE(source->performed.load(), 1);
        bmcf::runLoopRemoveSource(rl, source.get());
    }
};

QTEST_GUILESS_MAIN(TestCFRunLoop)
#include "tst_cf_runloop.moc"
