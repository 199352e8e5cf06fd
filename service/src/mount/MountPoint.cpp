#include "MountPoint.h"

#include <QSet>

namespace MountPoint {

QString leafName(const QString &volumeName)
{
    QString leaf = volumeName;
    leaf.replace(QLatin1Char('/'), QLatin1Char(':'));
    leaf.remove(QChar(0));
    if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return leaf;
}

QString choose(const QString &volumeName, const QStringList &existingEntries)
{
    QSet<QString> taken;
    for (const QString &entry : existingEntries)
        taken.insert(entry.toCaseFolded());
    const QString leaf = leafName(volumeName);
    QString candidate = leaf;
    // There are fewer entries than numbers to try, so this ends.
    for (int i = 1; taken.contains(candidate.toCaseFolded()); ++i)
        candidate = QStringLiteral("%1 %2").arg(leaf).arg(i);
    return QStringLiteral("/Volumes/") + candidate;
}

} // namespace MountPoint
