/* The peer whose identity the test checks:
 *   peerprobe SOCKET [--jit | --load-on-request]
 *                               connects to the local socket and stays connected until the
 *                               other side closes; with --jit it first writes code into
 *                               anonymous memory and into an empty memfd mapped privately
 *                               and makes them executable, as the QML engine's JIT does; with
 *                               --load-on-request it loads each library whose path the other
 *                               side sends (one line) and answers one byte once loaded
 *   peerprobe --memfd-preload LIBRARY PROGRAM SOCKET
 *                               copies LIBRARY into a memfd and runs PROGRAM SOCKET with the
 *                               loader preloading it from there */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static int memfdPreload(const char *library, const char *program, const char *socketPath)
{
    int in = open(library, O_RDONLY);
    struct stat info;
    if (in < 0 || fstat(in, &info) != 0)
        return 1;
    int memory = memfd_create("preload", 0); /* kept open across the exec */
    if (memory < 0 || sendfile(memory, in, NULL, (size_t)info.st_size) != info.st_size)
        return 1;
    char preload[64];
    snprintf(preload, sizeof preload, "/proc/self/fd/%d", memory);
    setenv("LD_PRELOAD", preload, 1);
    execl(program, program, socketPath, (char *)NULL);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc == 5 && strcmp(argv[1], "--memfd-preload") == 0)
        return memfdPreload(argv[2], argv[3], argv[4]);
    const int jit = argc == 3 && strcmp(argv[2], "--jit") == 0;
    const int loader = argc == 3 && strcmp(argv[2], "--load-on-request") == 0;
    if (argc != 2 && !jit && !loader)
        return 2;
    if (jit) {
        /* Anonymous memory, and an empty memfd mapped privately as the QML engine's JIT does. */
        static const unsigned char ret[] = {0xc3};
        const int memory = memfd_create("JITCode:QtQml", MFD_CLOEXEC);
        if (memory < 0 || ftruncate(memory, 4096) != 0)
            return 1;
        unsigned char *anonymous = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        unsigned char *jit = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE, memory, 0);
        close(memory);
        if (anonymous == MAP_FAILED || jit == MAP_FAILED)
            return 1;
        memcpy(anonymous, ret, sizeof ret);
        memcpy(jit, ret, sizeof ret);
        if (mprotect(anonymous, 4096, PROT_READ | PROT_EXEC) != 0
            || mprotect(jit, 4096, PROT_READ | PROT_EXEC) != 0)
            return 1;
        ((void (*)(void))anonymous)();
        ((void (*)(void))jit)();
    }
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, (struct sockaddr *)&address, sizeof address) != 0)
        return 1;
    char line[4096];
    size_t have = 0;
    ssize_t got;
    while ((got = read(fd, line + have, sizeof line - 1 - have)) > 0) {
        have += (size_t)got;
        char *end = memchr(line, '\n', have);
        if (!loader || !end)
            continue;
        *end = 0;
        const char loaded = dlopen(line, RTLD_NOW) ? '1' : '0';
        have = 0;
        if (write(fd, &loaded, 1) != 1)
            return 1;
    }
    return 0;
}
