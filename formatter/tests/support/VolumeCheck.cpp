// Reads a formatted volume back with sleuthkit and libntfs-3g and checks what it holds.
#include "VolumeCheck.h"

#include "LoopDisk.h"
#include "SleuthKitVolume.h"
#include "Tools.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

namespace {

// The fixed time of every timestamp is the Unix epoch, which sleuthkit prints as "no time".
const char kFixedTime[] = "0000-00-00 00:00:00 (UTC)";

// The attribute-definition table as sleuthkit prints it.
const char kAttrDefLines[] =
    "$STANDARD_INFORMATION (16)   Size: 48-72   Flags: Resident\n"
    "$ATTRIBUTE_LIST (32)   Size: No Limit   Flags: Non-resident\n"
    "$FILE_NAME (48)   Size: 68-578   Flags: Resident,Index\n"
    "$OBJECT_ID (64)   Size: 0-256   Flags: Resident\n"
    "$SECURITY_DESCRIPTOR (80)   Size: No Limit   Flags: Non-resident\n"
    "$VOLUME_NAME (96)   Size: 2-256   Flags: Resident\n"
    "$VOLUME_INFORMATION (112)   Size: 12-12   Flags: Resident\n"
    "$DATA (128)   Size: No Limit   Flags: \n"
    "$INDEX_ROOT (144)   Size: No Limit   Flags: Resident\n"
    "$INDEX_ALLOCATION (160)   Size: No Limit   Flags: Non-resident\n"
    "$BITMAP (176)   Size: No Limit   Flags: Non-resident\n"
    "$REPARSE_POINT (192)   Size: 0-16384   Flags: Non-resident\n"
    "$EA_INFORMATION (208)   Size: 8-8   Flags: Resident\n"
    "$EA (224)   Size: 0-65536   Flags: \n"
    "$LOGGED_UTILITY_STREAM (256)   Size: 0-65536   Flags: Non-resident\n";

// One attribute line of an istat listing. The expected attributes and the ones parsed from the
// text both take this form, so checkIstat can compare them field by field.
struct Attr {
    QString type;
    QString name; // "N/A" for unnamed
    bool resident;
    qint64 size;        // value length (data size when non-resident)
    qint64 initialized; // non-resident: initialized size; resident: equal to size
};

// What istat should show for one $MFT record. The attributes stand in the order of the listing,
// and an empty list also means that no $STANDARD_INFORMATION, and so no security id or times of
// it, is expected.
struct Record {
    int number;
    int sequence;
    bool inUse;
    bool directory;
    QString fileName;    // empty: no $FILE_NAME
    int parent;
    qint64 fnAllocated;  // $FILE_NAME allocated / data size
    qint64 fnSize;
    // Nonzero just for records with the 72-byte $STANDARD_INFORMATION; the 48-byte form has no
    // room for a security id, and 0 is expected there.
    int securityId;
    QVector<Attr> attrs;
};

// Expects a resident attribute. Its initialized size repeats the size, as checkIstat fills it in
// for resident lines too.
Attr R(const char *type, qint64 size, const char *name = "N/A")
{
    return {QLatin1String(type), QLatin1String(name), true, size, size};
}

// Expects a non-resident attribute. A negative initialized size stands for fully initialized; 0 is
// a real value, needed for the $Bad stream, which spans the volume but holds no data.
Attr N(const char *type, qint64 size, const char *name = "N/A", qint64 initialized = -1)
{
    return {QLatin1String(type), QLatin1String(name), false, size,
            initialized < 0 ? size : initialized};
}

// An $INDEX_ROOT value: its own 16-byte header, the 16-byte index header, the entries and the
// 16-byte end entry.
qint64 indexRoot(std::initializer_list<int> entryLengths)
{
    // An index without entries takes 48 bytes; two entries of 48 bytes make it 144.
    qint64 size = 16 + 16 + 16;
    for (const int length : entryLengths)
        size += length;
    return size;
}

// A $FILE_NAME value has 66 fixed bytes and two per UTF-16 unit, so "$MFT" takes 74.
int fnValue(const QString &name)
{
    return 66 + 2 * name.size();
}

// Lists the expected records in number order, with sizes taken from the computed layout where they
// vary with the volume. Records 0 and 24 to 26 have sequence number 1; for the others the sequence
// equals the record number.
QVector<Record> expectedRecords(const ExpectedVolume &e)
{
    // The mirror's data fills whole clusters: four 1024-byte records in 8192-byte clusters still
    // count as 8192 bytes.
    const qint64 mirrBytes = e.mftMirrClusters * e.clusterSize;
    const Attr si72 = R("$STANDARD_INFORMATION", 72);
    const Attr si48 = R("$STANDARD_INFORMATION", 48);
    auto fn = [](const char *name) { return R("$FILE_NAME", fnValue(QLatin1String(name))); };
    const Attr sd = R("$SECURITY_DESCRIPTOR", 100); // the system-file descriptor
    const int labelUnits = e.label.size(); // QString counts UTF-16 code units
    // The table of 2560 bytes stays inside its record when records are larger than 2816 bytes, so
    // 4096-byte records hold it and 1024-byte records do not.
    const Attr attrDefData = e.attrDefResident() ? R("$DATA", 2560) : N("$DATA", 2560);
    // A resident table reports its plain length as allocated; outside the record it is rounded up,
    // to 4096 with 4096-byte clusters.
    const qint64 attrDefAlloc = e.attrDefResident() ? 2560 : e.roundUpToCluster(2560);

    // Rows follow the field order of Record. The root is its own parent. Its $INDEX_ROOT has 56
    // bytes, not 48, because the end entry also carries the 8-byte number of the child block in
    // $INDEX_ALLOCATION. Entries of an index are padded to 8 bytes: "$Reparse" needs 16 + 82 = 98
    // and takes 104, while an $SDH entry of 16 + 8 + 20 = 44 takes 48.
    QVector<Record> records = {
        {0, 1, true, false, "$MFT", 5, e.roundUpToCluster(e.mftSize), e.mftSize, 0x100,
         {si72, fn("$MFT"), N("$DATA", e.mftSize), N("$BITMAP", e.mftBitmapBytes)}},
        {1, 1, true, false, "$MFTMirr", 5, mirrBytes, mirrBytes, 0x100,
         {si72, fn("$MFTMirr"), N("$DATA", mirrBytes)}},
        {2, 2, true, false, "$LogFile", 5, e.logFileSize, e.logFileSize, 0x100,
         {si72, fn("$LogFile"), N("$DATA", e.logFileSize)}},
        {3, 3, true, false, "$Volume", 5, 0, 0, 0,
         {si48, fn("$Volume"), sd, R("$VOLUME_NAME", 2 * labelUnits), R("$VOLUME_INFORMATION", 12),
          R("$DATA", 0)}},
        {4, 4, true, false, "$AttrDef", 5, attrDefAlloc, 2560, 0,
         {si48, fn("$AttrDef"), sd, attrDefData}},
        {5, 5, true, true, ".", 5, 0, 0, 0,
         {si48, fn("."), N("$SECURITY_DESCRIPTOR", 4140), R("$INDEX_ROOT", 56, "$I30"),
          N("$INDEX_ALLOCATION", e.indexBlockSize, "$I30"), R("$BITMAP", 8, "$I30")}},
        {6, 6, true, false, "$Bitmap", 5, e.roundUpToCluster(e.lcnBitmapBytes), e.lcnBitmapBytes,
         0x100, {si72, fn("$Bitmap"), N("$DATA", e.lcnBitmapBytes)}},
        {7, 7, true, false, "$Boot", 5, e.roundUpToCluster(8192), 8192, 0,
         {si48, fn("$Boot"), sd, N("$DATA", 8192)}},
        {8, 8, true, false, "$BadClus", 5, 0, 0, 0x100,
         {si72, fn("$BadClus"), R("$DATA", 0), N("$DATA", e.clusters * e.clusterSize, "$Bad", 0)}},
        {9, 9, true, false, "$Secure", 5, 0, 0, 0x101,
         {si72, fn("$Secure"), N("$DATA", 262396, "$SDS"), R("$INDEX_ROOT", indexRoot({48, 48}), "$SDH"),
          R("$INDEX_ROOT", indexRoot({40, 40}), "$SII")}},
        {10, 10, true, false, "$UpCase", 5, 131072, 131072, 0x100,
         {si72, fn("$UpCase"), N("$DATA", 131072)}},
        {11, 11, true, true, "$Extend", 5, 0, 0, 0x101,
         {si72, fn("$Extend"), R("$INDEX_ROOT", indexRoot({96, 96, 104}), "$I30")}},
    };
    // Records 12 to 15 are in use but nameless, with a descriptor and an empty $DATA.
    for (int n = 12; n <= 15; ++n)
        records.append({n, n, true, false, QString(), 0, 0, 0, 0, {si48, sd, R("$DATA", 0)}});
    // Records 16 to 23 are free, yet hold a $STANDARD_INFORMATION that istat still lists.
    for (int n = 16; n <= 23; ++n)
        records.append({n, n, false, false, QString(), 0, 0, 0, 0, {si48}});
    // The three children of $Extend, hence parent 11. The $O entry has a 16-byte header, 16-byte
    // SID and 4-byte id, 36 padded to 40. The $Q entries carry 48 bytes of data, the second one a
    // SID as well, which gives 72 and 88.
    records.append({24, 1, true, false, "$Quota", 11, 0, 0, 0x101,
                    {si72, fn("$Quota"), R("$INDEX_ROOT", indexRoot({40}), "$O"),
                     R("$INDEX_ROOT", indexRoot({72, 88}), "$Q")}});
    records.append({25, 1, true, false, "$ObjId", 11, 0, 0, 0x101,
                    {si72, fn("$ObjId"), R("$INDEX_ROOT", indexRoot({}), "$O")}});
    records.append({26, 1, true, false, "$Reparse", 11, 0, 0, 0x101,
                    {si72, fn("$Reparse"), R("$INDEX_ROOT", indexRoot({}), "$R")}});
    // A cluster larger than 27 records is filled up with empty records.
    for (int n = 27; n < e.mftSize / e.mftRecordSize; ++n)
        records.append({n, n, false, false, QString(), 0, 0, 0, 0, {}});
    return records;
}

// Turns the "label: value" lines into a map, cut at the first colon and space. When a label comes
// up again, the first value stays.
QMap<QString, QString> parseFsstat(const QByteArray &text)
{
    QMap<QString, QString> fields;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int colon = line.indexOf(QLatin1String(": "));
        // A position above 0 leaves out headings and blank lines, which have no label in front of
        // a colon and space.
        if (colon > 0 && !fields.contains(line.left(colon)))
            fields.insert(line.left(colon), line.mid(colon + 2));
    }
    return fields;
}

