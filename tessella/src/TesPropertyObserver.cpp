#include "TesPropertyObserver.h"

#include "Singleton.h"
#include "TesViewModel.h"
#include "TesViewModelManager.h"

TesPropertyObserver::TesPropertyObserver(const QString &name, TesViewModel *model, QObject *state)
    : QObject(model), m_model(model), m_name(name), m_state(state), m_property(model, name)
{
    // A property without a notify signal cannot be watched; it is shared only at completion.
    if (m_property.hasNotifySignal())
        m_property.connectNotifySignal(this, SLOT(_propertyChange()));
}

void TesPropertyObserver::_propertyChange()
{
    if (!m_model->propagating())
        return;
    const QVariant value = m_property.read();
    if (m_state)
        m_state->setProperty(m_name.toLatin1().constData(), value);
    Singleton<TesViewModelManager>::getInstance()->refreshViewModel(m_model, m_name, value);
}
