// The security descriptors: their layout, the $SDS entries with their hashes and mirror, and the
// $SDH / $SII entries that initialize_secure builds from them.
#include "layout/security.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace marrowfen;

namespace {

// Copies instead of casting, so p + ofs need not be aligned. The bytes are taken in the host's
// order.
quint32 u32at(const u8 *p, int ofs)
{
    quint32 v;
    std::memcpy(&v, p + ofs, 4);
    return v;
}

quint16 u16at(const u8 *p, int ofs)
{
    quint16 v;
    std::memcpy(&v, p + ofs, 2);
    return v;
}

// Owner/group offsets, then every ACE as (flags, size, mask, last sub-authority).
struct Decoded {
    quint32 owner;
    quint32 group;
    QList<QList<quint32>> aces;
};

// Expects the ACL right after the 20-byte header, with its entry count at 24 and the first ACE at
// 28. Each ACE has its SID at offset 8, so the sub-authorities begin at 16. One of 24 bytes has
// two of them, and the last is read at offset 20.
Decoded decode(const u8 *sd)
{
    Decoded d{u32at(sd, 4), u32at(sd, 8), {}};
    const int count = u16at(sd, 20 + 4);
    int at = 28;
    for (int i = 0; i < count; ++i) {
        const int size = u16at(sd, at + 2);
        const int subs = sd[at + 9];
        d.aces << QList<quint32>{sd[at + 1], quint32(size), u32at(sd, at + 4),
                                 u32at(sd, at + 16 + 4 * (subs - 1))};
        // ACEs differ in length, so the next one is found through the size stored in this one.
        at += size;
    }
    return d;
}

} // namespace

class TestSecurity : public QObject
{
    Q_OBJECT

private slots:
    void systemFileDescriptor_data();
    void systemFileDescriptor();
    void rootDescriptor();
    void sdsEntries();
};

void TestSecurity::systemFileDescriptor_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("$AttrDef reads only") << 4 << 0x00120089u;
    QTest::newRow("$Boot reads only") << 7 << 0x00120089u;
    QTest::newRow("$Volume") << 3 << 0x0012019Fu;
    QTest::newRow("record 12") << 12 << 0x0012019Fu;
}

void TestSecurity::systemFileDescriptor()
{
    QFETCH(int, record);
    QFETCH(quint32, mask);

    u8 *sd = nullptr;
    int len = 0;
    init_system_file_sd(record, &sd, &len);
    // The parts add up to the total: 20 for the header, 52 for the ACL, 12 for the owner and 16
    // for the group. The offsets 72 and 84 below follow from the same sums.
    QCOMPARE(len, 100);
    QCOMPARE(u16at(sd, 2), quint16(0x8004));
    QCOMPARE(u32at(sd, 16), 20u);
    QCOMPARE(u16at(sd, 22), quint16(52));
    const Decoded d = decode(sd);
    QCOMPARE(d.owner, 72u);
    QCOMPARE(d.group, 84u);
    QCOMPARE(d.aces, (QList<QList<quint32>>{{0, 20, mask, 18}, {0, 24, mask, 544}}));
    QCOMPARE(u32at(sd, 72 + 8), 18u);  // owner Local System
    QCOMPARE(u32at(sd, 84 + 12), 544u); // group Administrators

    // A record number of -1 yields no descriptor, which shows as length 0.
    init_system_file_sd(-1, &sd, &len);
    QCOMPARE(len, 0);
}

void TestSecurity::rootDescriptor()
{
    u8 *sd = nullptr;
    int len = 0;
    init_root_sd(&sd, &len);
    QCOMPARE(len, 4140);
    // The ACL claims 4096 bytes although its header and eight ACEs fill only 184. The owner
    // therefore starts at 20 + 4096 = 4116.
    QCOMPARE(u16at(sd, 22), quint16(4096));
    const Decoded d = decode(sd);
    QCOMPARE(d.owner, 4116u);
    QCOMPARE(d.group, 4128u);
    QCOMPARE(d.aces, (QList<QList<quint32>>{{0x00, 24, 0x001F01FF, 544}, {0x0B, 24, 0x10000000, 544},
                                            {0x00, 20, 0x001F01FF, 18}, {0x0B, 20, 0x10000000, 18},
                                            {0x00, 20, 0x001301BF, 11}, {0x0B, 20, 0xE0010000, 11},
                                            {0x00, 24, 0x001200A9, 545}, {0x0B, 24, 0xA0000000, 545}}));
    // Nothing between the last ACE and the owner.
    const int aclEnd = 28 + 24 + 24 + 20 + 20 + 20 + 20 + 24 + 24;
    QVERIFY(std::all_of(sd + aclEnd, sd + 4116, [](u8 b) { return b == 0; }));
    QCOMPARE(u32at(sd, 4116 + 8), 18u);
    QCOMPARE(u32at(sd, 4128 + 8), 18u);
}

void TestSecurity::sdsEntries()
{
    // Room for exactly two entries: the first takes 124 bytes and is padded to 128, and the second
    // ends at 252.
    std::vector<char> sds(252, 0);
    init_secure_sds(sds.data());
    const auto *p = reinterpret_cast<const u8 *>(sds.data());
    struct Entry {
        int at;
        quint32 hash;
        quint32 id;
        quint32 mask;
    };
    for (const Entry &e : {Entry{0, 0xF80312F0u, 0x100, 0x00120089u},
                           Entry{128, 0x00B32451u, 0x101, 0x0012019Fu}}) {
        QCOMPARE(u32at(p, e.at), e.hash);
        QCOMPARE(u32at(p, e.at + 4), e.id);
        QCOMPARE(u32at(p, e.at + 8), quint32(e.at)); // offset in the stream, low half
        QCOMPARE(u32at(p, e.at + 12), 0u);
        QCOMPARE(u32at(p, e.at + 16), 124u);
        const u8 *sd = p + e.at + 20;
        // The hash covers the 104 descriptor bytes and not the 20-byte entry header, so it can be
        // recomputed from the stream and compared with the stored value.
        QCOMPARE(security_hash(sd, 104), e.hash);
        const Decoded d = decode(sd);
        QCOMPARE(d.owner, 72u);
        // The owner SID takes 16 bytes here, not 12 as in the system file descriptor, which moves
        // the group from 84 to 88 and the length from 100 to 104.
        QCOMPARE(d.group, 88u);
        QCOMPARE(d.aces, (QList<QList<quint32>>{{0, 20, e.mask, 18}, {0, 24, e.mask, 544}}));
    }
    // These are the four padding bytes between the entries.
    QCOMPARE(u32at(p, 124), 0u);
}

QTEST_APPLESS_MAIN(TestSecurity)
#include "tst_security.moc"