// Compares the istat text of one record with its expectation. A failed check returns from this
// function alone, so the caller has to ask QTest whether to go on.
void checkIstat(SleuthKitVolume &volume, const Record &rec)
{
    QString text;
    QVERIFY2(volume.istat(rec.number, &text),
             qPrintable(QStringLiteral("istat of record %1: %2").arg(rec.number).arg(volume.error())));
    // The full listing goes into the failure messages, so a mismatch can be read without running
    // istat by hand.
    const QString where = QStringLiteral("record %1:\n%2").arg(rec.number).arg(text);

    // Multiline mode lets the pattern match one line inside the listing.
    const QRegularExpression entry(QStringLiteral("^Entry: (\\d+)\\s+Sequence: (\\d+)$"),
                                   QRegularExpression::MultilineOption);
    const auto em = entry.match(text);
    QVERIFY2(em.hasMatch(), qPrintable(where));
    QCOMPARE(em.captured(2).toInt(), rec.sequence);

    // A free record is expected as a file, whatever its directory flag says.
    const QString state = rec.inUse ? (rec.directory ? QStringLiteral("\nAllocated Directory\n")
                                                     : QStringLiteral("\nAllocated File\n"))
                                    : QStringLiteral("\nNot Allocated File\n");
    QVERIFY2(text.contains(state), qPrintable(where));
    // The link count is 1 for a record with a name and 0 for a nameless one.
    QVERIFY2(text.contains(QStringLiteral("\nLinks: %1\n").arg(rec.fileName.isEmpty() ? 0 : 1)),
             qPrintable(where));
    const bool stdInfo = !rec.attrs.isEmpty();
    if (stdInfo)
        QVERIFY2(text.contains(QStringLiteral("\nSecurity ID: %1 ").arg(rec.securityId)),
                 qPrintable(where));

    // Every timestamp of the volume is the fixed time.
    const QRegularExpression time(
        QStringLiteral("^(Created|File Modified|MFT Modified|Accessed):\\t(.*)$"),
        QRegularExpression::MultilineOption);
    // Collects the times of $STANDARD_INFORMATION and $FILE_NAME alike, as both are printed under
    // the same four labels.
    auto times = time.globalMatch(text);
    int timeCount = 0;
    while (times.hasNext()) {
        QCOMPARE(times.next().captured(2), QString::fromLatin1(kFixedTime));
        ++timeCount;
    }
    // Counting guards against a loop that passes because nothing matched: a named record shows 8
    // times, a nameless one 4, and an empty one none.
    QCOMPARE(timeCount, (stdInfo ? 4 : 0) + (rec.fileName.isEmpty() ? 0 : 4));

    if (!rec.fileName.isEmpty()) {
        QVERIFY2(text.contains(QStringLiteral("\nName: %1\n").arg(rec.fileName)), qPrintable(where));
        QVERIFY2(text.contains(QStringLiteral("\nParent MFT Entry: %1 \tSequence: %2\n")
                                   .arg(rec.parent)
                                   .arg(rec.parent)), // the sequence number of 5 and 11
                 qPrintable(where));
        // The spaces before the tab are part of sleuthkit's output and have to match exactly.
        QVERIFY2(text.contains(QStringLiteral("\nAllocated Size: %1   \tActual Size: %2\n")
                                   .arg(rec.fnAllocated)
                                   .arg(rec.fnSize)),
                 qPrintable(where));
    }

    // Captures type name, type number, id, attribute name, residency, size and, where printed, the
    // initialized size. Number and id are not compared.
    const QRegularExpression attr(
        QStringLiteral("^Type: (\\S+) \\((\\d+)-(\\d+)\\)\\s+Name: (.*?)\\s+(Resident|Non-Resident)"
                       "\\s+size: (\\d+)(?:\\s+init_size: (\\d+))?"),
        QRegularExpression::MultilineOption);
    QVector<Attr> seen;
    auto attrs = attr.globalMatch(text);
    while (attrs.hasNext()) {
        const auto m = attrs.next();
        const bool resident = m.captured(5) == QLatin1String("Resident");
        const qint64 size = m.captured(6).toLongLong();
        // Resident lines have no initialized size, so the size is repeated, matching what R
        // expects.
        seen.append({m.captured(1), m.captured(4), resident, size,
                     resident ? size : m.captured(7).toLongLong()});
    }
    // Equal counts come first; they keep the index into the expected list within range below.
    QCOMPARE(seen.size(), rec.attrs.size());
    // Attributes are compared by position, so a wrong order fails as well as a wrong value.
    for (int i = 0; i < seen.size(); ++i) {
        const Attr &want = rec.attrs.at(i);
        const QString at = QStringLiteral("record %1 attribute %2").arg(rec.number).arg(i);
        QVERIFY2(seen[i].type == want.type && seen[i].name == want.name,
                 qPrintable(at + QStringLiteral(": ") + seen[i].type + QLatin1Char(' ') +
                            seen[i].name));
        QVERIFY2(seen[i].resident == want.resident, qPrintable(at));
        QVERIFY2(seen[i].size == want.size && seen[i].initialized == want.initialized,
                 qPrintable(at + QStringLiteral(" size %1 (initialized %2), expected %3 (%4)")
                                     .arg(seen[i].size)
                                     .arg(seen[i].initialized)
                                     .arg(want.size)
                                     .arg(want.initialized)));
    }
}

