#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

class QTimer;

// Lines about local connections the service turns away, at a bounded rate: per kind and user id
// the first few of a second are logged one by one, the rest are counted and said in one line
// when the second is over. A flood of refusals thus adds a few lines a second and cannot rotate
// the start-up banner and earlier lines out of the log and its backup.
class ZAVRefusalLog : public QObject
{
    Q_OBJECT
public:
    // Lines logged one by one per kind and user id in a second.
    static constexpr int kLinesPerSecond = 5;

    explicit ZAVRefusalLog(QObject *parent = nullptr);
    ~ZAVRefusalLog() override;

    // Whether the caller logs this refusal of `kind` ("Refused local connections") from `uid`
    // itself; when not, it is counted for the line that follows.
    bool admit(const QString &kind, qint64 uid);

private:
    // Says the counts of the second that ended and starts a new one.
    void endSecond();

    using Key = QPair<QString, qint64>;
    QHash<Key, int> m_seen;
    QTimer *m_second;
};
