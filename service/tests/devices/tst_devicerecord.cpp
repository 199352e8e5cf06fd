// Device records built from diskutil info outputs, a device id and a volume-space reading, and
// their changes on mount and unmount.
#include "DeviceRecordBuilder.h"
#include "MacosSamples.h"

#include <QJsonArray>
#include <QLocale>
#include <QtTest>

namespace {

// An NTFS partition macOS has not mounted, in the current label set: no "Mount Point:" line.
const char kUnmountedNtfs[] =
    "   Device Identifier:         disk4s1\n"
    "   Device Node:               /dev/disk4s1\n"
    "   Whole:                     No\n"
    "   Part of Whole:             disk4\n"
    "\n"
    "   Volume Name:               Stick\n"
    "   Mounted:                   No\n"
    "\n"
    "   Partition Type:            Windows_NTFS\n"
    "   File System Personality:   NTFS\n"
    "   Type (Bundle):             ntfs\n"
    "   Name (User Visible):       Windows NT File System (NTFS)\n"
    "\n"
    "   Protocol:                  USB\n"
    "   Volume UUID:               5A1F0C3E-2B7D-4E11-9C5A-0D4B8E6F7A21\n"
    "\n"
    "   Disk Size:                 64.0 GB (64023257088 Bytes) (exactly 125045424 512-Byte-Units)\n"
    "   Device Block Size:         512 Bytes\n"
    "\n"
    "   Media Read-Only:           No\n"
    "   Volume Read-Only:          Not applicable (not mounted)\n"
    "\n"
    "   Device Location:           External\n"
    "   Removable Media:           Removable\n"
    "\n";

// The same volume after a read-write mount.
QString mountedNtfs()
{
    // QString::replace silently changes nothing when its search text is missing, so both search
    // texts must match kUnmountedNtfs down to the blanks. A respaced constant would leave the
    // volume reading as unmounted here.
    return QString::fromLatin1(kUnmountedNtfs)
        .replace(QLatin1String("Mounted:                   No\n"),
                 QLatin1String("Mounted:                   Yes\n   Mount Point:               /Volumes/Stick\n"))
        .replace(QLatin1String("Not applicable (not mounted)"), QLatin1String("No"));
}

VolumeSpace space(quint64 total, quint64 free)
{
    VolumeSpace s;
    s.valid = true;
    s.totalBytes = total;
    s.freeBytes = free;
    return s;
}

const QStringList kByteKeys{"totalByte", "usedByte", "freeByte"};

// A failed check returns from this helper alone; the calling test is marked failed but runs on.
void verifyNoSizes(const QJsonObject &record, const QString &totalSize)
{
    for (const QString &key : kByteKeys + QStringList{"usedSize", "freeSize"}) {
        // toString() gives an empty text for a number or a missing key too, so the type is checked
        // first.
        QVERIFY2(record.value(key).isString(), qPrintable(key));
        QVERIFY2(record.value(key).toString().isEmpty(), qPrintable(key));
    }
    // The total is the exception: without usable space figures it falls back to the size text
    // diskutil printed, which may itself be empty.
    QCOMPARE(record.value("totalSize").toString(), totalSize);
}

} // namespace

class DeviceRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Expected size texts such as 424.70GB have a decimal point; the C locale keeps numbers
    // formatted through the default QLocale independent of the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void unmountedNtfsArrival()
    {
        const QJsonObject record = DeviceRecordBuilder::arrival(DiskInfo(QString::fromLatin1(kUnmountedNtfs)),
                                                                QStringLiteral("0792181A2BDD"), VolumeSpace());
        // QJsonObject::keys() returns sorted names, so this list must stay in that order, capitals
        // first. Comparing the whole list also catches an extra key; its 17 names are the size
        // checked in later tests.
        const QStringList keys{"OSystem", "action", "deviceLocation", "fileSystem", "freeByte", "freeSize",
                               "isMounted", "mountPath", "name", "readWrite", "serialNumber", "totalByte",
                               "totalSize", "usedByte", "usedSize", "volumeName", "volumeUUID"};
        QCOMPARE(record.keys(), keys);
        QCOMPARE(record.value("action").toString(), QStringLiteral("add"));
        QCOMPARE(record.value("name").toString(), QStringLiteral("/dev/disk4s1"));
        QCOMPARE(record.value("volumeName").toString(), QStringLiteral("Stick"));
        QCOMPARE(record.value("fileSystem").toString(), QStringLiteral("Windows NT File System (NTFS)"));
        QVERIFY(record.value("OSystem").isString());
        QCOMPARE(record.value("OSystem").toString(), QString());
        // True means read-only here, whatever the key's name suggests: the volume line says "Not
        // applicable (not mounted)", which counts as not writable.
        QCOMPARE(record.value("readWrite"), QJsonValue(true));
        QCOMPARE(record.value("deviceLocation").toString(), QStringLiteral("External"));
        QCOMPARE(record.value("serialNumber").toString(), QStringLiteral("0792181A2BDD"));
        // Compared as a JSON value, so that null or an absent key does not pass for the empty
        // string.
        QCOMPARE(record.value("mountPath"), QJsonValue(QString()));
        QCOMPARE(record.value("isMounted"), QJsonValue(false));
        QCOMPARE(record.value("volumeUUID").toString(), QStringLiteral("5A1F0C3E-2B7D-4E11-9C5A-0D4B8E6F7A21"));
        verifyNoSizes(record, QStringLiteral("64.0 GB"));
    }

    void mountedSampleArrival()
    {
        const DiskInfo info(macosSample(QStringLiteral("diskutil-info-ntfs-usb-mounted.txt")));
        const QJsonObject record
            = DeviceRecordBuilder::arrival(info, QStringLiteral("Elements"), space(1000168484864, 575467311104));
        QCOMPARE(record.value("readWrite"), QJsonValue(true));
        QCOMPARE(record.value("mountPath").toString(), QStringLiteral("/Volumes/Elements"));
        QCOMPARE(record.value("isMounted"), QJsonValue(true));
        QCOMPARE(record.value("totalByte"), QJsonValue(1000168484864.0));
        // Used is total less free: 1000168484864 - 575467311104 = 424701173760.
        QCOMPARE(record.value("usedByte"), QJsonValue(424701173760.0));
        QCOMPARE(record.value("freeByte"), QJsonValue(575467311104.0));
        // Texts computed from the byte counts use decimal units and no blank before the unit,
        // unlike diskutil's own "1.0 TB".
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("1TB"));
        QCOMPARE(record.value("usedSize").toString(), QStringLiteral("424.70GB"));
        QCOMPARE(record.value("freeSize").toString(), QStringLiteral("575.47GB"));
    }

    // Sizes need both a mount point and a space reading; otherwise the unmounted form.
    void sizesNeedMountPointAndSpace_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("spaceValid");
        QTest::addColumn<QString>("totalSize");

        QTest::newRow("mounted, space unreadable") << "diskutil-info-exfat-usb-stick.txt" << false << "62.5 GB";
        // This output yields no disk size either, so even the total ends up empty.
        QTest::newRow("no mount point, some space") << "diskutil-info-usb-partition-unmounted-partial.txt" << true << "";
        QTest::newRow("tool gave nothing") << "" << true << "";
    }

    void sizesNeedMountPointAndSpace()
    {
        QFETCH(QString, sample);
        QFETCH(bool, spaceValid);
        // Nonzero numbers make a leak visible: if the valid flag or the missing mount point were
        // ignored, totalByte would be 4096 instead of an empty string.
        VolumeSpace s = space(4096, 1024);
        s.valid = spaceValid;
        const DiskInfo info(sample.isEmpty() ? QString() : macosSample(sample));
        const QJsonObject record = DeviceRecordBuilder::arrival(info, QString(), s);
        QFETCH(QString, totalSize);
        verifyNoSizes(record, totalSize);
        // Unknown values are stored empty; their keys stay in the record.
        QCOMPARE(record.size(), 17);
    }

    void snapshotIsMacOS()
    {
        const QJsonObject record = DeviceRecordBuilder::arrival(
            DiskInfo(macosSample(QStringLiteral("diskutil-info-apfs-startup-snapshot.txt"))), QString(), VolumeSpace());
        QCOMPARE(record.value("OSystem").toString(), QStringLiteral("MacOS"));
        // Also an internal, mounted APFS volume, but no snapshot: file system and location are not
        // enough to earn the MacOS mark.
        const QJsonObject data = DeviceRecordBuilder::arrival(
            DiskInfo(macosSample(QStringLiteral("diskutil-info-internal-data-volume.txt"))), QString(), VolumeSpace());
        QCOMPARE(data.value("OSystem").toString(), QString());
    }

    // One record is carried through arrival, mount and unmount in that order, because the later
    // two steps edit it in place and leave some keys from before.
    void mountThenUnmount()
    {
        QJsonObject record = DeviceRecordBuilder::arrival(DiskInfo(QString::fromLatin1(kUnmountedNtfs)),
                                                          QStringLiteral("Flash Disk_2"), VolumeSpace());
        const QJsonObject arrived = record;

        // What diskutil says later about the name does not change the kept keys.
        DiskInfo mounted(mountedNtfs().replace(QLatin1String("Volume Name:               Stick"),
                                               QLatin1String("Volume Name:               Renamed")));
        // Used is 64023257088 - 64000000000 = 23257088 bytes, hence 23.3MB, and the total changes
        // from diskutil's 64.0 GB to the computed 64.02GB.
        DeviceRecordBuilder::applyMount(record, mounted, space(64023257088, 64000000000));
        QCOMPARE(record.value("action").toString(), QStringLiteral("mount"));
        QCOMPARE(record.value("readWrite"), QJsonValue(false));
        QCOMPARE(record.value("mountPath").toString(), QStringLiteral("/Volumes/Stick"));
        QCOMPARE(record.value("isMounted"), QJsonValue(true));
        QCOMPARE(record.value("totalSize").toString(), QStringLiteral("64.02GB"));
        QCOMPARE(record.value("usedSize").toString(), QStringLiteral("23.3MB"));
        QCOMPARE(record.value("freeByte"), QJsonValue(64000000000.0));
        for (const char *kept : {"name", "volumeName", "fileSystem", "OSystem", "deviceLocation", "serialNumber",
                                 "volumeUUID"})
            QCOMPARE(record.value(kept), arrived.value(kept));

        // This text reads as read-only, so a re-read would turn readWrite back to true and the
        // check below would notice.
        DeviceRecordBuilder::applyUnmount(record, DiskInfo(QString::fromLatin1(kUnmountedNtfs)));
        QCOMPARE(record.value("action").toString(), QStringLiteral("unmount"));
        QCOMPARE(record.value("mountPath").toString(), QString());
        QCOMPARE(record.value("isMounted"), QJsonValue(false));
        // Kept from the mount: the unmount does not re-read it.
        QCOMPARE(record.value("readWrite"), QJsonValue(false));
        // The byte numbers turn back into empty strings and the total into diskutil's own text,
        // replacing 64.02GB.
        verifyNoSizes(record, QStringLiteral("64.0 GB"));
        QCOMPARE(record.size(), 17);
    }

    // A mount report while diskutil shows no mount point keeps the read-only state.
    void mountWithoutMountPointKeepsReadWrite()
    {
        QJsonObject record = DeviceRecordBuilder::arrival(DiskInfo(QString::fromLatin1(kUnmountedNtfs)), QString(),
                                                          VolumeSpace());
        // The text alone would read as writable and the space reading is valid; without a mount
        // point neither may reach the record.
        DeviceRecordBuilder::applyMount(record, DiskInfo(QStringLiteral("   Volume Read-Only:   No\n")),
                                        space(1, 1));
        QCOMPARE(record.value("readWrite"), QJsonValue(true));
        QCOMPARE(record.value("action").toString(), QStringLiteral("mount"));
        // The total is taken from the new text, which has no disk size, so the 64.0 GB of the
        // arrival is gone.
        verifyNoSizes(record, QString());
    }

    void removal()
    {
        const QJsonObject record = DeviceRecordBuilder::removal(QStringLiteral("disk4s1"));
        // Whole-object comparison: a removal carries these two keys and nothing else, the name
        // just as passed in, without a /dev/ prefix.
        QCOMPARE(record, (QJsonObject{{"action", "remove"}, {"name", "disk4s1"}}));
        // Text that does not parse gives a null document and an empty object, so the comparison
        // also covers the validity of the output.
        const QJsonObject back = QJsonDocument::fromJson(DeviceRecordBuilder::toText(record)).object();
        QCOMPARE(back, record);
    }
};

QTEST_GUILESS_MAIN(DeviceRecordTest)
#include "tst_devicerecord.moc"
