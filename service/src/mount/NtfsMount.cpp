/*
 * Mounts an NTFS volume from a command line in the style of a mount tool. ntfs_cfg() parses
 * options, resolves the target directory, settles the owner ids and fills the argument block for
 * the driver; if ntfs is not registered it has do_exec() run kextload, and then calls mac_mount().
 * Failures come back as -1 with the reason in errno, so errno is saved before any call that could
 * change it.
 */
#include "NtfsMount.h"

#include "platform/Getopt.h"
#include "platform/Platform.h"

#include <mac/mount.h>

#include <QByteArray>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const char kKextload[] = "/sbin/kextload";
const char kNtfsKext[] = "/usr/local/BrindlemoorNTFS/ntfs.kext";

// The words "-o" accepts; the entry of zeros ends the table.
const struct mntopt kMountOptions[] = {
    MOPT_STDOPTS, MOPT_FSTAB_COMPAT, MOPT_ASYNC, MOPT_SYNC, MOPT_FORCE, MOPT_UPDATE, MOPT_RELOAD,
    {nullptr, 0, 0, 0},
};

// Sets errno as the last step before returning, so logging done earlier cannot disturb what the
// caller reads.
int failWith(int error)
{
    errno = error;
    return -1;
}

bool ntfsRegistered()
{
    struct vfsconf configuration {};
    return getvfsbyname("ntfs", &configuration) == 0;
}

// A "-u"/"-g" value that is not a known name: its number when it is all ASCII digits. Numbers
// beyond 32 bits read as (uint32_t)-1, which the caller refuses like -1 itself.
bool numericId(const char *text, uint32_t *id)
{
    if (!*text)
        return false;
    // Checked by hand because strtoull() would also take leading blanks, a sign or trailing text.
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    // strtoull() sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    const unsigned long long value = std::strtoull(text, nullptr, 10);
    *id = (errno == ERANGE || value > UINT32_MAX) ? uint32_t(-1) : uint32_t(value);
    return true;
}

// A "-u"/"-g" value: the id of the user or group it names (`named`, when the name is known), else
// its number. False when it is neither (said on standard error) or when the id is -1.
bool ownerId(const char *text, const char *kind, const uint32_t *named, uint32_t *id)
{
    // A known name wins over a number: a user actually called "501" gives that user's id.
    if (named) {
        *id = *named;
    } else if (!numericId(text, id)) {
        std::fprintf(stderr, "unknown %s id: %s", kind, text);
        return false;
    }
    return *id != uint32_t(-1);
}

// How the wait finished: Ended means the status is filled in, TimedOut that the child was killed,
// Lost that waiting itself failed.
enum class ChildEnd { Ended, TimedOut, Lost };

// Waits for the child, killing it at the time limit.
ChildEnd waitForChild(pid_t pid, int *status)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // WNOHANG returns 0 at once while the child is still running, which lets the loop keep an
        // eye on the clock.
        const pid_t done = wait4(pid, status, WNOHANG, nullptr);
        if (done == pid)
            return ChildEnd::Ended;
        if (done != 0 && errno != EINTR)
            return ChildEnd::Lost;
        if (clock.elapsed() >= kKextloadTimeoutMs)
            break;
        // Sleeps 20 ms between polls, so the loop does not keep a processor busy.
        const struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    kill(pid, SIGKILL);
    // The killed child still has to be collected or it would stay behind as a zombie; the wait is
    // repeated when a signal interrupts it.
    while (wait4(pid, status, 0, nullptr) < 0 && errno == EINTR) {
    }
    return ChildEnd::TimedOut;
}

// Runs kextload on the kernel extension and waits for it within its time limit, reporting every
// failure on standard error.
void do_exec()
{
    // Path and arguments are prepared before fork(): in a process with several threads the child
    // must not allocate, as another thread may have held the allocator's lock.
    const QByteArray program = QFile::encodeName(Platform::path(QString::fromLatin1(kKextload)));
    char arg0[] = "/sbin/kextload";
    char arg1[sizeof kNtfsKext];
    // execv() takes pointers to non-const text, hence the writable copy; sizeof includes the
    // closing NUL.
    std::memcpy(arg1, kNtfsKext, sizeof kNtfsKext);
    char *const argv[] = {arg0, arg1, nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        execv(program.constData(), argv);
        // Only what is safe between fork and exec: format on the stack and write.
        char line[512];
        const int n = std::snprintf(line, sizeof line, "Execv %s failed: %s\n", kKextload, std::strerror(errno));
        // snprintf() returns the length the full text would have had, so a cut message is limited
        // to the 511 characters really in the buffer.
        if (n > 0)
            (void)!write(STDERR_FILENO, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
        // exit() would run the parent's exit handlers and flush its copied output buffers a second
        // time; _exit() does neither.
        _exit(127);
    }
    if (pid < 0) {
        std::fprintf(stderr, "Fork failed: %s\n", std::strerror(errno));
        return;
    }
    int status = 0;
    switch (waitForChild(pid, &status)) {
    case ChildEnd::Lost:
        std::fprintf(stderr, "BUG executing %s command.\n", kKextload);
        return;
    case ChildEnd::TimedOut:
        std::fprintf(stderr, "%s command timed out after %d ms.\n", kKextload, kKextloadTimeoutMs);
        return;
    case ChildEnd::Ended:
        break;
    }
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "%s command aborted by signal %d.\n", kKextload, WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s command failed: %s\n", kKextload, std::strerror(WEXITSTATUS(status)));
}

} // namespace

