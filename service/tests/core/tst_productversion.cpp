/*
 * Checks, row by row, how version text is split into numbers and how a version is read from a
 * property list. Each _data slot fills the table that Qt Test feeds to the slot of the same name.
 * Neither function is expected to report errors by other means than its result: a cleared valid
 * flag with fallback values, or an empty string.
 */
#include "ProductVersion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ProductVersionTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");

        // Major 3 is reported as 26, while the text stays as given.
        QTest::newRow("old numbering") << "3.2.5" << true << "3.2.5" << 26 << 2 << 5;
        QTest::newRow("four parts") << "26.1.7.100" << true << "26.1.7.100" << 26 << 1 << 7;
        // Fewer than three parts is invalid, and the text too is replaced by the fallback 26.0.0.
        QTest::newRow("two parts") << "26.1" << false << "26.0.0" << 26 << 0 << 0;
        QTest::newRow("empty") << "" << false << "26.0.0" << 26 << 0 << 0;
        // Validity depends on the number of parts, not on their content: a part that is no number,
        // or is empty as in "27..", counts as 0.
        QTest::newRow("not numbers") << "x.1.beta" << true << "x.1.beta" << 0 << 1 << 0;
        QTest::newRow("empty parts") << "27.." << true << "27.." << 27 << 0 << 0;
    }

    void parse()
    {
        QFETCH(QString, text);
        const ProductVersion v = parseProductVersion(text);
        QTEST(v.valid, "valid");
        QTEST(v.text, "version");
        QTEST(v.major, "major");
        QTEST(v.minor, "minor");
        QTEST(v.patch, "patch");
    }

    void readFromInfoPlist_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("version");

        QTest::newRow("string value")
            << QByteArray("<dict><key>CFBundleVersion</key><string>26.1.7</string></dict>")
            << "26.1.7";
        // Only a string value is accepted; an integer is not converted.
        QTest::newRow("number value")
            << QByteArray("<dict><key>CFBundleVersion</key><integer>26</integer></dict>") << "";
        QTest::newRow("missing key")
            << QByteArray("<dict><key>CFBundleName</key><string>X</string></dict>") << "";
        QTest::newRow("not a dictionary") << QByteArray("<string>26.1.7</string>") << "";
        QTest::newRow("broken XML") << QByteArray("<dict><key>CFBundleVersion") << "";
    }

    void readFromInfoPlist()
    {
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Info.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body
                   + "</plist>\n");
        // Closing flushes the text to disk before the reader opens the file by its path.
        file.close();
        QTEST(readBundleVersion(path), "version");
        QCOMPARE(readBundleVersion(dir.filePath(QStringLiteral("missing.plist"))), QString());
    }
};

QTEST_APPLESS_MAIN(ProductVersionTest)
#include "tst_productversion.moc"
