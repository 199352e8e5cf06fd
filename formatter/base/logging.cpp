// The formatter's log layer: a level mask and one handler, with a handler that prints and also
// sends every message to the system log.
#include "base/logging.h"


#include <cerrno>
#include <cstdio>
#include <cstring>
#include <syslog.h>

namespace marrowfen {

namespace {

// Levels that ntfs_log_handler_outerr sends to stdout when it gets no stream; a level that shares
// no bit with this mask goes to stderr.
constexpr u32 kStreamOutLevels = NTFS_LOG_LEVEL_QUIET | NTFS_LOG_LEVEL_INFO
    | NTFS_LOG_LEVEL_VERBOSE | NTFS_LOG_LEVEL_PROGRESS;
constexpr size_t kSyslogBufferSize = 512;
// Room left in the syslog buffer for ": " and the errno text of a perror message.
constexpr size_t kSyslogPerrorLimit = 508;

u32 g_log_levels = kInitialLogLevels;
// Never null: the setter swaps a null for the null handler, so ntfs_log_redirect calls it without
// a check.
ntfs_log_handler *g_log_handler = ntfs_log_handler_null;

// Keeps errno as it was on entry for the whole scope: log calls never change it.
class ErrnoKeeper
{
public:
    ErrnoKeeper() : m_saved(errno) {}
    ~ErrnoKeeper() { errno = m_saved; }
    int saved() const { return m_saved; }
    // Replaces the kept value with the current errno, which the destructor then leaves in place.
    void update() { m_saved = errno; }

private:
    int m_saved;
};

} // namespace

// Adds to the bits already set and returns the mask from before the change.
u32 ntfs_log_set_levels(u32 levels)
{
    const u32 old = g_log_levels;
    g_log_levels |= levels;
    return old;
}

u32 ntfs_log_clear_levels(u32 levels)
{
    const u32 old = g_log_levels;
    g_log_levels &= ~levels;
    return old;
}

u32 ntfs_log_get_levels()
{
    return g_log_levels;
}

void ntfs_log_reset()
{
    g_log_levels = kInitialLogLevels;
    g_log_handler = ntfs_log_handler_null;
}

void ntfs_log_set_handler(ntfs_log_handler *handler)
{
    if (!handler) {
        g_log_handler = ntfs_log_handler_null;
        return;
    }
    g_log_handler = handler;
    // openlog may keep the pointer rather than a copy, so the identity has to outlive the later
    // syslog calls; a string literal does.
    if (handler == ntfs_log_handler_syslog || handler == ntfs_log_handler_outerr_syslog)
        openlog("MarrowfenFormatter", LOG_PID, LOG_USER);
}

// One bit shared by level and mask lets a message through. The handler's result is passed back,
// and a message that was filtered out gives 0.
int ntfs_log_redirect(const char *function, const char *file, int line, u32 level, void *data,
                      const char *format, ...)
{
    ErrnoKeeper keep;
    // The filter comes before the format test, so a null format at a masked level returns 0 and
    // prints nothing.
    if (!(level & g_log_levels))
        return 0;
    if (!format) {
        std::fputs("ntfs_log_redirect: NULL format pointer\n", stderr);
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int ret = g_log_handler(function, file, line, level, data, format, args);
    va_end(args);
    return ret;
}

// Returns TRUE when the whole option matched and has taken effect. The option must not be null,
// since strcmp reads it.
BOOL ntfs_log_parse_option(const char *option)
{
    if (std::strcmp(option, "--log-debug") == 0) {
        ntfs_log_set_levels(NTFS_LOG_LEVEL_DEBUG);
        return TRUE;
    }
    if (std::strcmp(option, "--log-verbose") == 0) {
        ntfs_log_set_levels(NTFS_LOG_LEVEL_VERBOSE);
        return TRUE;
    }
    if (std::strcmp(option, "--log-quiet") == 0) {
        ntfs_log_clear_levels(NTFS_LOG_LEVEL_QUIET);
        return TRUE;
    }
    if (std::strcmp(option, "--log-trace") == 0) {
        ntfs_log_set_levels(NTFS_LOG_LEVEL_TRACE);
        return TRUE;
    }
    return FALSE;
}

int ntfs_log_handler_null(const char *, const char *, int, u32, void *, const char *, va_list)
{
    return 0;
}

int ntfs_log_handler_fprintf(const char *function, const char *, int, u32 level, void *data,
                             const char *format, va_list args)
{
    ErrnoKeeper keep;
    auto *stream = static_cast<FILE *>(data);
    // A null stream means no output here; ntfs_log_handler_outerr picks a stream before it calls
    // this handler.
    if (!stream)
        return 0;
    if (!format) {
        const int ret = std::fprintf(stream, "ntfs_log_handler_fprintf: NULL format pointer\n");
        std::fflush(stream);
        return ret;
    }
    int ret = 0;
    if (level & (NTFS_LOG_LEVEL_TRACE | NTFS_LOG_LEVEL_ENTER))
        ret += std::fprintf(stream, "%s(): ", function);
    ret += std::vfprintf(stream, format, args);
    // The error text uses the errno saved on entry, since the prints above may have changed it.
    // This branch also ends the line.
    if (level & NTFS_LOG_LEVEL_PERROR)
        ret += std::fprintf(stream, ": %s\n", std::strerror(keep.saved()));
    std::fflush(stream);
    return ret;
}

int ntfs_log_handler_outerr(const char *function, const char *file, int line, u32 level,
                            void *data, const char *format, va_list args)
{
    if (!data)
        data = (level & kStreamOutLevels) ? stdout : stderr;
    return ntfs_log_handler_fprintf(function, file, line, level, data, format, args);
}

int ntfs_log_handler_syslog(const char *, const char *, int, u32 level, void *,
                            const char *format, va_list args)
{
    ErrnoKeeper keep;
    // A perror message about a full disk is dropped and reported as 1.
    if (level == NTFS_LOG_LEVEL_PERROR && keep.saved() == ENOSPC)
        return 1;
    if (!format) {
        syslog(LOG_NOTICE, "ntfs_log_handler_syslog: NULL format pointer");
        return 0;
    }
    char logbuf[kSyslogBufferSize];
    va_list copy;
    // vsnprintf uses up args, so the vsyslog fallback needs a copy taken beforehand.
    va_copy(copy, args);
    const int ret = std::vsnprintf(logbuf, sizeof logbuf, format, args);
    if (ret < 0) {
        vsyslog(LOG_NOTICE, format, copy);
        va_end(copy);
        return ret;
    }
    va_end(copy);
    // vsnprintf returns the untruncated length, while the buffer holds at most 511 characters, so
    // the length is measured in the buffer.
    size_t len = std::strlen(logbuf);
    if (level == NTFS_LOG_LEVEL_PERROR && len <= kSyslogPerrorLimit) {
        std::snprintf(logbuf + len, sizeof logbuf - len, ": %s", std::strerror(keep.saved()));
        len = std::strlen(logbuf);
    }
    // Passed as an argument, so that a percent sign in the finished text is not read as a format.
    syslog(LOG_NOTICE, "%s", logbuf);
    return static_cast<int>(len);
}

int ntfs_log_handler_outerr_syslog(const char *function, const char *file, int line, u32 level,
                                   void *data, const char *format, va_list args)
{
    ErrnoKeeper keep;
    if (!format) {
        syslog(LOG_NOTICE, "ntfs_log_handler_outerr_syslog: NULL format pointer");
        return 0;
    }
    va_list copy;
    va_copy(copy, args);
    const int printed = ntfs_log_handler_outerr(function, file, line, level, data, format, args);
    // When printing fails, the system log gets nothing and the negative result goes back to the
    // caller.
    if (printed < 0) {
        va_end(copy);
        keep.update();
        return printed;
    }
    // The print handler has restored errno, so a perror message carries the same error text in
    // both places.
    const int ret = ntfs_log_handler_syslog(function, file, line, level, data, format, copy);
    va_end(copy);
    return ret;
}

} // namespace marrowfen
