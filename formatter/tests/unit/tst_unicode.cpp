// The Unicode layer: UTF-8 conversion with its refusals, the upcase table and name collation.
#include "base/unistr.h"

#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <vector>

using namespace marrowfen;

namespace {

// Builds a fresh table with one entry for each 16-bit code unit, so any ntfschar value can index
// it without a range check. It is returned by value and the caller owns it.
std::vector<ntfschar> upcaseTable()
{
    std::vector<ntfschar> table(65536);
    // The length is in bytes: 65536 entries of 2 bytes make 131072. The collation calls further
    // down take the entry count, 65536, instead.
    marrowfen::ntfs_upcase_table_build(table.data(), 131072);
    return table;
}

// Widens each byte to one code unit, which matches UTF-8 decoding only for ASCII text. It stops at
// the first NUL, and the cast through unsigned char keeps bytes from 0x80 up from turning
// negative.
QVector<ntfschar> units(const char *text)
{
    QVector<ntfschar> out;
    for (const char *p = text; *p; ++p)
        out << ntfschar(static_cast<unsigned char>(*p));
    return out;
}

} // namespace

class TestUnicode : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void nameLimits();
    void upcase_data();
    void upcase();
    void collation_data();
    void collation();
};

void TestUnicode::conversion_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QVector<ntfschar>>("expected"); // empty: refused
    QTest::addColumn<int>("error");

    QTest::newRow("ASCII") << QByteArray("Disk") << units("Disk") << 0;
    QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << QVector<ntfschar>{0x00E9} << 0;
    QTest::newRow("three bytes") << QByteArray("\xE4\xB8\xAD") << QVector<ntfschar>{0x4E2D} << 0;
    // U+1D11E less 0x10000 is 0xD11E. Its upper ten bits, 0x34, give 0xD834 and its lower ten,
    // 0x11E, give 0xDD1E.
    QTest::newRow("surrogate pair") << QByteArray("\xF0\x9D\x84\x9E")
                                    << QVector<ntfschar>{0xD834, 0xDD1E} << 0;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF")
                                        << QVector<ntfschar>{0xDBFF, 0xDFFF} << 0;
    // The payload bits are all zero, so a lax decoder would yield a NUL unit in the middle of a
    // name.
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << QVector<ntfschar>() << EILSEQ;
    // These bytes carry 0x2F, a slash, which has a one-byte form; only the shortest encoding is
    // accepted.
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << QVector<ntfschar>()
                                          << EILSEQ;
    // The payload is 0xD800, half of a surrogate pair, which UTF-8 may not encode.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QVector<ntfschar>()
                                       << EILSEQ;
    // This decodes to 0x110000, one past the highest code point accepted above.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QVector<ntfschar>()
                                     << EILSEQ;
    // The valid letter in front makes the refusal come after a good character, so a partly
    // converted result must not be handed back.
    QTest::newRow("lead byte F5") << QByteArray("a\xF5\x80\x80\x80") << QVector<ntfschar>()
                                  << EILSEQ;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << QVector<ntfschar>() << EILSEQ;
    // The string's terminating NUL stands where the continuation byte is due, and the decoder has
    // to stop there.
    QTest::newRow("truncated sequence") << QByteArray("\xC3") << QVector<ntfschar>() << EILSEQ;
    QTest::newRow("bad continuation") << QByteArray("\xC3\x28") << QVector<ntfschar>() << EILSEQ;
    // This row and the next pin the limit: 1023 units pass and 1024 are refused.
    QTest::newRow("1023 units") << QByteArray(1023, 'a') << QVector<ntfschar>(1023, 'a') << 0;
    QTest::newRow("1024 units") << QByteArray(1024, 'a') << QVector<ntfschar>() << ENAMETOOLONG;
}

void TestUnicode::conversion()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QVector<ntfschar>, expected);
    QFETCH(int, error);

    ntfschar *out = nullptr;
    // Cleared so that a value left by an earlier call cannot satisfy the comparison below.
    errno = 0;
    const int len = marrowfen::ntfs_mbstoucs(utf8.constData(), &out);
    if (error) {
        QCOMPARE(len, -1);
        QCOMPARE(errno, error);
        QVERIFY(!out);
        return;
    }
    // Checked before the range is built: QCOMPARE returns on a mismatch, so a length of -1 never
    // reaches the pointer arithmetic.
    QCOMPARE(len, expected.size());
    QCOMPARE(QVector<ntfschar>(out, out + len), expected);
    // The returned length leaves out the terminator, which sits just behind the last unit.
    QCOMPARE(out[len], ntfschar(0));
    std::free(out);
}

