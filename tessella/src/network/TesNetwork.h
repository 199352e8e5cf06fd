#pragma once

#include "TesProperty.h"

#include <QJSValue>
#include <QObject>
#include <QString>

class TesNetworkCallable;
class TesNetworkParams;

// The kit's HTTP client, published as the root-context object "TesNetwork": builders of
// request objects, the request defaults (transfer timeout, attempts, cache directory, request
// log switch) and the interceptor that sees every request before it starts.
class TesNetwork : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "TesNetwork")
    Q_CLASSINFO("QML.Singleton", "true")
    TES_PROPERTY(int, timeout, setTimeout)
    TES_PROPERTY(int, retry, setRetry)
    TES_PROPERTY(QString, cacheDir, setCacheDir)
    TES_PROPERTY(bool, openLog, setOpenLog)
public:
    explicit TesNetwork(QObject *parent = nullptr);

    Q_INVOKABLE TesNetworkParams *get(const QString &url);
    Q_INVOKABLE TesNetworkParams *head(const QString &url);
    Q_INVOKABLE TesNetworkParams *postBody(const QString &url);
    Q_INVOKABLE TesNetworkParams *putBody(const QString &url);
    Q_INVOKABLE TesNetworkParams *patchBody(const QString &url);
    Q_INVOKABLE TesNetworkParams *deleteBody(const QString &url);
    Q_INVOKABLE TesNetworkParams *postForm(const QString &url);
    Q_INVOKABLE TesNetworkParams *putForm(const QString &url);
    Q_INVOKABLE TesNetworkParams *patchForm(const QString &url);
    Q_INVOKABLE TesNetworkParams *deleteForm(const QString &url);
    Q_INVOKABLE TesNetworkParams *postJson(const QString &url);
    Q_INVOKABLE TesNetworkParams *putJson(const QString &url);
    Q_INVOKABLE TesNetworkParams *patchJson(const QString &url);
    Q_INVOKABLE TesNetworkParams *deleteJson(const QString &url);
    Q_INVOKABLE TesNetworkParams *postJsonArray(const QString &url);
    Q_INVOKABLE TesNetworkParams *putJsonArray(const QString &url);
    Q_INVOKABLE TesNetworkParams *patchJsonArray(const QString &url);
    Q_INVOKABLE TesNetworkParams *deleteJsonArray(const QString &url);
    Q_INVOKABLE void setInterceptor(QJSValue interceptor);

private:
    friend class TesNetworkParams;
    TesNetworkParams *build(int method, int type, const QString &url);
    // Calls the interceptor with the wrapped request; what it returns or throws is ignored.
    void intercept(const QJSValue &request);
    // Starts the task of an ordinary request or of a download on the global thread pool.
    void handle(TesNetworkParams *params, TesNetworkCallable *result, QObject *target);

    QJSValue m_interceptor;
};