// Reads at unaligned offsets too. The caller makes sure that four bytes follow the offset.
quint32 le32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

// The caller makes sure that two bytes follow the offset.
quint16 le16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

// The $Secure hash: rotate left by 3, add the next little-endian 32-bit word.
quint32 secureHash(const QByteArray &descriptor)
{
    quint32 hash = 0;
    // Sums wrap at 32 bits, and a tail of less than four bytes is left out. The words 1 and 2 give
    // 1 first and then 8 + 2 = 10.
    for (int i = 0; i + 4 <= descriptor.size(); i += 4)
        hash = ((hash << 3) | (hash >> 29)) + le32(descriptor, i);
    return hash;
}

// Bits count from the lowest of each byte: bit 10 is bit 2 of byte 1. The index must lie inside
// the array, so callers compare the size beforehand.
bool bitSet(const QByteArray &bits, qint64 n)
{
    return (uchar(bits.at(int(n / 8))) >> (n % 8)) & 1;
}

// An index block as stored, with its update sequence undone: the last two bytes of every
// 512-byte sector back from the update sequence array.
QByteArray withoutFixups(QByteArray block)
{
    // Too short to hold the two header fields read next; the empty result then fails the caller's
    // signature check.
    if (block.size() < 8)
        return QByteArray();
    // The header gives the array's offset at byte 4 and its length in words at byte 6.
    const int array = le16(block, 4);
    const int count = le16(block, 6);
    // Word 0 of the array is the check number itself, so the saved bytes start at word 1. A
    // 4096-byte block has 9 words for 8 sectors, and word 1 belongs to bytes 510 and 511.
    for (int i = 1; i < count && i * 512 <= block.size(); ++i) {
        block[i * 512 - 2] = block[array + 2 * i];
        block[i * 512 - 1] = block[array + 2 * i + 1];
    }
    return block;
}

