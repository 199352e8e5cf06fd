// USB serial numbers looked up by BSD name in system_profiler SPUSBDataType outputs.
#include "UsbSerialLookup.h"
#include "MacosSamples.h"

#include <QtTest>

namespace {

// Two devices: the first with a serial number and disk40, the second without one and disk4.
const char kNeighbours[] =
    "        Stick A:\n\n"
    "          Product ID: 0x5581\n"
    "          Serial Number: AAA111\n"
    "          Media:\n"
    "              BSD Name: disk40\n"
    "                  BSD Name: disk40s1\n\n"
    "        Stick B:\n\n"
    "          Product ID: 0x5582\n"
    "          Media:\n"
    "              BSD Name: disk4\n"
    "                  BSD Name: disk4s1\n";

} // namespace

class UsbSerialTest : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("bsdName");
        QTest::addColumn<QString>("serial");

        const QString hub = macosSample(QStringLiteral("system_profiler-usb-hub-flashdrive.txt"));
        const QString multi = macosSample(QStringLiteral("system_profiler-usb-multivolume-partial.txt"));
        const QString reader = macosSample(QStringLiteral("system_profiler-usb-cardreader-elcapitan-partial.txt"));
        QVERIFY(!hub.isEmpty() && !multi.isEmpty() && !reader.isEmpty());

        QTest::newRow("hub: volume of the flash drive") << hub << "disk1s1" << "0792181A2BDD";
        // The drive's own BSD Name line comes before its Product ID and serial number.
        QTest::newRow("hub: whole disk named before its serial") << hub << "disk1" << "";
        QTest::newRow("hub: unknown disk") << hub << "disk2s1" << "";
        QTest::newRow("multivolume: first volume") << multi << "disk2s1" << "575834314141384B30313133";
        QTest::newRow("multivolume: second volume") << multi << "disk2s2" << "575834314141384B30313133";
        QTest::newRow("multivolume: whole disk") << multi << "disk2" << "575834314141384B30313133";
        QTest::newRow("card reader: whole disk") << reader << "disk2" << "000000000820";
        // Named only at bus level, before any device block; the reader's own volume block is cut off.
        QTest::newRow("card reader: volume at bus level") << reader << "disk2s1" << "";
        QTest::newRow("disk4 is not disk40") << QString::fromLatin1(kNeighbours) << "disk4" << "";
        QTest::newRow("disk4s1 is not disk40s1") << QString::fromLatin1(kNeighbours) << "disk4s1" << "";
        QTest::newRow("disk40s1") << QString::fromLatin1(kNeighbours) << "disk40s1" << "AAA111";
        QTest::newRow("disk4 is not disk4s1")
            << "Product ID: 0x1\nSerial Number: S9\nBSD Name: disk4s1\n" << "disk4" << "";
        QTest::newRow("tool gave nothing") << "" << "disk2s1" << "";
        QTest::newRow("no BSD name") << hub << "" << "";
    }

    void lookup()
    {
        QFETCH(QString, output);
        QFETCH(QString, bsdName);
        QTEST(UsbSerialLookup(output).serialFor(bsdName), "serial");
    }
};

QTEST_GUILESS_MAIN(UsbSerialTest)
#include "tst_usbserial.moc"
