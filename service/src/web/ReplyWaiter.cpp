// A bounded nested-event-loop wait for one web reply.
#include "ReplyWaiter.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace ReplyWaiter {

void wait(QNetworkReply *reply, int timeoutMs, const std::function<void()> &onFinished,
          const std::function<void()> &onTimeout)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The loop is the context object, so the connection ends with it and the lambda cannot run on
    // dead locals.
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        timer.stop();
        onFinished();
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        onTimeout();
        loop.quit();
        reply->abort();
    });
    // A reply that is already finished emits no further signal; waiting for it would last until
    // the timeout.
    if (reply->isFinished()) {
        onFinished();
    } else {
        timer.start(timeoutMs);
        loop.exec();
    }
    reply->deleteLater();
}

} // namespace ReplyWaiter