// Entries of a view index held in an $INDEX_ROOT value, up to the end entry.
struct ViewEntry {
    QByteArray key;
    QByteArray data;
};

// Walks the entries one by one by their stored lengths. The root must hold at least 20 bytes;
// contents checks for 48 before it calls this.
QVector<ViewEntry> viewEntries(const QByteArray &root)
{
    QVector<ViewEntry> entries;
    // The offset of the first entry is stored at byte 16 and counts from there, as the index
    // header begins after the 16 bytes of the root's own header.
    int at = 16 + int(le32(root, 16));
    while (at + 16 <= root.size()) {
        const int length = le16(root, at + 8);
        // Flag 2 marks the end entry. A length below the 16-byte entry header also stops the walk,
        // which could otherwise stay in place for good.
        if (length < 16 || (le16(root, at + 12) & 2))
            break;
        // The key follows the entry header, with its length at byte 10. The data is found through
        // the offset and length at bytes 0 and 2.
        entries.append({root.mid(at + 16, le16(root, at + 10)),
                        root.mid(at + le16(root, at), le16(root, at + 2))});
        at += length;
    }
    return entries;
}

// The id sleuthkit gives the attribute of a type and name in a record ("9-144-3" for $SDH).
QString attributeAddress(SleuthKitVolume &volume, int record, int type, const QString &name)
{
    // The id is read from the istat listing instead of being fixed here, so the checks do not
    // depend on the order in which ids were given out. If istat fails, the text has no match and
    // the address is empty.
    QString text;
    volume.istat(record, &text);
    // The name is escaped because the dollar sign in names such as $SDH would otherwise mean the
    // end of a line.
    const QRegularExpression attr(
        QStringLiteral("^Type: \\S+ \\(%1-(\\d+)\\)\\s+Name: %2\\s")
            .arg(type)
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const auto m = attr.match(text);
    return m.hasMatch() ? QStringLiteral("%1-%2-%3").arg(record).arg(type).arg(m.captured(1))
                        : QString();
}

// Fetches the raw $INDEX_ROOT, type 0x90 or 144, by name, as one record can hold several. An index
// that is not found gives an empty array, which the size check in contents reports.
QByteArray indexRoot(SleuthKitVolume &volume, int record, const QString &name)
{
    const QString address = attributeAddress(volume, record, 0x90, name);
    return address.isEmpty() ? QByteArray() : volume.icat(address);
}

} // namespace

