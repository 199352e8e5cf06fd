/*
 * Gives a BSD name an id that stays with it until it is removed, and numbers ids that share a
 * base.
 */
#include "DeviceIdTable.h"

QString DeviceIdTable::assign(const QString &bsdName, const QString &usbSerial, const QString &mediaName)
{
    const auto held = m_ids.constFind(bsdName);
    if (held != m_ids.constEnd())
        return held.value();
    const QString id = nextId(usbSerial.isEmpty() ? mediaName : usbSerial, m_ids.values());
    m_ids.insert(bsdName, id);
    return id;
}

void DeviceIdTable::remove(const QString &bsdName)
{
    m_ids.remove(bsdName);
}

QString DeviceIdTable::nextId(const QString &base, const QStringList &heldIds)
{
    const QString prefix = base + QLatin1Char('_');
    // Wider than the parsed numbers, so the next one cannot overflow.
    qint64 count = 0;
    for (const QString &id : heldIds) {
        if (id == base) {
            ++count;
        } else if (id.startsWith(prefix)) {
            bool ok = false;
            const int number = id.midRef(prefix.size()).toInt(&ok, 10);
            if (ok)
                count = qMax<qint64>(count, number);
        }
    }
    // The ids arrive in hash order. With "ABC" and then "ABC_4" held, the count goes 1, 4 and
    // gives "ABC_5"; the other way round it goes 4, 5 and gives "ABC_6". Both are free.
    return count == 0 ? base : prefix + QString::number(count + 1);
}
