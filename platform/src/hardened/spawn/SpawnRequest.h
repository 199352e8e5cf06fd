#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <vector>

// What a program asks its spawner to start: the program, its arguments and environment, whether it
// runs detached, and (as descriptors sent with it) its standard input, output and error and its
// working directory. Made in the asking process before any fork, sent from wherever (also a forked
// child, so sending is async-signal-safe) and read back by the spawner.
namespace Platform {

class SpawnRequest
{
public:
    // The descriptors a request carries, in this order.
    enum Descriptor { Input, Output, Error, WorkingDirectory, DescriptorCount };

    // The program as QProcess finds it: a name without a slash is looked up in PATH.
    SpawnRequest(const QString &program, const QStringList &arguments, const QStringList &environment,
                 bool detached);

    // Writes the request with the descriptors on a stream socket; async-signal-safe.
    bool send(int socket, const int (&descriptors)[DescriptorCount]) const;

    // Reads a request; its descriptors (close-on-exec) go to `descriptors`. False on a short or
    // malformed request, with no descriptor left open.
    static bool receive(int socket, SpawnRequest *request, int (&descriptors)[DescriptorCount]);

    // An empty request, for receive.
    SpawnRequest() = default;

    bool detached() const { return m_header.detached != 0; }
    // Pointers into the request, for execve: valid while it lives.
    const char *program() const { return m_strings.constData(); }
    std::vector<char *> argv();
    std::vector<char *> envp();

private:
    struct Header
    {
        uint32_t detached;
        uint32_t argumentCount; // argv[0] included
        uint32_t environmentCount;
        uint32_t size;          // of the strings after the header
    };

    // Pointers to `count` strings starting at the string `first` (0 is the program).
    std::vector<char *> strings(uint32_t first, uint32_t count);

    Header m_header = {};
    // The program, argv and the environment, each ending in a zero byte.
    QByteArray m_strings;
};

} // namespace Platform
