/*
 * Maps each key to its shared state object and passes a changed value on to the live models with
 * that key. States are held through QPointer and owned elsewhere, so a destroyed one reads as
 * null.
 */
#include "TesViewModelManager.h"

#include "TesViewModel.h"

TesViewModelManager::TesViewModelManager(QObject *parent) : QObject(parent) {}

void TesViewModelManager::insertViewModel(TesViewModel *model)
{
    m_models.append(model);
}

void TesViewModelManager::deleteViewModel(TesViewModel *model)
{
    m_models.removeOne(model);
}

void TesViewModelManager::insert(const QString &key, QObject *state)
{
    m_states.insert(key, state);
    // A window's state ends with the window; a later window at the same address starts afresh.
    connect(state, &QObject::destroyed, this, [this, key, state] {
        // The pointer is already cleared when destroyed arrives. The check leaves alone a
        // different live state stored under the same key.
        if (m_states.value(key) == nullptr || m_states.value(key) == state)
            m_states.remove(key);
    });
}

QObject *TesViewModelManager::getModel(const QString &key) const
{
    return m_states.value(key);
}

bool TesViewModelManager::exist(const QString &key) const
{
    return getModel(key) != nullptr;
}

void TesViewModelManager::refreshViewModel(TesViewModel *changed, const QString &name, const QVariant &value)
{
    const QByteArray latin1 = name.toLatin1();
    // Handlers run by a write can create or destroy models, so the loop walks a copy.
    const QList<TesViewModel *> models = m_models;
    for (TesViewModel *model : models) {
        if (model->key() != changed->key() || !m_models.contains(model))
            continue;
        model->setPropagating(false);
        model->setProperty(latin1.constData(), value);
        model->setPropagating(true);
    }
}
