/* A real process at the other end of the service's socket:
 *   peerwriter send SOCKET PAYLOAD   connects, waits for a byte on stdin, writes one frame
 *                                    carrying PAYLOAD and exits at once */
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
    return 2;
}
