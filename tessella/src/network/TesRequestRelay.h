#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class TesNetworkCallable;
class TesNetworkParams;

// What a request's task and its relay share across threads: whether the request was aborted,
// whether its callable still exists, and how to reach the task's event loop to abort it.
class TesRequestControl
{
public:
    // Any thread: marks the request aborted and hands the abort to the task's thread.
    void abort();
    bool aborted() const { return m_aborted; }

    void setCallableGone() { m_callableAlive = false; }
    bool callableAlive() const { return m_callableAlive; }

    // The task's way in while its event loop exists; cleared (empty function) before it ends.
    void setAbortHandler(std::function<void()> handler);

private:
    QMutex m_mutex;
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_callableAlive{true};
    std::function<void()> m_handler;
};

// Lives on the thread that started the request. The task hands it every result; it emits them
// on the callable there, in order, only while the callable exists, and aborts the request when
// the bound object is destroyed or the application quits. It releases the request object and
// itself after the last result.
class TesRequestRelay : public QObject
{
    Q_OBJECT
public:
    TesRequestRelay(TesNetworkCallable *callable, TesNetworkParams *params, QObject *target);

    std::shared_ptr<TesRequestControl> control() const { return m_control; }

    // From any thread: runs `emitter` with the callable on the relay's thread.
    void post(std::function<void(TesNetworkCallable *)> emitter);
    // From any thread, once, at the end of the task: `finish`, then the release.
    void finish();

private:
    QPointer<TesNetworkCallable> m_callable;
    QPointer<TesNetworkParams> m_params;
    std::shared_ptr<TesRequestControl> m_control;
};
