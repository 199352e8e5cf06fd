#pragma once

#include "TesProperty.h"

#include <QObject>
#include <QString>

// The kit's HTTP client object, published as the root-context object "TesNetwork": its
// request defaults (transfer timeout, attempts, cache directory, request log switch).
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
};
