// Hands a request's results from its pool thread to its callable's thread.
#include "TesRequestRelay.h"

#include "TesNetworkCallable.h"
#include "TesNetworkParams.h"

#include <QCoreApplication>
#include <QMutexLocker>

// Carries results from a request's pool thread to the thread of its relay, and aborts the other
// way. Results become queued calls on the relay, so they run there in posting order, with finish()
// last. Destroyed objects and application quit reach the task through the shared control, which
// may outlive the relay.
void TesRequestControl::abort()
{
    QMutexLocker lock(&m_mutex);
    m_aborted = true;
    if (m_handler)
        m_handler();
}

void TesRequestControl::setAbortHandler(std::function<void()> handler)
{
    // abort() runs the handler under this lock, so once the handler is cleared no call to it is
    // still running. A handler must not call back into abort() or this method, as the mutex is not
    // recursive.
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

TesRequestRelay::TesRequestRelay(TesNetworkCallable *callable, TesNetworkParams *params, QObject *target)
    : m_callable(callable), m_params(params), m_control(std::make_shared<TesRequestControl>())
{
    const std::shared_ptr<TesRequestControl> control = m_control;
    if (callable)
        connect(callable, &QObject::destroyed, this, [control] { control->setCallableGone(); });
    else
        control->setCallableGone();
    if (target)
        connect(target, &QObject::destroyed, this, [control] { control->abort(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [control] { control->abort(); });
}

void TesRequestRelay::post(std::function<void(TesNetworkCallable *)> emitter)
{
    QMetaObject::invokeMethod(
        this, [this, emitter] {
            if (m_callable)
                emitter(m_callable);
        },
        Qt::QueuedConnection);
}

void TesRequestRelay::finish()
{
    QMetaObject::invokeMethod(
        this, [this] {
            // Deletion is deferred, so slots of the finish signal can still read the request
            // object.
            if (m_params)
                m_params->deleteLater();
            if (m_callable)
                emit m_callable->finish();
            deleteLater();
        },
        Qt::QueuedConnection);
}
