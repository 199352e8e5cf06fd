/*
 * Gives each view model a key and joins it to the values stored under that key. The constructor
 * and destructor keep the manager's list of live models current; the real work waits for
 * componentComplete, when QML has assigned the name and scope. The first model of a key seeds the
 * shared state from its own properties, and later ones take their values from it.
 */
#include "TesViewModel.h"

#include "Singleton.h"
#include "TesEnums.h"
#include "TesPropertyObserver.h"
#include "TesViewModelManager.h"

#include <QMetaProperty>
#include <QtDebug>

namespace {

TesViewModelManager *manager()
{
    return Singleton<TesViewModelManager>::getInstance();
}

} // namespace

TesViewModel::TesViewModel(QObject *parent) : QObject(parent)
{
    manager()->insertViewModel(this);
    m_scope = TesViewModelType::Window;
    emit scopeChanged();
}

TesViewModel::~TesViewModel()
{
    manager()->deleteViewModel(this);
}

void TesViewModel::setScope(int scope)
{
    // The key is worked out once, in componentComplete, so the scope has to be set before that.
    if (m_scope == scope)
        return;
    m_scope = scope;
    emit scopeChanged();
}

QObject *TesViewModel::findWindow() const
{
    if (!parent())
        return nullptr;
    QObject *top = parent();
    while (top->parent())
        top = top->parent();
    return top;
}

QString TesViewModel::computeKey(QObject *window) const
{
    if (m_scope == TesViewModelType::Application)
        return objectName();
    // An objectName of login in a window at address 0x5f10 gives login-5f10, and a null window
    // gives login-0. The dash means a window key is never empty.
    const quintptr address = reinterpret_cast<quintptr>(window);
    return objectName() + QLatin1Char('-') + QString::number(address, 16);
}

void TesViewModel::observeEveryProperty(QObject *state)
{
    // metaObject() is virtual, so properties declared in QML are covered along with the inherited
    // ones.
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        new TesPropertyObserver(QString::fromLatin1(meta->property(i).name()), this, state);
}

void TesViewModel::componentComplete()
{
    m_window = findWindow();
    m_key = computeKey(m_window);

    if (m_key.isEmpty()) {
        // Every model without a name would otherwise share one set of values by accident.
        qWarning().noquote() << "TesViewModel: an application-wide view model needs an objectName;"
                             << "this one keeps its values to itself";
        emit initData();
        return;
    }

    QObject *state = manager()->getModel(m_key);
    if (state) {
        observeEveryProperty(state);
    } else {
        // The window owns its state and takes it along when destroyed.
        state = new QObject(m_scope == TesViewModelType::Window ? m_window.data() : nullptr);
        // Handlers of initData must run before the copy below, or the values they set would be
        // missing from the shared state.
        emit initData();
        const QMetaObject *meta = metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            state->setProperty(property.name(), property.read(this));
        }
        observeEveryProperty(state);
        manager()->insert(m_key, state);
    }

    setPropagating(false);
    for (const QByteArray &name : state->dynamicPropertyNames())
        setProperty(name.constData(), state->property(name.constData()));
    setPropagating(true);
}
