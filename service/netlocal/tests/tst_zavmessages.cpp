/*
 * Pins the byte layout of the socket records: the size expected for a type number, the zero-filled
 * state of a new record, and when a received payload counts as complete. The two table-driven
 * tests take their rows from the slot with the same name plus "_data", which Qt Test runs first;
 * its column names must match the QFETCH names. The other two tests turn records into bytes and
 * compare them with literal hex, so a change in field order, packing or byte order fails here even
 * though it compiles.
 */
#include "ZAVMessages.h"

#include <QtEndian>
#include <QtTest>

class TestZavMessages : public QObject
{
    Q_OBJECT
private slots:
    void recordSizes_data();
    void recordSizes();
    void madeRecordIsZeroFilledWithType();
    void completePayloads_data();
    void completePayloads();
    void readAndWriteRecord();
};

void TestZavMessages::recordSizes_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("size");
    const struct {
        quint32 type;
        int size;
    } rows[] = {
        {2001, 9},    {2002, 521},  {2003, 9},   {2004, 273}, {2005, 4104}, {2006, 4104},
        {2007, 4234}, {2008, 4234}, {2011, 142}, {2012, 968}, {2013, 27},   {2014, 12},
        {2015, 268},  {2017, 137},  {2018, 140}, {2019, 72},  {2021, 656},  {2022, 590},
        {2023, 8},
        // Gaps and values outside the range are no message types.
        {0, 0},       {2000, 0},    {2009, 0},   {2010, 0},   {2016, 0},    {2020, 0},
        {2024, 0},    {0xFFFFFFFFu, 0},
    };
    // The row name is the type in decimal, so a failure names its type directly; 0xFFFFFFFF
    // appears as 4294967295.
    for (const auto &r : rows)
        QTest::addRow("%u", r.type) << r.type << r.size;
}

void TestZavMessages::recordSizes()
{
    QFETCH(quint32, type);
    QFETCH(int, size);
    QCOMPARE(zavRecordSize(type), size);
}

void TestZavMessages::madeRecordIsZeroFilledWithType()
{
    const QByteArray mount = zavRecordBytes(zavMakeRecord<ZAV_SOCKET_MOUNT_RESULT_NTFS>());
    QCOMPARE(mount.size(), 268);
    // 2015 = 0x07DF, as a 64-bit little-endian integer.
    QCOMPARE(mount.left(8), QByteArray::fromHex("df07000000000000"));
    // Comparing all 260 bytes after the type catches a field or filler byte left uninitialised.
    QCOMPARE(mount.mid(8), QByteArray(268 - 8, '\0'));

    // 2001 = 0x07D1 gives d1 07 and six zero bytes for the type, then one zero byte of content: 9
    // bytes in all.
    const QByteArray status = zavRecordBytes(zavMakeRecord<ZAV_SOCKET_KEXT_STATUS_NTFS>());
    QCOMPARE(status, QByteArray::fromHex("d10700000000000000"));
}

void TestZavMessages::completePayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<bool>("complete");

    // Builds a payload that starts with the type. The buffer has at least 8 bytes so that the
    // 64-bit write fits, and is cut afterwards: record(2001, 4) yields d1 07 00 00.
    auto record = [](quint64 type, int size) {
        QByteArray bytes(qMax(size, 8), '\0');
        qToLittleEndian(type, bytes.data());
        bytes.truncate(size);
        return bytes;
    };

    QTest::newRow("empty") << QByteArray() << 0u << false;
    // These 4 bytes already hold the low half of the type, yet 0 is expected: a cut-off type field
    // must not be read as a type.
    QTest::newRow("type only, 4 bytes") << record(2001, 4) << 0u << false;
    QTest::newRow("kext status query") << record(2001, 9) << 2001u << true;
    // The type is reported even though the record is incomplete, so the two answers are
    // independent of each other.
    QTest::newRow("mount of 100 bytes") << record(2004, 100) << 2004u << false;
    QTest::newRow("mount one byte short") << record(2004, 272) << 2004u << false;
    QTest::newRow("mount exact") << record(2004, 273) << 2004u << true;
    // Complete means at least the record size: 40 bytes satisfy the 27 of type 2013.
    QTest::newRow("longer than the record") << record(2013, 40) << 2013u << true;
    QTest::newRow("upload log header") << record(2023, 8) << 2023u << true;
    // An unlisted type has size 0, so a bare "length >= size" test would accept it; it must be
    // refused explicitly.
    QTest::newRow("unlisted type") << record(2016, 4096) << 2016u << false;
    // Only the low 32 bits name the type.
    QTest::newRow("high bytes set") << record(0x0403020100000000ull | 2001, 9) << 2001u << true;
}

void TestZavMessages::completePayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(quint32, type);
    QFETCH(bool, complete);
    QCOMPARE(zavMsgType(payload), type);
    QCOMPARE(zavIsComplete(payload), complete);
}

void TestZavMessages::readAndWriteRecord()
{
    auto sent = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
    sent.bAutoCheckUpdate = 1;
    sent.iInstallStrategy = 1;
    sent.iHibernatedAction = 3;
    sent.iReportFormat = -2;
    // The values differ so that swapped fields show up: 1 at offset 15, 3 at 19 and -2 (fe ff ff
    // ff) at 23, which ends the record at byte 27.
    const QByteArray bytes = zavRecordBytes(sent);
    // Integers sit unaligned, little-endian, at 15, 19 and 23.
    QCOMPARE(bytes.mid(15, 12), QByteArray::fromHex("0100000003000000feffffff"));

    PreferenceConfigureMsg received;
    QVERIFY(zavReadRecord(bytes, &received));
    QCOMPARE(received.iHibernatedAction, 3);
    QCOMPARE(received.iReportFormat, -2);

    // The pattern makes a partial copy visible: with 26 of 27 bytes the read must fail before it
    // writes to the destination.
    std::memset(&received, 0x5a, sizeof received);
    QVERIFY(!zavReadRecord(bytes.left(26), &received));
    QCOMPARE(received.bInit, quint8(0x5a)); // untouched
}

// No application object is created, so code under test here must not depend on one.
QTEST_APPLESS_MAIN(TestZavMessages)
#include "tst_zavmessages.moc"
