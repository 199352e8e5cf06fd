#pragma once

#include <QObject>
#include <QString>

// The QML side of a request: its course arrives as these signals, on the thread the callable
// lives on, in the order the request produced them.
class TesNetworkCallable : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "TesNetworkCallable")
public:
    explicit TesNetworkCallable(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void start();
    void finish();
    void error(int status, const QString &errorString, const QString &result);
    void success(const QString &result);
    void cache(const QString &result);
    void uploadProgress(qlonglong sent, qlonglong total);
    void downloadProgress(qlonglong recv, qlonglong total);
};
