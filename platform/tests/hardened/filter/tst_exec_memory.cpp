// Executable memory in a program holding another group: once the exec guard is entered, no thread
// can make memory executable but by mapping a file privately, as the loader maps a library; the
// calls fail and the program goes on. The same calls from a program that did not enter the guard
// succeed, so a guard without its memory rule would be seen here.
#include "platform/hardened/ExecGuard.h"
#include "platform/hardened/HardenedRuntime.h"

#include <QLibraryInfo>
#include <QPluginLoader>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr gid_t kHeldGroup = 4242;
const size_t kPage = size_t(::sysconf(_SC_PAGESIZE));

// A system library the loader has mapped already, mapped again by hand.
const char kSystemLibrary[] = "/lib/x86_64-linux-gnu/libc.so.6";

// Each returns 0 when the memory became executable, else the call's error.
int mapResult(void *address)
{
    if (address == MAP_FAILED)
        return errno;
    ::munmap(address, kPage);
    return 0;
}

int anonymousExecutable()
{
    return mapResult(::mmap(nullptr, kPage, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

// The JIT's way round a rule on anonymous memory: one memory file mapped writable and executable.
int sharedFileExecutable()
{
    const int fd = int(::syscall(SYS_memfd_create, "bm-code", 0));
    if (fd < 0 || ::ftruncate(fd, off_t(kPage)) != 0)
        return -1;
    const int result = mapResult(::mmap(nullptr, kPage, PROT_READ | PROT_EXEC, MAP_SHARED, fd, 0));
    ::close(fd);
    return result;
}

int privateLibraryMapping()
{
    const int fd = ::open(kSystemLibrary, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = mapResult(::mmap(nullptr, kPage, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0));
    ::close(fd);
    return result;
}

// Writable anonymous memory given execute permission afterwards, as a JIT finishes its code.
int protectResult(const std::function<int(void *)> &protect)
{
    void *page = ::mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return -1;
    const int result = protect(page) == 0 ? 0 : errno;
    ::munmap(page, kPage);
    return result;
}

int protectExecutable()
{
    return protectResult([](void *page) { return ::mprotect(page, kPage, PROT_READ | PROT_EXEC); });
}

int keyProtectExecutable()
{
    // Key -1 leaves the pages' key as it is, on machines without protection keys too.
    return protectResult([](void *page) {
        return int(::syscall(SYS_pkey_mprotect, page, kPage, PROT_READ | PROT_EXEC, -1));
    });
}

int sharedMemoryExecutable()
{
    const int id = ::shmget(IPC_PRIVATE, kPage, IPC_CREAT | 0600);
    if (id < 0)
        return -1;
    void *address = ::shmat(id, nullptr, SHM_EXEC);
    const int result = address == reinterpret_cast<void *>(-1) ? errno : 0;
    if (result == 0)
        ::shmdt(address);
    ::shmctl(id, IPC_RMID, nullptr);
    return result;
}

// Runs `probe` on a second thread of a child process, after entering the exec guard when
// `guarded`. What the probe returned, or -1 when the child did not end by itself with it.
int inChild(bool guarded, const std::function<int()> &probe)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (guarded)
            Platform::ExecGuard::enter();
        int result = -1;
        std::thread([&] { result = probe(); }).join();
        ::write(pipe[1], &result, sizeof result);
        ::_exit(0);
    }
    ::close(pipe[1]);
    int result = -1;
    const bool read = ::read(pipe[0], &result, sizeof result) == sizeof result;
    ::close(pipe[0]);
    int status = 0;
    const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return read && ended ? result : -1;
}

} // namespace

Q_DECLARE_METATYPE(std::function<int()>)

class ExecMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::getegid() != kHeldGroup || !Platform::holdsGrantedGroup())
            QSKIP("needs an effective group other than the real one (ctest runs it under setpriv)");
    }

    void executableMemory_data()
    {
        QTest::addColumn<std::function<int()>>("probe");
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<int>("result");
        const QList<QPair<const char *, std::function<int()>>> denied{
            {"anonymous mmap", anonymousExecutable},
            {"shared file mmap", sharedFileExecutable},
            {"mprotect", protectExecutable},
            {"pkey_mprotect", keyProtectExecutable},
            {"shmat", sharedMemoryExecutable},
        };
        for (const auto &probe : denied) {
            QTest::addRow("%s, guarded", probe.first) << probe.second << true << EPERM;
            QTest::addRow("%s, no guard", probe.first) << probe.second << false << 0;
        }
        QTest::newRow("library file mapped privately, guarded") << std::function<int()>(privateLibraryMapping) << true << 0;
    }

    void executableMemory()
    {
        QFETCH(std::function<int()>, probe);
        QFETCH(bool, guarded);
        QFETCH(int, result);
        QCOMPARE(inChild(guarded, probe), result);
    }

    // A plug-in loaded once the guard is entered: the loader maps it and the libraries it needs
    // from their files, and its code runs.
    void aPluginLoadsAfterTheGuard()
    {
        const int loaded = inChild(true, [] {
            QPluginLoader plugin(QLibraryInfo::location(QLibraryInfo::PluginsPath)
                                 + QStringLiteral("/imageformats/libqsvg.so"));
            QObject *instance = plugin.instance();
            return instance && qstrcmp(instance->metaObject()->className(), "QSvgPlugin") == 0 ? 0 : 1;
        });
        QCOMPARE(loaded, 0);
    }
};

QTEST_GUILESS_MAIN(ExecMemoryTest)
#include "tst_exec_memory.moc"
