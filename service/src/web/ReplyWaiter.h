#pragma once

#include <functional>

class QNetworkReply;

// Waits for a web reply in a nested event loop on the main thread, so the service goes on
// serving clients, disk events and timers meanwhile. `onFinished` runs when the reply finishes;
// at the time limit `onTimeout` runs first, then the reply is aborted (which finishes it).
// Each wait keeps its own loop and timer, so waits nested inside one another do not disturb
// each other.
namespace ReplyWaiter {

void wait(QNetworkReply *reply, int timeoutMs, const std::function<void()> &onFinished,
          const std::function<void()> &onTimeout);

} // namespace ReplyWaiter
