#include "ZAVRefusalLog.h"

#include <QDebug>
#include <QTimer>

ZAVRefusalLog::ZAVRefusalLog(QObject *parent) : QObject(parent), m_second(new QTimer(this))
{
    m_second->setInterval(1000);
    connect(m_second, &QTimer::timeout, this, &ZAVRefusalLog::endSecond);
}

ZAVRefusalLog::~ZAVRefusalLog()
{
    // What was counted is said when the service stops too.
    endSecond();
}

bool ZAVRefusalLog::admit(const QString &kind, qint64 uid)
{
    if (!m_second->isActive())
        m_second->start();
    return ++m_seen[Key(kind, uid)] <= kLinesPerSecond;
}

void ZAVRefusalLog::endSecond()
{
    for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it) {
        const int unsaid = it.value() - kLinesPerSecond;
        if (unsaid > 0)
            qWarning().noquote() << QStringLiteral("%1 of uid %2: %3 more in the last second, not logged one by one")
                                        .arg(it.key().first)
                                        .arg(it.key().second)
                                        .arg(unsaid);
    }
    // A quiet second stops the clock; the next refusal starts a fresh second.
    if (m_seen.isEmpty())
        m_second->stop();
    m_seen.clear();
}
