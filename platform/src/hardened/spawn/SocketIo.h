#pragma once

#include <cstddef>

// Whole reads and writes on the spawner's sockets, and descriptors sent along. Async-signal-safe:
// the asking side runs in forked children of a threaded program. Writes never raise SIGPIPE.
namespace Platform {

class SocketIo
{
public:
    static bool writeAll(int socket, const void *data, size_t size);
    // False at end of file or on an error before `size` bytes came.
    static bool readAll(int socket, void *data, size_t size);

    // `size` bytes with `count` descriptors attached.
    static bool sendWithDescriptors(int socket, const void *data, size_t size, const int *descriptors,
                                    size_t count);
    enum class Received { Complete, Ended, Broken };
    // `size` bytes and exactly `count` descriptors (received close-on-exec). Anything else (the
    // other end gone or failing before the first byte: Ended; a short or malformed message: Broken) closes every
    // descriptor that came and sets all of `descriptors` to -1.
    static Received receiveWithDescriptors(int socket, void *data, size_t size, int *descriptors,
                                           size_t count);
};

} // namespace Platform
