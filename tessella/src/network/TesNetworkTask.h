#pragma once

#include "TesRequestData.h"

#include <QRunnable>
#include <QString>

#include <memory>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;
class TesRequestControl;
class TesRequestRelay;

// What the request task and the download task share: the request, the way results reach the
// callable, and waiting for a reply in the task's own event loop where an abort can reach it.
class TesNetworkTask : public QRunnable
{
public:
    TesNetworkTask(const TesRequestData &data, TesRequestRelay *relay);
    ~TesNetworkTask() override;

protected:
    void postStart();
    void postCache(const QString &text);
    void postSuccess(const QString &text);
    void postError(int status, const QString &errorString, const QString &result);
    void postDownloadProgress(qint64 received, qint64 total);
    void postUploadProgress(qint64 sent, qint64 total);
    // The last call of a task: `finish` and the release of the request object.
    void finish();
    bool aborted() const;
    bool callableAlive() const;

    // The task's network access manager (with the request's transfer timeout) and event loop,
    // made on the task's thread; from then on an abort from another thread reaches them.
    QNetworkAccessManager &openNetwork();
    // Runs the task's event loop until the reply has finished (or was aborted).
    void waitFor(QNetworkReply *reply);
    // Runs the task's event loop for `ms`, or less when the request is aborted.
    void pause(int ms);

    static int statusOf(QNetworkReply *reply);
    static bool isSuccess(QNetworkReply *reply);

    const TesRequestData m_data;

private:
    TesRequestRelay *const m_relay;
    const std::shared_ptr<TesRequestControl> m_control;
    // Declared so that the manager goes before the loop.
    std::unique_ptr<QEventLoop> m_loop;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply *m_current = nullptr;
};
