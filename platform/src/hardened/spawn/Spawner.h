#pragma once

// The spawner: a process forked from a program that holds the product's group, which gives the
// group up for good at once and from then on starts the program's children (SpawnRequest) with
// the descriptors, folder and environment the request names. Each request is served by a helper
// of its own, which answers on the request's socket; for a program that is not detached it waits
// for the end and reports it, and kills the program when the asking side goes away first.
namespace Platform {

class Spawner
{
public:
    // Forks the spawner and waits until it has given the group up. Here: this process's end of
    // its channel (close-on-exec, numbered above the standard three), or -1 when it could not be
    // started. The spawner exits when every copy of that end is closed.
    static int start();

private:
    [[noreturn]] static void serve(int channel);
    [[noreturn]] static void handle(int replySocket);
};

} // namespace Platform
