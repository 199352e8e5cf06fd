/* A library a local user preloads into the installed client (LD_PRELOAD): before the client's
 * main it connects to the service and sends what BM_INJECT names, then ends the process.
 *   BM_INJECT=save   a preferences save (install strategy 7), then a preferences load
 *   BM_INJECT=load   a preferences load
 * It prints "injected: served installStrategy=N" for the service's answer to the load, or
 * "injected: refused" when the service closes the connection first. */
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

enum { kPreferenceType = 2013, kPreferenceSize = 27, kInstallStrategyAt = 15 };

static void put32be(unsigned char *out, unsigned value)
{
    out[0] = (unsigned char)(value >> 24);
    out[1] = (unsigned char)(value >> 16);
    out[2] = (unsigned char)(value >> 8);
    out[3] = (unsigned char)value;
}

static int sendPreferences(int fd, int load, int installStrategy)
{
    unsigned char frame[12 + kPreferenceSize];
    memset(frame, 0, sizeof frame);
    put32be(frame, kPreferenceSize + 8);
    memcpy(frame + 4, "\x88\x55\x88\xff", 4);
    put32be(frame + 8, kPreferenceSize);
    unsigned char *record = frame + 12;
    record[0] = kPreferenceType & 0xff;
    record[1] = kPreferenceType >> 8;
    record[8] = (unsigned char)load;
    record[kInstallStrategyAt] = (unsigned char)installStrategy;
    /* The service may have closed the connection already: no SIGPIPE. */
    return send(fd, frame, sizeof frame, MSG_NOSIGNAL) == (ssize_t)sizeof frame ? 0 : -1;
}

/* The install strategy of the first preferences record the service sends, or -1 when the
 * connection ends before one. */
static int awaitPreferences(int fd)
{
    unsigned char buffer[65536];
    size_t have = 0;
    for (;;) {
        struct pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, 20000) != 1)
            return -1;
        const ssize_t got = read(fd, buffer + have, sizeof buffer - have);
        if (got <= 0)
            return -1;
        have += (size_t)got;
        for (size_t at = 0; at + 8 <= have; ++at) {
            if (memcmp(buffer + at, "\x88\x55\x88\xff", 4) != 0)
                continue;
            const unsigned size = (unsigned)buffer[at + 4] << 24 | (unsigned)buffer[at + 5] << 16
                                  | (unsigned)buffer[at + 6] << 8 | buffer[at + 7];
            if (at + 8 + size > have)
                break;
            const unsigned char *record = buffer + at + 8;
            if (size == kPreferenceSize && (record[0] | record[1] << 8) == kPreferenceType)
                return record[kInstallStrategyAt];
        }
        if (have == sizeof buffer)
            return -1;
    }
}

__attribute__((constructor)) static void inject(void)
{
    const char *what = getenv("BM_INJECT");
    const char *sysroot = getenv("BRINDLEMOOR_SYSROOT");
    if (!what || !sysroot)
        return;
    /* Programs that start the client (setpriv) load it too: act in the client alone. */
    char client[PATH_MAX], running[PATH_MAX];
    snprintf(client, sizeof client, "%s/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS",
             sysroot);
    const ssize_t length = readlink("/proc/self/exe", running, sizeof running - 1);
    if (length <= 0)
        return;
    running[length] = 0;
    if (strcmp(running, client) != 0)
        return;
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s/tmp/zavntfs-loacl-socket", sysroot);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    int strategy = -1;
    if (fd >= 0 && connect(fd, (struct sockaddr *)&address, sizeof address) == 0
        && (strcmp(what, "save") != 0 || sendPreferences(fd, 0, 7) == 0)
        && sendPreferences(fd, 1, 0) == 0)
        strategy = awaitPreferences(fd);
    if (strategy < 0)
        printf("injected: refused\n");
    else
        printf("injected: served installStrategy=%d\n", strategy);
    fflush(stdout);
    _exit(0);
}
