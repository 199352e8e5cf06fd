#pragma once

#include <QtGlobal>

class QString;

// The asking side of the spawner, in the program that holds the product's group.
namespace Platform {

class SpawnRequest;

class SpawnClient
{
public:
    // The channel Spawner::start gave; set once, before any thread.
    static void setChannel(int channel);
    static bool active();

    // In the child QProcess forked, with its standard channels and folder set up: has the spawner
    // start the program with them, passes the signals a parent sends to end or steer a child on to
    // the program and ends as the program ends (same exit code, same signal). It returns only when
    // the program could not start; this process's own exec then fails with the same errno, so
    // QProcess reports the failure as it would have. Async-signal-safe.
    static void runInChild(const SpawnRequest &request);

    // Has the spawner start the program on its own, with this process's standard channels, in
    // `workingDirectory` (this process's when empty). False with errno set when it did not start.
    static bool startDetached(const SpawnRequest &request, const QString &workingDirectory, qint64 *pid);
};

} // namespace Platform
