#include "TesEventBus.h"

void TesEventBus::registerEvent(TesEvent *event)
{
    if (!event)
        return;
    m_events.removeAll(QPointer<TesEvent>());
    m_events.append(event);
}

void TesEventBus::unRegisterEvent(TesEvent *event)
{
    for (int i = 0; i < m_events.size(); ++i) {
        if (m_events.at(i) == event) {
            m_events.removeAt(i);
            return;
        }
    }
}

void TesEventBus::post(const QString &name, const QVariantMap &params)
{
    // A copy, so handlers may (un)register while this post runs; that applies from the next post.
    const QList<QPointer<TesEvent>> events = m_events;
    for (const QPointer<TesEvent> &event : events) {
        if (event && event->name() == name)
            emit event->triggered(params);
    }
}
