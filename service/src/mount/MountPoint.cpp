#include "MountPoint.h"

#include <QSet>

namespace MountPoint {

QString printableName(const QString &volumeName)
{
    QString name = volumeName;
    name.remove(QChar(0));
    // A line break or other control character in a name breaks every line-based reader of it
    // (diskutil's text, logs, the clients' lists).
    for (QChar &c : name) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            c = QLatin1Char('_');
    }
    return name;
}

QString leafName(const QString &volumeName)
{
    QString leaf = volumeName;
    leaf.replace(QLatin1Char('/'), QLatin1Char(':'));
    leaf = printableName(leaf);
    if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return leaf;
}

namespace {

// The name followed by the suffix, the name cut at a character boundary so that the whole stays
// within a file name's length. Built by concatenation: a label may hold "%1".
QString fitted(const QByteArray &utf8Name, const QByteArray &suffix)
{
    int cut = qMin(utf8Name.size(), kMaxLeafBytes - suffix.size());
    while (cut > 0 && cut < utf8Name.size() && (uchar(utf8Name.at(cut)) & 0xC0) == 0x80)
        --cut; // not inside a multi-byte character
    return QString::fromUtf8(utf8Name.left(cut) + suffix);
}

} // namespace

QString choose(const QString &volumeName, const QStringList &existingEntries)
{
    QSet<QString> taken;
    for (const QString &entry : existingEntries)
        taken.insert(entry.toCaseFolded());
    const QByteArray leaf = leafName(volumeName).toUtf8();
    QString candidate = fitted(leaf, QByteArray());
    // There are fewer entries than numbers to try, so this ends.
    for (int i = 1; taken.contains(candidate.toCaseFolded()); ++i)
        candidate = fitted(leaf, ' ' + QByteArray::number(i));
    return QStringLiteral("/Volumes/") + candidate;
}

} // namespace MountPoint