void TestUnicode::nameLimits()
{
    int len = -1;
    ntfschar *name = marrowfen::ntfs_str2ucs(QByteArray(255, 'n').constData(), &len);
    // AT_UNNAMED is compared by address: a real name has to be a different, non-null pointer.
    QVERIFY(name && name != AT_UNNAMED);
    QCOMPARE(len, 255);
    marrowfen::ntfs_ucsfree(name);

    errno = 0;
    QVERIFY(!marrowfen::ntfs_str2ucs(QByteArray(256, 'n').constData(), &len));
    QCOMPARE(errno, ENAMETOOLONG);

    // An empty and a null string both give the shared AT_UNNAMED pointer with length 0, not a
    // failure, and the test does not free it.
    QCOMPARE(marrowfen::ntfs_str2ucs("", &len), AT_UNNAMED);
    QCOMPARE(len, 0);
    QCOMPARE(marrowfen::ntfs_str2ucs(nullptr, &len), AT_UNNAMED);
    QCOMPARE(len, 0);
}

void TestUnicode::upcase_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("upper");

    QTest::newRow("a") << 0x0061 << 0x0041;
    QTest::newRow("z") << 0x007A << 0x005A;
    // 0x7B directly follows z. A range one too long would subtract 0x20 and give 0x5B.
    QTest::newRow("{ is not a letter") << 0x007B << 0x007B;
    // 0x00F7 lies among letters whose capitals are 0x20 lower, but must not become 0x00D7, the
    // multiplication sign.
    QTest::newRow("division sign") << 0x00F7 << 0x00F7;
    QTest::newRow("y diaeresis") << 0x00FF << 0x0178;
    QTest::newRow("a macron") << 0x0101 << 0x0100;
    QTest::newRow("A macron stays") << 0x0100 << 0x0100;
    // Unicode's capital for this letter is the ASCII I; this table leaves it unchanged.
    QTest::newRow("dotless i") << 0x0131 << 0x0131;
    QTest::newRow("final sigma") << 0x03C2 << 0x03A3;
    QTest::newRow("cyrillic ie") << 0x0450 << 0x0400;
    QTest::newRow("georgian") << 0x2D00 << 0x10A0;
    QTest::newRow("later rows win") << 0x028C << 0x0245;
    QTest::newRow("fullwidth a") << 0xFF41 << 0xFF21;
    QTest::newRow("last entry") << 0xFFFF << 0xFFFF;
}

void TestUnicode::upcase()
{
    QFETCH(int, code);
    QFETCH(int, upper);
    QCOMPARE(int(upcaseTable()[code]), upper);
}

void TestUnicode::collation_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("order");

    QTest::newRow("abc < ABD ignoring case") << "abc" << "ABD" << true << -1;
    QTest::newRow("abc = ABC ignoring case") << "abc" << "ABC" << true << 0;
    QTest::newRow("ABC < abc case-sensitively") << "ABC" << "abc" << false << -1;
    QTest::newRow("abc < abcd") << "abc" << "abcd" << false << -1;
    // The first differing unit decides before the length does: 0x41 is below 0x61.
    QTest::newRow("ABC < abcd") << "ABC" << "abcd" << false << -1;
    QTest::newRow("$MFT > $Extend") << "$MFT" << "$Extend" << true << 1;
    // The longer name still sorts first, because $ is 0x24 and the full stop 0x2E.
    QTest::newRow("$Volume < .") << "$Volume" << "." << true << -1;
}

void TestUnicode::collation()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ignoreCase);
    QFETCH(int, order);

    const std::vector<ntfschar> table = upcaseTable();
    // Both pointers lead into the fetched strings, which must stay alive and unchanged until the
    // last comparison.
    const auto *ua = reinterpret_cast<const ntfschar *>(a.utf16());
    const auto *ub = reinterpret_cast<const ntfschar *>(b.utf16());
    const IGNORE_CASE_BOOL ic = ignoreCase ? IGNORE_CASE : CASE_SENSITIVE;
    QCOMPARE(marrowfen::ntfs_names_full_collate(ua, a.size(), ub, b.size(), ic, table.data(), 65536), order);
    // Swapping the operands has to negate the result, which catches a comparison that is right in
    // one direction only.
    QCOMPARE(marrowfen::ntfs_names_full_collate(ub, b.size(), ua, a.size(), ic, table.data(), 65536), -order);
    // Equality has to agree with the ordering: true exactly when the order is 0.
    QCOMPARE(bool(marrowfen::ntfs_names_are_equal(ua, a.size(), ub, b.size(), ic, table.data(), 65536)),
             order == 0);
}

QTEST_APPLESS_MAIN(TestUnicode)
#include "tst_unicode.moc"