namespace VolumeCheck {

// Checks the raw bytes of the system files, where the istat checks see just sizes and flags. The
// device is read while the checks run and nothing is written to it.
void contents(const QString &device, const ExpectedVolume &e)
{
    SleuthKitVolume volume(device);
    QVERIFY2(volume.isOpen(), qPrintable(volume.error()));
    // $Boot holds the boot image at cluster 0.
    QCOMPARE(volume.icat(QStringLiteral("7")), DiskBytes::read(device, 0, 8192));

    // The $MFT bitmap: records 0-15 and 24-26 in use.
    const QByteArray mftBits = volume.icat(QStringLiteral("0-176"));
    // The size is settled first so that the bit loop stays inside the array.
    QCOMPARE(qint64(mftBits.size()), e.mftBitmapBytes);
    // Bits past the last record must be clear here: 27 records take an 8-byte bitmap, and bits 27
    // to 63 are 0. $Bitmap has the opposite rule for its tail.
    for (qint64 n = 0; n < e.mftBitmapBytes * 8; ++n)
        QVERIFY2(bitSet(mftBits, n) == (n < 16 || (n >= 24 && n <= 26)), qPrintable(QString::number(n)));

    // $LogFile: all 0xFF.
    QCOMPARE(volume.icat(QStringLiteral("2")), QByteArray(int(e.logFileSize), '\xFF'));

    // $AttrDef: 2560 bytes, the 16th entry empty.
    const QByteArray attrDef = volume.icat(QStringLiteral("4"));
    // 16 entries of 160 bytes; the last one starts at byte 2400.
    QCOMPARE(attrDef.size(), 2560);
    QCOMPARE(attrDef.mid(15 * 160), QByteArray(160, '\0'));

    // $UpCase samples from each of its building rules.
    const QByteArray upcase = volume.icat(QStringLiteral("10"));
    // One 16-bit value for each of the 65536 code units.
    QCOMPARE(upcase.size(), 131072);
    // Pairs of a code unit and its expected upper case, found at twice the code unit as byte
    // offset. 0x0041, 0x0131 and 0xFFFF must map to themselves.
    const QVector<QPair<int, int>> upper = {
        {0x0041, 0x0041}, {0x0061, 0x0041}, {0x00FF, 0x0178}, {0x0101, 0x0100}, {0x0131, 0x0131},
        {0x03C2, 0x03A3}, {0x2D00, 0x10A0}, {0xFF41, 0xFF21}, {0xFFFF, 0xFFFF}};
    for (const auto &u : upper)
        QVERIFY2(le16(upcase, 2 * u.first) == u.second, qPrintable(QString::number(u.first, 16)));

    // $Secure:$SDS: two entries whose hashes match their descriptors, and the mirror copy.
    const QByteArray sds = volume.icat(QStringLiteral("9-128"));
    // 0x40000 bytes for the first copy and 252 for the second give 262396.
    QCOMPARE(sds.size(), 262396);
    // Offset and security id of the two entries. The first is 124 bytes long and the second starts
    // at the next multiple of 16, which is 128.
    const QVector<QPair<int, quint32>> entries = {{0, 0x100}, {128, 0x101}};
    for (const auto &entry : entries) {
        const int at = entry.first;
        // The 20-byte entry header holds the hash at byte 0, the id at 4, the entry's own offset
        // at 8 and its length at 16.
        QCOMPARE(le32(sds, at + 4), entry.second);
        QCOMPARE(le32(sds, at + 8), quint32(at));
        QCOMPARE(le32(sds, at + 16), 124u);
        // The descriptor is what follows the header: 124 - 20 = 104 bytes, or 26 words for the
        // hash.
        QCOMPARE(le32(sds, at), secureHash(sds.mid(at + 20, 104)));
    }
    // The loop proves just that hash and descriptor agree; these fixed values also catch a change
    // in the descriptors themselves.
    QCOMPARE(le32(sds, 0), 0xF80312F0u);
    QCOMPARE(le32(sds, 128), 0x00B32451u);
    QCOMPARE(sds.mid(124, 4), QByteArray(4, '\0'));
    // The second entry ends at 128 + 124 = 252, and from there to the mirror copy the stream must
    // be zero.
    QCOMPARE(sds.mid(252, 0x40000 - 252), QByteArray(0x40000 - 252, '\0'));
    // The copy starts at 256 KiB and repeats the two entries along with the gap between them.
    QCOMPARE(sds.mid(0x40000), sds.left(252));

    // $Bitmap: the bits past the last cluster, to the end of the last 8-byte word, are set.
    const QByteArray lcnBits = volume.icat(QStringLiteral("6"));
    QCOMPARE(qint64(lcnBits.size()), e.lcnBitmapBytes);
    // For 100 clusters the bitmap has 16 bytes, so bits 100 to 127 must be set; they stand for
    // clusters that do not exist and must not look free.
    for (qint64 n = e.clusters; n < e.lcnBitmapBytes * 8; ++n)
        QVERIFY2(bitSet(lcnBits, n), qPrintable(QString::number(n)));

    // The root directory's index block: twelve names in collation order, each with the record
    // and sequence number of its file.
    const QByteArray indx = withoutFixups(volume.icat(QStringLiteral("5-160")));
    // Also stops here when withoutFixups returned nothing, before the header fields are read.
    QCOMPARE(indx.left(4), QByteArray("INDX"));
    QStringList rootEntries;
    // The index header sits at byte 24 of the block and entry offsets count from it. The walk ends
    // at the entry with flag 2.
    for (int at = 24 + int(le32(indx, 24)); at + 16 <= indx.size() && !(le16(indx, at + 12) & 2);
         at += le16(indx, at + 8)) {
        // The key is a $FILE_NAME value: its length in UTF-16 units is at byte 64 and the name
        // itself starts at byte 66.
        const int key = at + 16;
        const QString name = QString::fromUtf16(
            reinterpret_cast<const ushort *>(indx.constData() + key + 66), uchar(indx.at(key + 64)));
        // The first 8 bytes of an entry are the file reference, with the record number in the low
        // 48 bits and the sequence number above them. 4000000000004 in hex is record 4 with
        // sequence 4.
        rootEntries << QStringLiteral("%1 %2").arg(name).arg(
            qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(indx.constData()) + at), 0,
            16);
    }
    // The dot comes last because its code, 0x2E, is above that of the dollar sign, 0x24.
    QCOMPARE(rootEntries,
             QStringList({"$AttrDef 4000000000004", "$BadClus 8000000000008",
                          "$Bitmap 6000000000006", "$Boot 7000000000007", "$Extend b00000000000b",
                          "$LogFile 2000000000002", "$MFT 1000000000000", "$MFTMirr 1000000000001",
                          "$Secure 9000000000009", "$UpCase a00000000000a", "$Volume 3000000000003",
                          ". 5000000000005"}));

    // The view indexes: collation rules, and the entries in collation order.
    const QByteArray sdh = indexRoot(volume, 9, QStringLiteral("$SDH"));
    const QByteArray sii = indexRoot(volume, 9, QStringLiteral("$SII"));
    const QByteArray quotaQ = indexRoot(volume, 24, QStringLiteral("$Q"));
    const QByteArray quotaO = indexRoot(volume, 24, QStringLiteral("$O"));
    const QByteArray objId = indexRoot(volume, 25, QStringLiteral("$O"));
    const QByteArray reparse = indexRoot(volume, 26, QStringLiteral("$R"));
    const QByteArray extend = indexRoot(volume, 11, QStringLiteral("$I30"));
    const QVector<QPair<QByteArray, quint32>> collations = {
        {sdh, 18}, {sii, 16}, {quotaQ, 16}, {quotaO, 17}, {objId, 19}, {reparse, 19}, {extend, 1}};
    for (const auto &c : collations) {
        // 48 bytes are the size of an empty index, so the header reads here and in viewEntries
        // stay in range.
        QVERIFY(c.first.size() >= 48);
        QCOMPARE(le32(c.first, 4), c.second);
    }
    // The first field of an index root is the type of the indexed attribute, here 0x30 for
    // $FILE_NAME.
    QCOMPARE(le32(extend, 0), 0x30u);
    QCOMPARE(viewEntries(objId).size(), 0);
    QCOMPARE(viewEntries(reparse).size(), 0);

