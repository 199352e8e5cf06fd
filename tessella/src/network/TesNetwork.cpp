// The kit's HTTP client object: request builders, defaults, interceptor, task start.
#include "TesNetwork.h"

#include "TesDownloadTask.h"
#include "TesNetworkParams.h"
#include "TesRequestData.h"
#include "TesRequestRelay.h"
#include "TesRequestTask.h"

#include <QDir>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThreadPool>

TesNetwork::TesNetwork(QObject *parent) : QObject(parent)
{
    // Milliseconds, as QNetworkAccessManager::setTransferTimeout expects: a transfer is given up
    // after five seconds without any bytes moving.
    m_timeout = 5000;
    m_retry = 3;
    // Only the path is set here; TesRequestCache creates the directory when it first looks up a
    // file in it.
    m_cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QDir::separator()
        + QStringLiteral("network");
    m_openLog = false;
    // Script code chains the request calls, so their return type must be known to it.
    qRegisterMetaType<TesNetworkParams *>();
}

// Every builder below ends here. The request becomes a child of this object, so one that is built
// but never started with go() stays in memory with it.
TesNetworkParams *TesNetwork::build(int method, int type, const QString &url)
{
    auto *params = new TesNetworkParams(method, type, url, this);
    // The task releases it; the script engine must not collect it meanwhile.
    QQmlEngine::setObjectOwnership(params, QQmlEngine::CppOwnership);
    return params;
}

// The builders differ only in the method and body type they pass on: postForm(url) gives Post with
// Form, putJson(url) gives Put with JsonObject. The content itself is added afterwards by the
// chained calls.
TesNetworkParams *TesNetwork::get(const QString &url) { return build(TesRequestData::Get, TesRequestData::NoBody, url); }
TesNetworkParams *TesNetwork::head(const QString &url) { return build(TesRequestData::Head, TesRequestData::NoBody, url); }
TesNetworkParams *TesNetwork::postBody(const QString &url) { return build(TesRequestData::Post, TesRequestData::TextBody, url); }
TesNetworkParams *TesNetwork::putBody(const QString &url) { return build(TesRequestData::Put, TesRequestData::TextBody, url); }
TesNetworkParams *TesNetwork::patchBody(const QString &url) { return build(TesRequestData::Patch, TesRequestData::TextBody, url); }
TesNetworkParams *TesNetwork::deleteBody(const QString &url) { return build(TesRequestData::Delete, TesRequestData::TextBody, url); }
TesNetworkParams *TesNetwork::postForm(const QString &url) { return build(TesRequestData::Post, TesRequestData::Form, url); }
TesNetworkParams *TesNetwork::putForm(const QString &url) { return build(TesRequestData::Put, TesRequestData::Form, url); }
TesNetworkParams *TesNetwork::patchForm(const QString &url) { return build(TesRequestData::Patch, TesRequestData::Form, url); }
TesNetworkParams *TesNetwork::deleteForm(const QString &url) { return build(TesRequestData::Delete, TesRequestData::Form, url); }
TesNetworkParams *TesNetwork::postJson(const QString &url) { return build(TesRequestData::Post, TesRequestData::JsonObject, url); }
TesNetworkParams *TesNetwork::putJson(const QString &url) { return build(TesRequestData::Put, TesRequestData::JsonObject, url); }
TesNetworkParams *TesNetwork::patchJson(const QString &url) { return build(TesRequestData::Patch, TesRequestData::JsonObject, url); }
TesNetworkParams *TesNetwork::deleteJson(const QString &url) { return build(TesRequestData::Delete, TesRequestData::JsonObject, url); }
TesNetworkParams *TesNetwork::postJsonArray(const QString &url) { return build(TesRequestData::Post, TesRequestData::JsonArray, url); }
TesNetworkParams *TesNetwork::putJsonArray(const QString &url) { return build(TesRequestData::Put, TesRequestData::JsonArray, url); }
TesNetworkParams *TesNetwork::patchJsonArray(const QString &url) { return build(TesRequestData::Patch, TesRequestData::JsonArray, url); }
TesNetworkParams *TesNetwork::deleteJsonArray(const QString &url) { return build(TesRequestData::Delete, TesRequestData::JsonArray, url); }

// Replaces the previous interceptor. A value that is not a function, such as null, switches
// interception off, because intercept() checks before it calls.
void TesNetwork::setInterceptor(QJSValue interceptor)
{
    m_interceptor = interceptor;
}

// A script function may only run on its engine's thread, so go() calls this directly, before the
// task is handed to the pool.
void TesNetwork::intercept(const QJSValue &request)
{
    if (m_interceptor.isCallable())
        m_interceptor.call({request});
}

void TesNetwork::handle(TesNetworkParams *params, TesNetworkCallable *result, QObject *target)
{
    // The relay must exist before the task, whose constructor takes the shared control from it.
    auto *relay = new TesRequestRelay(result, params, target);
    // The fields are copied here, on the caller's thread and after the interceptor has run, so the
    // task works on its own copy and later changes to the request do not reach it.
    const TesRequestData data = params->data();
    // The two task types are siblings with no common pointer type the conditional could pick,
    // hence the cast of one branch.
    QRunnable *task = data.download ? static_cast<QRunnable *>(new TesDownloadTask(data, relay))
                                    : new TesRequestTask(data, relay);
    // Returns at once. A task holds its pool thread for the whole transfer, since it waits in its
    // own event loop, so further requests queue when all threads are busy.
    QThreadPool::globalInstance()->start(task, 0);
}
