// Size texts in decimal units, in the C, en_US and de_DE locales.
#include "SizeString.h"

#include <QLocale>
#include <QtTest>

class SizeStringTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each row. QTEST returns from sizes() at the first mismatch, so
    // without the reset a failed row would leave its locale behind as the default.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void sizes_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("enUS");
        QTest::addColumn<QString>("deDE");

        QTest::newRow("zero") << quint64(0) << "0B" << "0B" << "0B";
        QTest::newRow("999") << quint64(999) << "999B" << "999B" << "999B";
        QTest::newRow("1000") << quint64(1000) << "1KB" << "1KB" << "1KB";
        QTest::newRow("1536") << quint64(1536) << "1.5KB" << "1.5KB" << "1,5KB";
        // 1.999 rounds to 2.0 at one decimal, and a zero fraction is dropped together with its
        // separator.
        QTest::newRow("1999 rounds to 2") << quint64(1999) << "2KB" << "2KB" << "2KB";
        // 1.25 rounds up to 1.3, because MB texts have one decimal while the GB rows below have
        // two.
        QTest::newRow("1250000") << quint64(1250000) << "1.3MB" << "1.3MB" << "1,3MB";
        QTest::newRow("64 GB stick") << quint64(64023257088) << "64.02GB" << "64.02GB" << "64,02GB";
        QTest::newRow("500 GB disk") << quint64(500107862016) << "500.11GB" << "500.11GB" << "500,11GB";
        QTest::newRow("2 TB") << quint64(2000000000000) << "2TB" << "2TB" << "2TB";
        // 999.95 rounds to 1000.0 at one decimal, yet the text stays in MB instead of turning into
        // 1GB. Only en_US and de_DE group the digits.
        QTest::newRow("no carry into GB") << quint64(999950000) << "1000MB" << "1,000MB" << "1.000MB";
        QTest::newRow("424.7 GB keeps two places") << quint64(424701173760) << "424.70GB" << "424.70GB" << "424,70GB";
        QTest::newRow("PB is the last unit")
            << quint64(1234567890123456789ULL) << "1234.57PB" << "1,234.57PB" << "1.234,57PB";
        // 18446744073709551615 bytes divided by 10^15 gives 18446.74.
        QTest::newRow("largest count")
            << std::numeric_limits<quint64>::max() << "18446.74PB" << "18,446.74PB" << "18.446,74PB";
    }

    void sizes()
    {
        QFETCH(quint64, bytes);
        QLocale::setDefault(QLocale::c());
        QTEST(getSizeString(bytes), "c");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTEST(getSizeString(bytes), "enUS");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTEST(getSizeString(bytes), "deDE");
    }
};

QTEST_GUILESS_MAIN(SizeStringTest)
#include "tst_sizestring.moc"
