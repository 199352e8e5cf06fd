#pragma once

#include "TesEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

// Name-addressed broadcast to the registered TesEvent objects.
class TesEventBus : public QObject
{
    Q_OBJECT
public:
    explicit TesEventBus(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void registerEvent(TesEvent *event);
    Q_INVOKABLE void unRegisterEvent(TesEvent *event);
    Q_INVOKABLE void post(const QString &name, const QVariantMap &params = QVariantMap());

private:
    // Guarded: an event destroyed without unregistering drops out instead of dangling.
    QList<QPointer<TesEvent>> m_events;
};
