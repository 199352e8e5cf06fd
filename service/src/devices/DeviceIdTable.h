#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// BSD name to device id, the key of a volume's settings. A volume keeps its id while it is
// known; a new one gets its base (the USB serial number, else the media name) or, when ids of
// that base are held already, the base with "_" and a number no held id has. Not thread-safe:
// the service guards it with its id mutex.
class DeviceIdTable
{
public:
    // The id of the BSD name: the one it holds, or a new one from the serial number (when not
    // empty) or the media name, which is then stored.
    QString assign(const QString &bsdName, const QString &usbSerial, const QString &mediaName);

    // Forgets the BSD name; its volume derives its id afresh when it comes back.
    void remove(const QString &bsdName);

    bool contains(const QString &bsdName) const { return m_ids.contains(bsdName); }
    QString value(const QString &bsdName) const { return m_ids.value(bsdName); }

    // The counting rule over the held ids, visited in the given order: each id equal to the
    // base counts one, each "base_N" raises the count to N; the result is the base for a count
    // of 0, else base_(count + 1).
    static QString nextId(const QString &base, const QStringList &heldIds);

private:
    QHash<QString, QString> m_ids;
};