// Returns 0 once mounted. The command line takes options followed by the device and the directory;
// "-o" words are merged into mountFlags, while "-s" and the three booleans travel separately in
// the driver's own flags.
int ntfs_cfg(int argc, char **argv, int mountFlags, bool spotlight, bool saveAccessTime, bool force)
{
    int mntflags = mountFlags;
    uint32_t flags = 0;
    bool haveUid = false;
    bool haveGid = false;
    uint32_t uid = 0;
    uint32_t gid = 0;

    // getopt() keeps its position in global variables, so a second call in the same process would
    // otherwise resume where the last one stopped.
    restartGetopt();
    int ch;
    while ((ch = getopt(argc, argv, GETOPT_IN_ORDER("so:u:g:h?"))) != -1) {
        switch (ch) {
        case 's':
            flags |= NTFS_MNT_OPT_S;
            break;
        case 'o': {
            int altflags = 0;
            const mntoptparse_t parsed = getmntopts(optarg, kMountOptions, &mntflags, &altflags);
            // Unparsable words end the mount rather than dropping to the default flags, which
            // would turn a read-only request into a read-write mount.
            if (!parsed) {
                qInfo() << "Mount options refused:" << optarg;
                return failWith(EINVAL);
            }
            freemntopts(parsed);
            break;
        }
        case 'u': {
            // The lookup result belongs to the C library and may be overwritten by the next
            // lookup, so the id is copied out at once.
            const struct passwd *pw = getpwnam(optarg);
            if (!ownerId(optarg, "user", pw ? &pw->pw_uid : nullptr, &uid))
                return failWith(EINVAL);
            haveUid = true;
            break;
        }
        case 'g': {
            const struct group *gr = getgrnam(optarg);
            if (!ownerId(optarg, "group", gr ? &gr->gr_gid : nullptr, &gid))
                return failWith(EINVAL);
            haveGid = true;
            break;
        }
        // "-h" and "-?" end here as well, together with unknown options.
        default:
            std::fprintf(stderr, "Parameter error!");
            return failWith(EINVAL);
        }
    }
    // Exactly two operands must remain; fewer would make the reads below run past the arguments.
    if (argc - optind != 2) {
        std::fprintf(stderr, "Parameter error!");
        return failWith(EINVAL);
    }
    char *device = argv[optind];
    const char *directory = argv[optind + 1];

    char resolved[PATH_MAX] = {};
    struct stat st {};
    // The path with symbolic links resolved is the one checked here and later mounted on.
    if (!realpath(directory, resolved) || stat(resolved, &st) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: not a path", resolved);
        return failWith(error);
    }
    if (!S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: not a directory", resolved);
        return failWith(ENOTDIR);
    }
    // An id not given on the command line is taken from the mount directory, each one separately:
    // with only "-u" given, the group still comes from the directory.
    if (!haveUid || !haveGid) {
        if (stat(resolved, &st) != 0) {
            const int error = errno;
            qInfo() << "stat:" << resolved << std::strerror(error);
            return failWith(error);
        }
        if (!haveUid)
            uid = st.st_uid;
        if (!haveGid)
            gid = st.st_gid;
    }

    // valloc() returns page-aligned memory; each path from here on has to free it.
    auto *args = static_cast<ntfs_mount_args *>(valloc(sizeof(ntfs_mount_args)));
    if (!args) {
        const int error = errno ? errno : ENOMEM;
        qInfo() << "valloc() failed:" << std::strerror(error);
        return failWith(error);
    }
    std::memset(args, 0, sizeof *args);
    // Only the address of the device text is stored, widened to 64 bits, so argv must stay alive
    // until mac_mount() returns.
    args->device = uint64_t(reinterpret_cast<uintptr_t>(device));
    args->kind = kNtfsMountArgsKind;
    args->flags = flags | (spotlight ? NTFS_MNT_SPOTLIGHT : 0) | (saveAccessTime ? NTFS_MNT_ACCESS_TIME : 0)
        | (force ? NTFS_MNT_FORCE : 0);
    args->uid = uid;
    args->gid = gid;

    if (!ntfsRegistered()) {
        do_exec();
        qInfo() << "do_exec load ntfskext:" << std::strerror(errno);
        // do_exec() returns no result, so asking for the registration again is what decides
        // whether loading worked.
        if (!ntfsRegistered()) {
            const int error = errno;
            free(args);
            return failWith(error);
        }
    }

    const int result = mac_mount("ntfs", resolved, mntflags, args);
    // Saved before free(), which may change errno.
    const int error = errno;
    free(args);
    return result < 0 ? failWith(error) : 0;
}
