#pragma once

#include <cstdint>

// What the spawner answers a request: the program started (its pid) or could not (the errno of
// the failed start), and later, for a program that is not detached, how it ended (its wait status).
namespace Platform {

struct SpawnReply
{
    enum Kind : int32_t { Started, Failed, Ended };

    int32_t kind = Failed;
    int32_t value = 0;

    // Async-signal-safe, as both are used in forked children.
    bool send(int socket) const;
    bool receive(int socket);
};

} // namespace Platform
