#pragma once

#include "TesNetworkTask.h"

class QNetworkRequest;

// An ordinary request on a pool thread: the cache modes, then up to `retry` attempts. A failed
// attempt is repeated, after a pause, only when no HTTP answer or a server error (5xx) came and
// the method is idempotent; any 2xx answer is a success.
class TesRequestTask : public TesNetworkTask
{
public:
    using TesNetworkTask::TesNetworkTask;
    void run() override;

    // Pause before attempt number `attempt` + 1.
    static int retryPauseMs(int attempt) { return 250 * (attempt + 1); }

private:
    // Sends one attempt; null with `failedFile` set when an upload file cannot be read.
    QNetworkReply *send(QNetworkAccessManager &manager, QNetworkRequest &request, bool first, QString *failedFile);
    static QString resultText(QNetworkReply *reply, int method);
};
