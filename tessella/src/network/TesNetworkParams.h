#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TesDownloadParam;
class TesNetworkCallable;
struct TesRequestData;

// One request, built by a TesNetwork builder and configured by chained calls from QML:
//   TesNetwork.postForm(url).add("a", 1).addFile("file", path).go(callable)
// `go` starts it on the global thread pool and returns at once.
class TesNetworkParams : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "TesNetworkParams")
    // Where the request goes, for an interceptor that adds to some requests only.
    Q_PROPERTY(QString url READ url CONSTANT)
public:
    explicit TesNetworkParams(QObject *parent = nullptr);
    TesNetworkParams(int method, int type, const QString &url, QObject *parent);

    Q_INVOKABLE TesNetworkParams *addQuery(const QString &key, const QVariant &val);
    Q_INVOKABLE TesNetworkParams *addHeader(const QString &key, const QVariant &val);
    Q_INVOKABLE TesNetworkParams *add(const QString &key, const QVariant &val);
    Q_INVOKABLE TesNetworkParams *addFile(const QString &key, const QVariant &val);
    Q_INVOKABLE TesNetworkParams *setBody(const QString &val);
    Q_INVOKABLE TesNetworkParams *setTimeout(int val);
    Q_INVOKABLE TesNetworkParams *setRetry(int val);
    Q_INVOKABLE TesNetworkParams *setCacheMode(int val);
    Q_INVOKABLE TesNetworkParams *toDownload(const QString &destPath, bool append = false);
    Q_INVOKABLE TesNetworkParams *bind(QObject *target);
    Q_INVOKABLE TesNetworkParams *openLog(const QVariant &val);
    Q_INVOKABLE void go(TesNetworkCallable *result);

    QString url() const { return m_url; }

    // The request as the task sees it: these fields, the singleton's defaults filled in.
    TesRequestData data() const;

private:
    TesDownloadParam *m_downloadParam = nullptr;
    QPointer<QObject> m_target;
    int m_method = 0; // TesRequestData::Method
    int m_type = 0;   // TesRequestData::Type
    QString m_url;
    QString m_body;
    QVariantMap m_query;
    QVariantMap m_header;
    QVariantMap m_param;
    QVariantMap m_file;
    int m_timeout = -1;
    int m_retry = -1;
    QVariant m_openLog;
    int m_cacheMode = 0;
};
