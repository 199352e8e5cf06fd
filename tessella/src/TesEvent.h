#pragma once

#include "TesProperty.h"

#include <QObject>
#include <QVariantMap>

// A named receiver on the event bus.
class TesEvent : public QObject
{
    Q_OBJECT
    TES_PROPERTY(QString, name, setName)
public:
    explicit TesEvent(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void triggered(const QVariantMap &data);
};
