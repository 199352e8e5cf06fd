#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlProperty>

class TesViewModel;

// Watches one property of one view model and writes each change into the shared state object
// and into the other view models of the same key.
class TesPropertyObserver : public QObject
{
    Q_OBJECT
public:
    TesPropertyObserver(const QString &name, TesViewModel *model, QObject *state);

private slots:
    void _propertyChange();

private:
    TesViewModel *m_model;
    QString m_name;
    QPointer<QObject> m_state;
    QQmlProperty m_property;
};
