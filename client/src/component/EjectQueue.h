// Unmounts volumes through diskutil one after the other, without blocking the interface: each run
// is an asynchronous process with its time limits, and each outcome is reported.
#pragma once

#include <QObject>
#include <QStringList>

class QProcess;
class QTimer;

class EjectQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStartTimeoutMs = 30000;
    static constexpr int kFinishTimeoutMs = 5000;

    explicit EjectQueue(QObject *parent = nullptr);

    // Queues an unmount of the mount path; a path already waiting or running is not queued again.
    void enqueue(const QString &mountPath);
    bool isIdle() const;

signals:
    // One per queued path, in queue order; `error` says why it failed and is empty on success.
    void finished(const QString &mountPath, bool ok, const QString &error);
    // Every queued path has been handled.
    void idle();

private:
    void startNext();
    void conclude(bool ok, const QString &error);

    QStringList m_waiting;
    QString m_current;
    QProcess *m_process = nullptr;
    QTimer *m_timer = nullptr;
};
