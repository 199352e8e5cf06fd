/* A listener at the service's socket path that is not the service, for the client socket's
 * peer-check tests (run as another user through setpriv):
 *   fakelistener SOCKET HEXBYTES   binds and listens at SOCKET (replacing what is there), prints
 *                                  "listening", writes HEXBYTES to every client it accepts and
 *                                  keeps the connections until its standard input closes */
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    /* A client that hangs up at once must not end the listener. */
    signal(SIGPIPE, SIG_IGN);
    size_t size = strlen(argv[2]) / 2;
    unsigned char bytes[size + 1];
    for (size_t i = 0; i < size; ++i) {
        unsigned value;
        if (sscanf(argv[2] + 2 * i, "%2x", &value) != 1)
            return 2;
        bytes[i] = (unsigned char)value;
    }

    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    unlink(argv[1]);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 || bind(listener, (struct sockaddr *)&address, sizeof address) != 0
        || listen(listener, 8) != 0)
        return 1;
    printf("listening\n");
    fflush(stdout);

    int clients[64];
    int count = 0;
    for (;;) {
        struct pollfd fds[2] = {{listener, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            return 1;
        if (fds[1].revents) {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0)
                break;
        }
        if (fds[0].revents & POLLIN) {
            int client = accept(listener, NULL, NULL);
            if (client >= 0 && count < 64) {
                if (write(client, bytes, size) < 0)
                    perror("write");
                clients[count++] = client;
            }
        }
    }
    for (int i = 0; i < count; ++i)
        close(clients[i]);
    unlink(argv[1]);
    return 0;
}
