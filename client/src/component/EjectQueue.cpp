// Unmounts volumes through diskutil one after the other, each as an asynchronous process.
#include "EjectQueue.h"

#include "platform/ToolRunner.h"

#include <QDebug>
#include <QProcess>
#include <QTimer>

// One single-shot timer serves both limits of a run: 30 s to start, then 5 s to finish. On expiry
// the process is killed and its path concluded as failed at once, without waiting for the exit.
EjectQueue::EjectQueue(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this]() {
        qWarning() << "diskutil process timed out for:" << m_current;
        m_process->kill();
        conclude(false, tr("diskutil did not finish in time"));
    });
}

void EjectQueue::enqueue(const QString &mountPath)
{
    if (mountPath == m_current || m_waiting.contains(mountPath))
        return;
    m_waiting.append(mountPath);
    // An empty m_current means that no run is under way; otherwise the path waits until conclude()
    // moves the queue on.
    if (m_current.isEmpty())
        startNext();
}

bool EjectQueue::isIdle() const
{
    return m_current.isEmpty();
}

void EjectQueue::startNext()
{
    if (m_waiting.isEmpty()) {
        emit idle();
        return;
    }
    m_current = m_waiting.takeFirst();
    m_process = Platform::ToolRunner::startAsync(QStringLiteral("diskutil"),
                                                 {QStringLiteral("unmount"), m_current}, this);
    // A start that failed inside startAsync may have signalled before the connections below exist,
    // so it is detected from the state here.
    if (!m_process || (m_process->state() == QProcess::NotRunning
                       && m_process->error() == QProcess::FailedToStart)) {
        qWarning() << "Failed to start diskutil process for:" << m_current;
        conclude(false, tr("diskutil could not be started"));
        return;
    }
    // Restarting the timer replaces what is left of the 30 s with the 5 s limit.
    connect(m_process, &QProcess::started, this, [this]() { m_timer->start(kFinishTimeoutMs); });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash is also followed by finished, which reports it; a failed start is not, so it has
        // to conclude here.
        if (error != QProcess::FailedToStart)
            return;
        qWarning() << "Failed to start diskutil process for:" << m_current;
        conclude(false, tr("diskutil could not be started"));
    });
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (!m_timer->isActive())
                    return; // already concluded by the time limit
                if (status == QProcess::NormalExit && exitCode == 0) {
                    qInfo() << "Successfully unmounted:" << m_current;
                    conclude(true, QString());
                    return;
                }
                const QString error = QString::fromUtf8(m_process->readAllStandardError()).trimmed();
                qWarning() << "Failed to unmount:" << m_current << "Error:" << error;
                conclude(false, error.isEmpty() ? tr("diskutil failed") : error);
            });
    m_timer->start(kStartTimeoutMs);
}

void EjectQueue::conclude(bool ok, const QString &error)
{
    m_timer->stop();
    if (m_process) {
        // Disconnecting keeps a killed process's late finished signal from concluding the next
        // path. Deletion is deferred because this can run inside one of the process's own signals.
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    const QString path = m_current;
    m_current.clear();
    emit finished(path, ok, error);
    // Reached after success and failure alike, so one volume that fails does not hold up the rest;
    // with none waiting, this emits idle.
    startNext();
}