    // $SDH by hash (0x101's hash is the smaller), $SII by security id; each holds the $SDS header.
    const QVector<ViewEntry> sdhEntries = viewEntries(sdh);
    QCOMPARE(sdhEntries.size(), 2);
    // An $SDH key is the hash followed by the security id, so the id is at byte 4.
    QCOMPARE(le32(sdhEntries[0].key, 4), 0x101u);
    QCOMPARE(le32(sdhEntries[1].key, 4), 0x100u);
    // The 20 bytes at 128 are the header of the second $SDS entry; the index repeats it so that
    // the descriptor can be located.
    QCOMPARE(sdhEntries[0].data, sds.mid(128, 20));
    QCOMPARE(sdhEntries[1].data, sds.mid(0, 20));
    const QVector<ViewEntry> siiEntries = viewEntries(sii);
    QCOMPARE(siiEntries.size(), 2);
    // An $SII key is the id alone, compared with the id field of the $SDS header at 0 + 4 and 128
    // + 4.
    QCOMPARE(siiEntries[0].key, sds.mid(4, 4));
    QCOMPARE(siiEntries[1].key, sds.mid(132, 4));
    QCOMPARE(siiEntries[0].data, sds.mid(0, 20));

    // $Quota: default limits for owner ids 1 and 0x100, and the administrators' SID to 0x100.
    const QByteArray admins = QByteArray::fromHex("0102000000000005200000002002000000");
    const QVector<ViewEntry> quota = viewEntries(quotaQ);
    QCOMPARE(quota.size(), 2);
    QCOMPARE(le32(quota[0].key, 0), 1u);
    QCOMPARE(le32(quota[1].key, 0), 0x100u);
    // 48 bytes of quota data. The fourth field is the fixed time that is checked further down,
    // stored with its low byte first.
    const QByteArray control = QByteArray::fromHex(
        "02000000" "01000000" "0000000000000000" "00803ed5deb19d01"
        "ffffffffffffffff" "ffffffffffffffff" "0000000000000000");
    QCOMPARE(quota[0].data, control);
    // The entry for 0x100 carries the SID behind the same 48 bytes, the one for owner 1 does not.
    QCOMPARE(quota[1].data, control + admins.left(16));
    const QVector<ViewEntry> owners = viewEntries(quotaO);
    QCOMPARE(owners.size(), 1);
    // $O maps the other way round from $Q, from a SID to its owner id.
    QCOMPARE(owners[0].key, admins.left(16));
    QCOMPARE(le32(owners[0].data, 0), 0x100u);

    // Every timestamp is the fixed time, 1970-01-01 in NTFS units ($STANDARD_INFORMATION holds
    // four from offset 0, $FILE_NAME four from offset 8).
    constexpr quint64 fixedTime = 0x019DB1DED53E8000ull;
    // Stops at 26 because the filler records after it have no attributes at all.
    for (int record = 0; record <= 26; ++record) {
        QVector<QPair<QString, int>> times = {{QStringLiteral("%1-16").arg(record), 0}};
        if (record < 12 || record >= 24) // the named records
            times.append({QStringLiteral("%1-48").arg(record), 8});
        for (const auto &t : times) {
            const QByteArray value = volume.icat(t.first);
            // Four times of 8 bytes have to fit behind the offset before they are read.
            QVERIFY2(value.size() >= t.second + 32, qPrintable(t.first));
            for (int i = 0; i < 4; ++i)
                QVERIFY2(qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(
                             value.constData() + t.second + 8 * i))
                             == fixedTime,
                         qPrintable(t.first));
        }
    }

    // The root descriptor: owner and group where they belong.
    const QByteArray rootSd = volume.icat(QStringLiteral("5-80"));
    QCOMPARE(rootSd.size(), 4140);
    // The offsets of owner and group. The owner takes the 12 bytes from 4116, and the group the 12
    // from 4128 up to the end at 4140.
    QCOMPARE(le32(rootSd, 4), 4116u);
    QCOMPARE(le32(rootSd, 8), 4128u);
}


