// A request object of the kit's HTTP helper: chained configuration from QML, then `go`.
#include "TesNetworkParams.h"

#include "Singleton.h"
#include "TesDownloadParam.h"
#include "TesNetwork.h"
#include "TesNetworkCallable.h"
#include "TesRequestData.h"

#include <QJSEngine>

TesNetworkParams::TesNetworkParams(QObject *parent) : QObject(parent) {}

TesNetworkParams::TesNetworkParams(int method, int type, const QString &url, QObject *parent)
    : QObject(parent), m_method(method), m_type(type), m_url(url)
{
}

// Like the other map setters, this replaces the value of a key already present: adding "a" as 1
// and then as 2 leaves 2. The map sorts by key, so the order of the calls is lost.
TesNetworkParams *TesNetworkParams::addQuery(const QString &key, const QVariant &val)
{
    m_query.insert(key, val);
    return this;
}

TesNetworkParams *TesNetworkParams::addHeader(const QString &key, const QVariant &val)
{
    m_header.insert(key, val);
    return this;
}

TesNetworkParams *TesNetworkParams::add(const QString &key, const QVariant &val)
{
    m_param.insert(key, val);
    return this;
}

TesNetworkParams *TesNetworkParams::addFile(const QString &key, const QVariant &val)
{
    m_file.insert(key, val);
    return this;
}

TesNetworkParams *TesNetworkParams::setBody(const QString &val)
{
    m_body = val;
    return this;
}

// Only -1 stands for the default of TesNetwork. Zero is passed on as given, and for Qt that means
// no transfer timeout.
TesNetworkParams *TesNetworkParams::setTimeout(int val)
{
    m_timeout = val;
    return this;
}

TesNetworkParams *TesNetworkParams::setRetry(int val)
{
    m_retry = val;
    return this;
}

TesNetworkParams *TesNetworkParams::setCacheMode(int val)
{
    m_cacheMode = val;
    return this;
}

// The last call decides: it replaces the pointer, while an earlier parameter object stays a child
// until this request is destroyed.
TesNetworkParams *TesNetworkParams::toDownload(const QString &destPath, bool append)
{
    m_downloadParam = new TesDownloadParam(destPath, append, this);
    return this;
}

// Held through a QPointer, so a target destroyed before go() arrives there as null.
TesNetworkParams *TesNetworkParams::bind(QObject *target)
{
    m_target = target;
    return this;
}

TesNetworkParams *TesNetworkParams::openLog(const QVariant &val)
{
    m_openLog = val;
    return this;
}

// The order matters: the interceptor's additions must be in the fields before handle() copies
// them. Without a callable, or with one no script engine knows, the interceptor is skipped and the
// request still starts. The task may release this object once started, so nothing may touch it
// after handle().
void TesNetworkParams::go(TesNetworkCallable *result)
{
    TesNetwork *network = Singleton<TesNetwork>::getInstance();
    // The interceptor sees the request first, on this thread, and may add to it.
    if (QJSEngine *engine = result ? qjsEngine(result) : nullptr)
        network->intercept(engine->newQObject(this));
    network->handle(this, result, m_target);
}

TesRequestData TesNetworkParams::data() const
{
    const TesNetwork *network = Singleton<TesNetwork>::getInstance();
    TesRequestData d;
    d.method = m_method;
    d.type = m_type;
    d.url = m_url;
    d.body = m_body;
    d.query = m_query;
    d.header = m_header;
    d.param = m_param;
    d.file = m_file;
    d.cacheMode = m_cacheMode;
    if (m_downloadParam) {
        d.download = true;
        d.destPath = m_downloadParam->destPath;
        d.append = m_downloadParam->append;
    }
    // With a default of 3 attempts, a request left at -1 gets 3 and one with setRetry(1) gets 1.
    d.timeout = m_timeout == -1 ? network->timeout() : m_timeout;
    d.retry = m_retry == -1 ? network->retry() : m_retry;
    // An unset variant is null and takes the default; openLog(false) is not null, so it silences
    // one request even when the default is on.
    d.openLog = m_openLog.isNull() ? network->openLog() : m_openLog.toBool();
    d.cacheDir = network->cacheDir();
    return d;
}
