#include "sim/MediaProbe.h"

#include <QFile>
#include <QUuid>
#include <QtEndian>

namespace Sim {
namespace {

// Names every volume UUID the simulated Mac derives from a file-system serial.
const QUuid kVolumeUuidNamespace(QStringLiteral("{6f0b3c1e-63a4-4d8e-9a57-2f1c8d4b7e90}"));

QString uuidFor(const QString &kind, const QByteArray &serial)
{
    return QUuid::createUuidV5(kVolumeUuidNamespace, kind.toLatin1() + ':' + serial.toHex())
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

QByteArray readAt(QFile &file, qint64 offset, int length)
{
    if (!file.seek(offset))
        return QByteArray();
    QByteArray data = file.read(length);
    return data.size() == length ? data : QByteArray();
}

template <typename T> T le(const QByteArray &data, int offset)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

QString utf16le(const QByteArray &data, int offset, int chars)
{
    if (offset < 0 || chars < 0 || offset + 2 * chars > data.size())
        return QString();
    QString out;
    for (int i = 0; i < chars; ++i)
        out.append(QChar(le<quint16>(data, offset + 2 * i)));
    return out;
}

// The volume name of an NTFS volume: the $VOLUME_NAME attribute of MFT record 3 ($Volume).
QString ntfsLabel(QFile &file, qint64 offset, const QByteArray &boot, bool *ok)
{
    *ok = false;
    const quint16 bytesPerSector = le<quint16>(boot, 0x0B);
    const quint8 rawSectorsPerCluster = quint8(boot.at(0x0D));
    const quint32 sectorsPerCluster =
        rawSectorsPerCluster > 0x80 ? 1u << (256 - rawSectorsPerCluster) : rawSectorsPerCluster;
    const qint8 rawRecord = qint8(boot.at(0x40));
    const qint64 clusterSize = qint64(bytesPerSector) * sectorsPerCluster;
    const qint64 recordSize = rawRecord < 0 ? (qint64(1) << -rawRecord) : rawRecord * clusterSize;
    if (bytesPerSector < 256 || clusterSize <= 0 || recordSize < 512 || recordSize > 65536)
        return QString();
    const qint64 mft = offset + qint64(le<quint64>(boot, 0x30)) * clusterSize;
    QByteArray rec = readAt(file, mft + 3 * recordSize, int(recordSize));
    if (rec.size() < 48 || !rec.startsWith("FILE"))
        return QString();
    // Undo the update sequence: the last two bytes of every 512-byte stride were swapped out.
    const quint16 usaOffset = le<quint16>(rec, 4);
    const quint16 usaCount = le<quint16>(rec, 6);
    for (int i = 1; i < usaCount; ++i) {
        const int end = i * 512 - 2;
        if (usaOffset + 2 * i + 2 > rec.size() || end + 2 > rec.size())
            return QString();
        rec[end] = rec.at(usaOffset + 2 * i);
        rec[end + 1] = rec.at(usaOffset + 2 * i + 1);
    }
    int pos = le<quint16>(rec, 0x14);
    while (pos + 24 <= rec.size()) {
        const quint32 type = le<quint32>(rec, pos);
        const quint32 length = le<quint32>(rec, pos + 4);
        if (type == 0xFFFFFFFFu || length < 24 || pos + int(length) > rec.size())
            break;
        if (type == 0x60 && rec.at(pos + 8) == 0) { // resident $VOLUME_NAME
            const quint32 valueLength = le<quint32>(rec, pos + 0x10);
            const quint16 valueOffset = le<quint16>(rec, pos + 0x14);
            *ok = true;
            return utf16le(rec, pos + valueOffset, int(valueLength / 2));
        }
        pos += int(length);
    }
    *ok = true; // a $Volume without a name attribute: the volume has no name
    return QString();
}

// The exFAT volume label: the label entry (0x83) in the first cluster of the root directory.
QString exfatLabel(QFile &file, qint64 offset, const QByteArray &boot, bool *ok)
{
    *ok = false;
    const int sectorShift = quint8(boot.at(0x6C));
    const int clusterShift = quint8(boot.at(0x6D));
    if (sectorShift < 9 || sectorShift > 12 || clusterShift > 25)
        return QString();
    const qint64 sector = qint64(1) << sectorShift;
    const qint64 cluster = sector << clusterShift;
    const qint64 heap = offset + qint64(le<quint32>(boot, 0x58)) * sector;
    const quint32 root = le<quint32>(boot, 0x60);
    if (root < 2)
        return QString();
    const QByteArray dir = readAt(file, heap + (root - 2) * cluster, int(qMin<qint64>(cluster, 1 << 20)));
    for (int pos = 0; pos + 32 <= dir.size(); pos += 32) {
        const quint8 type = quint8(dir.at(pos));
        if (type == 0x00)
            break;
        if (type == 0x83) {
            *ok = true;
            return utf16le(dir, pos + 2, qMin(11, int(quint8(dir.at(pos + 1)))));
        }
    }
    *ok = true;
    return QString();
}

QString fatLabel(const QByteArray &boot, int labelOffset)
{
    const QString label = QString::fromLatin1(boot.mid(labelOffset, 11)).trimmed();
    return label == QLatin1String("NO NAME") ? QString() : label;
}

} // namespace

FileSystemNames fileSystemNames(const QString &kind)
{
    if (kind == QLatin1String("ntfs"))
        return {QStringLiteral("NTFS"), QStringLiteral("ntfs"),
                QStringLiteral("Windows NT File System (NTFS)"), QStringLiteral("Windows_NTFS")};
    if (kind == QLatin1String("exfat"))
        return {QStringLiteral("ExFAT"), QStringLiteral("exfat"), QStringLiteral("ExFAT"),
                QStringLiteral("Windows_NTFS")};
    if (kind == QLatin1String("msdos"))
        return {QStringLiteral("MS-DOS FAT32"), QStringLiteral("msdos"), QStringLiteral("MS-DOS (FAT32)"),
                QStringLiteral("DOS_FAT_32")};
    if (kind == QLatin1String("apfs"))
        return {QStringLiteral("APFS"), QStringLiteral("apfs"), QStringLiteral("APFS"),
                QStringLiteral("41504653-0000-11AA-AA11-00306543ECAC")};
    return {};
}

Probe probeVolume(const QString &path, qint64 offset)
{
    Probe probe;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return probe;
    const QByteArray boot = readAt(file, offset, 512);
    if (boot.isEmpty())
        return probe;
    probe.read = true;
    const QByteArray oem = boot.mid(3, 8);
    if (oem == "NTFS    ") {
        probe.kind = QStringLiteral("ntfs");
        probe.uuid = uuidFor(probe.kind, boot.mid(0x48, 8));
        probe.label = ntfsLabel(file, offset, boot, &probe.hasLabel);
    } else if (oem == "EXFAT   ") {
        probe.kind = QStringLiteral("exfat");
        probe.uuid = uuidFor(probe.kind, boot.mid(0x64, 4));
        probe.label = exfatLabel(file, offset, boot, &probe.hasLabel);
    } else if (boot.mid(0x52, 8) == "FAT32   ") {
        probe.kind = QStringLiteral("msdos");
        probe.uuid = uuidFor(probe.kind, boot.mid(0x43, 4));
        probe.label = fatLabel(boot, 0x47);
        probe.hasLabel = true;
    } else if (boot.mid(0x36, 4) == "FAT1") {
        probe.kind = QStringLiteral("msdos");
        probe.personality = QStringLiteral("MS-DOS FAT") + QString::fromLatin1(boot.mid(0x39, 2));
        probe.uuid = uuidFor(probe.kind, boot.mid(0x27, 4));
        probe.label = fatLabel(boot, 0x2B);
        probe.hasLabel = true;
    } else if (boot.mid(32, 4) == "NXSB") {
        probe.kind = QStringLiteral("apfs");
    } else {
        return probe;
    }
    probe.recognised = true;
    if (probe.personality.isEmpty())
        probe.personality = fileSystemNames(probe.kind).personality;
    return probe;
}

bool refreshFromMedia(Disk &disk)
{
    // A whole disk that carries partitions has no volume of its own to read.
    if (disk.whole && disk.fsKind.isEmpty() && !disk.content.isEmpty())
        return false;
    const Probe probe = probeVolume(disk.backingPath(), disk.backingOffset);
    if (!probe.read)
        return false;
    Disk before = disk;
    // Which volume the medium held when last read ("" for none), and its label.
    const QString mediaVolumeKey = QStringLiteral("mediaVolume");
    const QString mediaLabelKey = QStringLiteral("mediaLabel");
    const QString volume = probe.recognised ? probe.kind + QLatin1Char(':') + probe.uuid : QString();
    const bool newVolume =
        disk.extra.contains(mediaVolumeKey) && disk.extra.value(mediaVolumeKey).toString() != volume;
    disk.extra[mediaVolumeKey] = volume;
    if (probe.recognised) {
        disk.fsKind = probe.kind;
        disk.fsPersonality = probe.personality;
        if (!disk.whole)
            disk.content = fileSystemNames(probe.kind).content;
        const bool newLabel = probe.hasLabel && disk.extra.value(mediaLabelKey).toString() != probe.label;
        if (newVolume || newLabel) {
            disk.volumeName = probe.label;
            disk.extra[mediaLabelKey] = probe.label;
        }
        if (!probe.uuid.isEmpty())
            disk.volumeUuid = probe.uuid;
    }
    return before.fsKind != disk.fsKind || before.fsPersonality != disk.fsPersonality
        || before.volumeName != disk.volumeName || before.volumeUuid != disk.volumeUuid
        || before.content != disk.content || before.extra != disk.extra;
}

} // namespace Sim