// Checks the fields of the boot sector straight from the device, then compares the backup with it.
// No reading library is involved, so a wrong field shows up here by its offset.
void bootSectors(const QString &device, const ExpectedVolume &e)
{
    const QByteArray boot = DiskBytes::read(device, 0, 512);
    QCOMPARE(boot.size(), 512);
    const auto *b = reinterpret_cast<const uchar *>(boot.constData());
    // Three bytes of jump code and the name NTFS padded to eight characters.
    QCOMPARE(boot.left(11), QByteArray("\xEB\x52\x90NTFS    "));
    QCOMPARE(int(qFromLittleEndian<quint16>(b + 11)), e.sectorSize);
    // Sectors per cluster: 4096-byte clusters on 512-byte sectors are stored as 8.
    QCOMPARE(qint64(b[13]), e.clusterSize / e.sectorSize);
    QCOMPARE(boot.mid(14, 7), QByteArray(7, '\0'));
    QCOMPARE(int(b[21]), 0xF8);
    QCOMPARE(qFromLittleEndian<quint32>(b + 24), 0u);
    QCOMPARE(qint64(qFromLittleEndian<quint32>(b + 28)), e.hiddenSectors);
    QCOMPARE(int(b[36]), 0x80);
    QCOMPARE(int(b[38]), 0x80);
    // The count leaves out the backup boot sector, as ExpectedVolume::compute does.
    QCOMPARE(qFromLittleEndian<qint64>(b + 40), e.numSectors);
    QCOMPARE(qFromLittleEndian<qint64>(b + 48), e.mftLcn);
    QCOMPARE(qFromLittleEndian<qint64>(b + 56), e.mftMirrLcn);
    // NTFS stores these sizes as a count of clusters, or as a negative power of two when the
    // record is smaller than a cluster. With 4096-byte clusters a 1024-byte record gives -10 and a
    // 4096-byte index block gives 1.
    auto perRecord = [&](qint64 bytes) {
        if (bytes >= e.clusterSize)
            return int(bytes / e.clusterSize);
        int log = 0;
        while ((qint64(1) << log) < bytes)
            ++log;
        return -log;
    };
    // The byte is signed, so it goes through qint8 first: 0xF6 would otherwise compare as 246 and
    // not as -10.
    QCOMPARE(int(qint8(b[64])), perRecord(e.mftRecordSize));
    QCOMPARE(int(qint8(b[68])), perRecord(e.indexBlockSize));
    QCOMPARE(qFromLittleEndian<quint64>(b + 72), e.serial);
    QCOMPARE(qFromLittleEndian<quint32>(b + 80), 0u);
    QCOMPARE(boot.mid(510, 2), QByteArray("\x55\xAA"));

    // The backup sits right after the volume, in the sector(s) kept out of it.
    const int backupBytes = e.backupBootBytes();
    // The length is one sector but at least 512 bytes, so two sectors are compared when they have
    // 256 bytes.
    const QByteArray primary = DiskBytes::read(device, 0, backupBytes);
    const QByteArray backup = DiskBytes::read(device, e.numSectors * e.sectorSize, backupBytes);
    // read returns fewer bytes when the device ends early; the size check tells that case from
    // differing contents.
    QCOMPARE(backup.size(), backupBytes);
    QVERIFY2(backup == primary, "backup boot sector differs from sector 0");
}

// Compares the volume as sleuthkit understands it in three passes: the fsstat summary, the file
// tree from fls, and the attributes of the expected records through istat.
void sleuthKit(const QString &device, const ExpectedVolume &e)
{
    SleuthKitVolume volume(device);
    QVERIFY2(volume.isOpen(), qPrintable(volume.error()));
    QString fs;
    QVERIFY2(volume.fsstat(&fs), qPrintable(volume.error()));
    const QMap<QString, QString> f = parseFsstat(fs.toUtf8());
    QCOMPARE(f.value("File System Type"), QStringLiteral("NTFS"));
    QCOMPARE(f.value("Version"), QStringLiteral("Windows XP"));
    // The serial is printed as 16 upper-case hex digits, so leading zeros have to be filled in.
    QCOMPARE(f.value("Volume Serial Number"),
             QStringLiteral("%1").arg(e.serial, 16, 16, QLatin1Char('0')).toUpper());
    QCOMPARE(f.value("Volume Name"), e.label);
    QCOMPARE(f.value("First Cluster of MFT"), QString::number(e.mftLcn));
    QCOMPARE(f.value("First Cluster of MFT Mirror"), QString::number(e.mftMirrLcn));
    QCOMPARE(f.value("Size of MFT Entries"), QStringLiteral("%1 bytes").arg(e.mftRecordSize));
    QCOMPARE(f.value("Size of Index Records"), QStringLiteral("%1 bytes").arg(e.indexBlockSize));
    QCOMPARE(f.value("Root Directory"), QStringLiteral("5"));
    QCOMPARE(f.value("Sector Size"), QString::number(e.sectorSize));
    QCOMPARE(f.value("Cluster Size"), QString::number(e.clusterSize));
    // Ranges name the last cluster or sector, which is one less than the count.
    QCOMPARE(f.value("Total Cluster Range"), QStringLiteral("0 - %1").arg(e.clusters - 1));
    QCOMPARE(f.value("Total Sector Range"), QStringLiteral("0 - %1").arg(e.numSectors - 1));
    // The table is compared as one block of text, so names, sizes, flags and their order are
    // covered together.
    QVERIFY2(fs.contains(kAttrDefLines), qPrintable(fs));

    // The tree: every named system file under its parent, with its record number.
    const RunResult ls = runTool(QStringLiteral("fls"), {QStringLiteral("-r"), device});
    QVERIFY2(ls.finished && ls.exitCode == 0, qPrintable(ls.describe()));
    QStringList tree; // "path type inode"
    // Captures the plus signs of the nesting, the two type letters, the record number and the
    // name. The name stops at a colon, so a stream such as $Secure:$SDS counts as $Secure.
    const QRegularExpression line(QStringLiteral("^(\\+*) ?(\\S)/(\\S) (?:\\* )?(\\d+)-\\d+-\\d+:\\t([^:]*)"));
    QString currentDir;
    for (const QByteArray &raw : ls.out.toUtf8().split('\n')) {
        const auto m = line.match(QString::fromUtf8(raw));
        if (!m.hasMatch() || m.captured(5).startsWith(QLatin1String("$OrphanFiles")))
            continue;
        // One remembered directory is enough, since the expected tree goes no deeper than the
        // children of $Extend.
        const bool nested = !m.captured(1).isEmpty();
        if (!nested)
            currentDir = m.captured(5);
        const QString path = nested ? currentDir + QLatin1Char('/') + m.captured(5) : m.captured(5);
        const QString entry = path + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(4);
        if (!tree.contains(entry))
            tree << entry; // streams of one file share a line each
    }
    // Sorting makes the comparison independent of the order fls prints; the expected list is
    // written in sorted order.
    tree.sort();
    const QStringList want = {"$AttrDef r 4", "$BadClus r 8", "$Bitmap r 6", "$Boot r 7",
                              "$Extend d 11", "$Extend/$ObjId r 25", "$Extend/$Quota r 24",
                              "$Extend/$Reparse r 26", "$LogFile r 2", "$MFT r 0", "$MFTMirr r 1",
                              "$Secure r 9", "$UpCase r 10", "$Volume r 3"};
    QCOMPARE(tree, want);

    for (const Record &rec : expectedRecords(e)) {
        checkIstat(volume, rec);
        // Stops at the first bad record, so its message is not buried under failures of later
        // ones.
        if (QTest::currentTestFailed())
            return;
    }
}

