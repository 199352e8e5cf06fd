#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class TesViewModel;

// The process-wide registry of view models: the shared state object of every key and the list
// of live view models that a change is propagated to.
class TesViewModelManager : public QObject
{
    Q_OBJECT
public:
    explicit TesViewModelManager(QObject *parent = nullptr);

    void insertViewModel(TesViewModel *model);
    void deleteViewModel(TesViewModel *model);

    void insert(const QString &key, QObject *state);
    QObject *getModel(const QString &key) const;
    bool exist(const QString &key) const;

    // Writes the value into every live view model of the changed one's key, itself included,
    // with propagation switched off so that the writes do not come back.
    void refreshViewModel(TesViewModel *changed, const QString &name, const QVariant &value);

private:
    QHash<QString, QPointer<QObject>> m_states;
    QList<TesViewModel *> m_models;
};
