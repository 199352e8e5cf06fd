// The spawner's answers to a request.
#include "hardened/spawn/SpawnReply.h"

#include "hardened/spawn/SocketIo.h"

namespace Platform {

bool SpawnReply::send(int socket) const
{
    // Kind first, then value, in the machine's own byte order; receive() reads the same eight
    // bytes.
    const int32_t words[2] = {kind, value};
    return SocketIo::writeAll(socket, words, sizeof words);
}

bool SpawnReply::receive(int socket)
{
    // Read into a local first, so a failed read leaves both fields unchanged.
    int32_t words[2];
    if (!SocketIo::readAll(socket, words, sizeof words))
        return false;
    kind = words[0];
    value = words[1];
    return true;
}

} // namespace Platform