// Checks the volume through libntfs-3g as a second reader, first its general figures and names,
// then the clusters marked in $Bitmap.
void libntfsInfo(const QString &device, const ExpectedVolume &e)
{
    const RunResult info = runTool(readbackPath(), {QStringLiteral("info"), device});
    QVERIFY2(info.finished && info.exitCode == 0, qPrintable(info.describe()));
    QCOMPARE(keyValue(info.out, "version"), QStringLiteral("3.1"));
    QCOMPARE(keyValue(info.out, "sector_size"), QString::number(e.sectorSize));
    QCOMPARE(keyValue(info.out, "cluster_size"), QString::number(e.clusterSize));
    QCOMPARE(keyValue(info.out, "mft_record_size"), QString::number(e.mftRecordSize));
    QCOMPARE(keyValue(info.out, "index_record_size"), QString::number(e.indexBlockSize));
    QCOMPARE(keyValue(info.out, "clusters"), QString::number(e.clusters));
    QCOMPARE(keyValue(info.out, "mft_lcn"), QString::number(e.mftLcn));
    QCOMPARE(keyValue(info.out, "mftmirr_lcn"), QString::number(e.mftMirrLcn));
    QCOMPARE(keyValue(info.out, "volume_flags"), QStringLiteral("0x0000"));
    QCOMPARE(keyValue(info.out, "label"), e.label);
    // Compares the reader's count of free clusters with the sum of the areas from usedClusters.
    QCOMPARE(keyValue(info.out, "free_clusters"), QString::number(e.clusters - e.usedClusters()));
    // Index order is file-name collation order.
    QCOMPARE(keyValues(info.out, "root"),
             QStringList({". 5", ".. 5", "$AttrDef 4", "$BadClus 8", "$Bitmap 6", "$Boot 7",
                          "$Extend 11", "$LogFile 2", "$MFT 0", "$MFTMirr 1", "$Secure 9",
                          "$UpCase 10", "$Volume 3"}));
    // The two dots lead back to the root, record 5, so the parent link of $Extend is covered too.
    QCOMPARE(keyValues(info.out, "extend"),
             QStringList({". 11", ".. 5", "$ObjId 25", "$Quota 24", "$Reparse 26"}));

    // $Bitmap: the fixed areas are in use, and nothing else but the system values.
    const RunResult bm = runTool(readbackPath(), {QStringLiteral("bitmap"), device});
    QVERIFY2(bm.finished && bm.exitCode == 0, qPrintable(bm.describe()));
    QVector<QPair<qint64, qint64>> runs;
    qint64 used = 0;
    for (const QByteArray &l : bm.out.toUtf8().split('\n')) {
        const QList<QByteArray> f = l.split(' ');
        // A line "used 0 3" stands for three clusters in use from cluster 0; lines of another form
        // are skipped.
        if (f.size() == 3 && f[0] == "used") {
            runs.append({f[1].toLongLong(), f[2].toLongLong()});
            used += f[2].toLongLong();
        }
    }
    // The whole range has to lie inside one run. Neighbouring areas may share it: boot clusters 0
    // and 1 and the $MFT bitmap in cluster 2 fit a run of three.
    auto covered = [&](qint64 first, qint64 count) {
        for (const auto &run : runs) {
            if (first >= run.first && first + count <= run.first + run.second)
                return true;
        }
        return false;
    };
    QVERIFY(covered(0, e.bootClusters));
    QVERIFY(covered(e.mftBitmapLcn, 1));
    QVERIFY(covered(e.mftLcn, e.mftClusters));
    QVERIFY(covered(e.mftMirrLcn, e.mftMirrClusters));
    QVERIFY(covered(e.logFileLcn, e.logFileSize / e.clusterSize));
    // The areas above may lie inside longer runs, so the total is what shows that no further
    // cluster is marked.
    QCOMPARE(used, e.usedClusters());
}

// Hands the byte count to the reader's readback command and needs both a clean exit and its ok
// line.
void libntfsReadBack(const QString &device, qint64 bytes)
{
    const RunResult rb = runTool(readbackPath(),
                                 {QStringLiteral("readback"), device, QString::number(bytes)});
    QVERIFY2(rb.finished && rb.exitCode == 0, qPrintable(rb.describe()));
    QVERIFY(rb.out.contains("readback=ok\n"));
}

// Runs the checks from the raw boot sector up to the file level. A failed check leaves just the
// function it is in, so the test state is asked after each one. The read back comes last because
// it adds a file and changes the volume the others expect to be fresh.
void all(const QString &device, const ExpectedVolume &e)
{
    bootSectors(device, e);
    if (QTest::currentTestFailed())
        return;
    sleuthKit(device, e);
    if (QTest::currentTestFailed())
        return;
    contents(device, e);
    if (QTest::currentTestFailed())
        return;
    libntfsInfo(device, e);
    if (QTest::currentTestFailed())
        return;
    // libntfs-3g grows $MFT by dozens of records for the first new file; on the smallest volumes
    // with 4096-byte records that leaves only a few clusters for data.
    const bool cramped = e.clusters < 1024 && e.mftRecordSize > 1024;
    // The sizes are 4219 and 102523 bytes. The extra 123 makes the data end inside a cluster,
    // since cluster sizes start at 4096.
    libntfsReadBack(device, cramped ? 4096 + 123 : 100 * 1024 + 123);
}

} // namespace VolumeCheck
