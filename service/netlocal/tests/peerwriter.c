/* A real process at the other end of the service's socket, for the peer-check tests:
 *   peerwriter send SOCKET PAYLOAD             connects, waits for a byte on stdin, writes one
 *                                              frame carrying PAYLOAD and exits at once
 *   peerwriter forkexec SOCKET PAYLOAD PROGRAM connects, forks a child that keeps the socket,
 *                                              and execs PROGRAM hold FD; once the exec is done
 *                                              the child writes the frame, prints "written" and
 *                                              waits for the socket to close
 *   peerwriter hold FD                         waits until descriptor FD is closed by the peer */
/* pipe2() is a GNU extension. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static int connectTo(const char *path)
{
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, (struct sockaddr *)&address, sizeof address) != 0)
        exit(1);
    return fd;
}

static void put32(unsigned char *out, unsigned value)
{
    out[0] = (unsigned char)(value >> 24);
    out[1] = (unsigned char)(value >> 16);
    out[2] = (unsigned char)(value >> 8);
    out[3] = (unsigned char)value;
}

static void writeFrame(int fd, const char *payload)
{
    unsigned char frame[512];
    size_t size = strlen(payload);
    if (size > sizeof frame - 12)
        exit(1);
    put32(frame, (unsigned)size + 8);
    memcpy(frame + 4, "\x88\x55\x88\xff", 4);
    put32(frame + 8, (unsigned)size);
    memcpy(frame + 12, payload, size);
    if (write(fd, frame, size + 12) != (ssize_t)(size + 12))
        exit(1);
}

static void drain(int fd)
{
    char byte;
    while (read(fd, &byte, 1) > 0) {
    }
}

int main(int argc, char **argv)
{
    if (argc == 4 && strcmp(argv[1], "send") == 0) {
        int fd = connectTo(argv[2]);
        char go;
        if (read(0, &go, 1) != 1)
            return 1;
        writeFrame(fd, argv[3]);
        return 0;
    }
    if (argc == 5 && strcmp(argv[1], "forkexec") == 0) {
        int fd = connectTo(argv[2]);
        int execDone[2];
        if (pipe2(execDone, O_CLOEXEC) != 0)
            return 1;
        pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            close(execDone[1]);
            drain(execDone[0]); /* end of file: the parent's exec closed the other end */
            writeFrame(fd, argv[3]);
            printf("written\n");
            fflush(stdout);
            drain(fd);
            return 0;
        }
        close(execDone[0]);
        char fdText[16];
        snprintf(fdText, sizeof fdText, "%d", fd);
        execl(argv[4], argv[4], "hold", fdText, (char *)NULL);
        return 1;
    }
    if (argc == 3 && strcmp(argv[1], "hold") == 0) {
        drain(atoi(argv[2]));
        return 0;
    }
    return 2;
}
