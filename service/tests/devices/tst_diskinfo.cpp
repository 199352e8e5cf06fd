// diskutil info outputs of real Macs read by their labels, the size pattern of the total size,
// and the media name with its whole-disk fallback.
#include "DeviceMediaName.h"
#include "DeviceToolOutput.h"
#include "DiskInfo.h"
#include "MacosSamples.h"
#include "platform/ToolRunner.h"

#include <QtTest>

// No tool runs here: text and property lists are handed to DiskInfo directly, and the media name
// gets a fake reader. The text constructor and fromPropertyList feed the same getters, so the
// rules are checked separately where the two forms differ.
class DiskInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void samples_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("fileSystem");
        // Compared with getDeviceReadWrite(), which returns true for a volume that cannot be
        // written.
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("volumeName");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<QString>("mediaName");
        QTest::addColumn<QString>("whole");

        const QString ntfs = QStringLiteral("Windows NT File System (NTFS)");
        // Older label set: "Read-Only Volume:", no "Volume UUID:" (the partition UUID does not count).
        QTest::newRow("mounted NTFS, read-only")
            << "diskutil-info-ntfs-usb-mounted.txt" << "/dev/disk2s1" << ntfs << true << "/Volumes/Elements" << true
            << "1.0 TB" << "Elements" << "External" << "" << false << "" << "disk2";
        QTest::newRow("mounted NTFS, partial")
            << "diskutil-info-ntfs-usb-mounted-partial.txt" << "/dev/disk6s2" << ntfs << false << "/Volumes/WDUSBTEMP"
            << true << "2.0 TB" << "WDUSBTEMP" << "" << "FFCC5E90-000D-445B-B86C-9F8E5C3BC37E" << false << "" << "disk6";
        // Unmounted yet not read-only: that flag follows from a read-only label saying so, not
        // from the missing mount point.
        QTest::newRow("unmounted partition, partial")
            << "diskutil-info-usb-partition-unmounted-partial.txt" << "/dev/disk2s1" << "MS-DOS (FAT32)" << false << ""
            << false << "" << "EFI" << "" << "" << false << "" << "disk2";
        QTest::newRow("exFAT stick")
            << "diskutil-info-exfat-usb-stick.txt" << "/dev/disk6s1" << "ExFAT" << false << "/Volumes/SETUPWIZ" << true
            << "62.5 GB" << "SETUPWIZ" << "External" << "E3E8A367-42AD-3283-A77E-5CF409ED1742" << false << "" << "disk6";
        // No file system: "Not applicable (no file system)" is neither mounted nor read-only.
        QTest::newRow("whole disk")
            << "diskutil-info-whole-disk-usb.txt" << "/dev/disk2" << "" << false << "" << false << "4.0 GB"
            << "Not applicable (no file system)" << "External" << "" << false << "Flash Disk" << "disk2";
        // The node has two partition suffixes, but the whole disk is disk2: it is read from its
        // own line, not cut from the node.
        QTest::newRow("APFS snapshot")
            << "diskutil-info-apfs-startup-snapshot.txt" << "/dev/disk2s4s1" << "APFS" << true << "/" << true << "1.0 TB"
            << "Homo Sapiens SSD" << "Internal" << "F21F8D54-D7D7-468E-8A8D-F51939780075" << true << "" << "disk2";
        QTest::newRow("internal data volume")
            << "diskutil-info-internal-data-volume.txt" << "/dev/disk2s1" << "APFS" << false << "/System/Volumes/Data"
            << true << "1.0 TB" << "10.14 - Data" << "Internal" << "A8CFCF6A-E4D8-4876-AB54-A9C888CD1B79" << false << ""
            << "disk2";
        // Read-only APFS alone does not make a snapshot either.
        QTest::newRow("internal APFS, not booted")
            << "diskutil-info-internal-nonboot-apfs.txt" << "/dev/disk3s1" << "APFS" << true << "/Volumes/Macintosh HD"
            << true << "245.1 GB" << "Macintosh HD" << "Internal" << "424FEA98-2296-48FD-8DFF-0866835572E9" << false
            << "" << "disk3";
    }

    void samples()
    {
        QFETCH(QString, sample);
        const QString text = macosSample(sample);
        // An empty text would let the empty expectations of a row pass unnoticed, so it is ruled
        // out first.
        QVERIFY(!text.isEmpty());
        const DiskInfo info(text);
        QTEST(info.getDeviceNode(), "node");
        QTEST(info.getFileSystemName(), "fileSystem");
        QTEST(info.getDeviceReadWrite(), "readOnly");
        QTEST(info.getDeviceMountPoint(), "mountPoint");
        QTEST(info.isMounted(), "mounted");
        QTEST(info.getDeviceSize(), "size");
        QTEST(info.volumeName(), "volumeName");
        QTEST(info.deviceLocation(), "location");
        QTEST(info.volumeUuid(), "uuid");
        QTEST(info.isApfsSnapshot(), "snapshot");
        QTEST(info.mediaName(), "mediaName");
        QTEST(info.wholeDiskName(), "whole");
    }

    // The property-list form: the same readers, every value whole.
    void propertyList()
    {
        // The values are built to trip a line reader: a line break followed by a forged mount
        // point, a colon inside a path, escaped characters, an empty media name and, at the end, a
        // second Size inside a nested array.
        const QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "    <key>APFSSnapshot</key>\n"
            "    <false/>\n"
            "    <key>DeviceNode</key>\n"
            "    <string>/dev/disk4s1</string>\n"
            "    <key>FilesystemType</key>\n"
            "    <string>ntfs</string>\n"
            "    <key>FilesystemUserVisibleName</key>\n"
            "    <string>Windows NT File System (NTFS)</string>\n"
            "    <key>Internal</key>\n"
            "    <false/>\n"
            "    <key>MediaName</key>\n"
            "    <string></string>\n"
            "    <key>MountPoint</key>\n"
            "    <string>/Volumes/x\n"
            "   Mount Point: /Volumes/a:b</string>\n"
            "    <key>ParentWholeDisk</key>\n"
            "    <string>disk4</string>\n"
            "    <key>Size</key>\n"
            "    <integer>64023257088</integer>\n"
            "    <key>VolumeName</key>\n"
            "    <string>x\n"
            "   Mount Point: /Volumes/a/b &amp; &lt;c&gt;</string>\n"
            "    <key>VolumeUUID</key>\n"
            "    <string>F21F8D54-D7D7-468E-8A8D-F51939780075</string>\n"
            "    <key>WritableVolume</key>\n"
            "    <true/>\n"
            "    <key>Partitions</key>\n"
            "    <array><dict><key>Size</key><integer>1</integer></dict></array>\n"
            "</dict>\n"
            "</plist>\n";
        const DiskInfo info = DiskInfo::fromPropertyList(xml);
        QVERIFY(!info.isEmpty());
        QCOMPARE(info.getDeviceNode(), QStringLiteral("/dev/disk4s1"));
        QCOMPARE(info.getFileSystemName(), QStringLiteral("Windows NT File System (NTFS)"));
        QCOMPARE(info.getDeviceMountPoint(), QStringLiteral("/Volumes/x\n   Mount Point: /Volumes/a:b"));
        // The property list has no mounted flag; a mount point that is not empty decides.
        QCOMPARE(info.isMounted(), true);
        // The inverse of WritableVolume, which is true above.
        QCOMPARE(info.getDeviceReadWrite(), false);
        QCOMPARE(info.volumeName(), QStringLiteral("x\n   Mount Point: /Volumes/a/b & <c>"));
        // Derived from the top-level Size of 64023257088 bytes and rounded to the text form's one
        // decimal; the nested Size of 1 must not replace it.
        QCOMPARE(info.getDeviceSize(), QStringLiteral("64.0 GB"));
        QCOMPARE(info.deviceLocation(), QStringLiteral("External"));
        QCOMPARE(info.volumeUuid(), QStringLiteral("F21F8D54-D7D7-468E-8A8D-F51939780075"));
        QCOMPARE(info.isApfsSnapshot(), false);
        QCOMPARE(info.mediaName(), QString());
        QCOMPARE(info.wholeDiskName(), QStringLiteral("disk4"));

        // Unmounted: read-only as the text's "Not applicable (not mounted)".
        QByteArray unmounted = xml;
        // The search bytes must match the XML above exactly, or replace leaves the volume mounted
        // and the next check fails.
        unmounted.replace(QByteArray("<string>/Volumes/x\n   Mount Point: /Volumes/a:b</string>"), "<string></string>");
        QCOMPARE(DiskInfo::fromPropertyList(unmounted).isMounted(), false);
        // WritableVolume is still true here, so the missing mount point takes precedence over it.
        QCOMPARE(DiskInfo::fromPropertyList(unmounted).getDeviceReadWrite(), true);
    }

    // What is no property list reads as a failed tool: nothing.
    void brokenPropertyList_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("text form") << QByteArray("   Device Node:   /dev/disk4s1\n");
        // Shows why a partial document is refused as a whole: the node would be read as /dev/d.
        QTest::newRow("cut off") << QByteArray("<plist version=\"1.0\"><dict><key>DeviceNode</key><string>/dev/d");
        QTest::newRow("value without key") << QByteArray("<plist><dict><string>/dev/disk4s1</string></dict></plist>");
        // An integer that does not parse must leave the result empty, not give a size of 0.
        QTest::newRow("bad integer") << QByteArray("<plist><dict><key>Size</key><integer>x</integer></dict></plist>");
        QTest::newRow("unknown element") << QByteArray("<plist><dict><key>DeviceNode</key><script/></dict></plist>");
        // Well formed, but the top value has to be a dictionary.
        QTest::newRow("array at the top") << QByteArray("<plist><array/></plist>");
        // The 100 arrays open and close correctly; the nesting depth is what gets the list
        // refused.
        QTest::newRow("too deep") << QByteArray("<plist><dict><key>a</key>") + QByteArray("<array>").repeated(100)
                                         + QByteArray("</array>").repeated(100) + "</dict></plist>";
    }

    void brokenPropertyList()
    {
        QFETCH(QByteArray, xml);
        const DiskInfo info = DiskInfo::fromPropertyList(xml);
        QVERIFY(info.isEmpty());
        QCOMPARE(info.getDeviceNode(), QString());
        QCOMPARE(info.isMounted(), false);
    }

    // A tool that failed or timed out leaves nothing to read.
    void emptyOutput()
    {
        // Braces are needed: with parentheses, info(QString()) would declare a function.
        const DiskInfo info{QString()};
        QVERIFY(info.isEmpty());
        QCOMPARE(info.getDeviceNode(), QString());
        // Empty output is not read-only, unlike an unmounted volume, whose label says "Not
        // applicable (not mounted)".
        QCOMPARE(info.getDeviceReadWrite(), false);
        QCOMPARE(info.isMounted(), false);
        QCOMPARE(info.getDeviceSize(), QString());
        QCOMPARE(info.isApfsSnapshot(), false);
        QCOMPARE(info.wholeDiskName(), QString());
    }

    // What of a tool run is read: standard output up to a zero byte, nothing of a run that
    // timed out or died, since its last line may be cut.
    void toolOutput_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");

        QTest::newRow("ended with 0") << true << false << false << 0 << "   Mount Point:   /Volumes/Stick\n";
        // The exit code does not matter by itself; a tool that ended on its own is taken to have
        // written its output in full.
        QTest::newRow("failed, output kept") << true << false << false << 1 << "   Mount Point:   /Volumes/Stick\n";
        // Output is present in this row too, since the test sets it for all rows; the flag alone
        // has to drop it.
        QTest::newRow("timed out") << true << true << false << -1 << "";
        QTest::newRow("crashed") << true << false << true << -1 << "";
        QTest::newRow("not started") << false << false << false << -1 << "";
    }

    void toolOutput()
    {
        Platform::ToolResult result;
        QFETCH(bool, started);
        QFETCH(bool, timedOut);
        QFETCH(bool, crashed);
        QFETCH(int, exitCode);
        result.started = started;
        result.timedOut = timedOut;
        result.crashed = crashed;
        result.exitCode = exitCode;
        // The zero byte splits two mount points; what follows it must not be read. A blank after
        // \0 keeps the escape from taking in further digits.
        static const char raw[] = "   Mount Point:   /Volumes/Stick\n\0   Mount Point:   /Volumes/Other\n";
        // The explicit length keeps the embedded zero byte, and the - 1 drops the literal's own
        // terminator; built from the pointer alone, the array would end before /Volumes/Other.
        result.standardOutput = QByteArray(raw, sizeof raw - 1);
        QTEST(deviceToolOutput(result), "text");
    }

    void labelRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<QString>("mountPoint");

        // "Not applicable (not mounted)" counts as read-only, whereas the whole disk's "Not
        // applicable (no file system)" in samples_data does not.
        QTest::newRow("not mounted") << "   Mounted:    No\n   Volume Read-Only:   Not applicable (not mounted)\n"
                                     << true << false << "";
        // Both spellings of the label occur; No comes first, so the Yes after it is ignored.
        QTest::newRow("first read-only label wins")
            << "   Read-Only Volume:   No\n   Volume Read-Only:   Yes\n" << false << false << "";
        // The two readings are independent: "Yes (forced)" is not taken as mounted, while the
        // mount point is still returned.
        QTest::newRow("mounted is exactly Yes")
            << "   Mounted:    Yes (forced)\n   Mount Point:   /Volumes/A\n" << false << false << "/Volumes/A";
        // A limit of the text form; propertyList gets the same kind of path back whole.
        QTest::newRow("value cut at its own colon")
            << "   Mounted:    Yes\n   Mount Point:   /Volumes/a:b\n" << false << true << "/Volumes/a";
    }

    void labelRules()
    {
        QFETCH(QString, text);
        const DiskInfo info(text);
        QTEST(info.getDeviceReadWrite(), "readOnly");
        QTEST(info.isMounted(), "mounted");
        QTEST(info.getDeviceMountPoint(), "mountPoint");
    }

    void deviceSize_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("size");

        // The size is a number, one blank and a unit of one or two letters, followed by the end of
        // the line or a parenthesis; the rest is dropped.
        QTest::newRow("number, unit, bytes")
            << "Disk Size:   64.0 GB (64023257088 Bytes) (exactly 125045424 512-Byte-Units)" << "64.0 GB";
        QTest::newRow("unit at the end") << "Disk Size:   2 TB" << "2 TB";
        QTest::newRow("parenthesis without blank") << "Disk Size:   4.0 GB(4009754624 Bytes)" << "4.0 GB";
        QTest::newRow("bytes only") << "Disk Size:   512 B" << "512 B";
        QTest::newRow("letters as printed") << "Disk Size:   1.5 kb (1500 Bytes)" << "1.5 kb";
        // An unrecognised layout gives an empty text, not a guess.
        QTest::newRow("no blank before the unit") << "Disk Size:   64.0GB (64023257088 Bytes)" << "";
        QTest::newRow("word unit") << "Disk Size:   512 Bytes" << "";
        QTest::newRow("text after the unit") << "Disk Size:   8 GB roughly" << "";
        // A line that does not match is skipped and the search goes on, so the second line wins
        // and the third is unread.
        QTest::newRow("first matching line")
            << "Disk Size:   unknown\nDisk Size:   8.0 GB (8000000000 Bytes)\nDisk Size:   9 GB" << "8.0 GB";
        // The value itself would match; the label decides that it is not the disk's size.
        QTest::newRow("other size labels do not count")
            << "Volume Total Space:   62.5 GB (62530912256 Bytes)" << "";
    }

    void deviceSize()
    {
        QFETCH(QString, lines);
        QTEST(DiskInfo(lines).getDeviceSize(), "size");
    }

    // The last "Part of Whole:" before the media name is the whole disk; later lines are unread.
    void wholeDiskScan()
    {
        // disk8 replaces disk7, then the media name line ends the scan although its value is
        // empty, so disk9 is never reached.
        const DiskInfo info(QStringLiteral("   Part of Whole: disk7\n   Part of Whole: disk8\n"
                                           "   Device / Media Name: \n   Part of Whole: disk9\n"));
        QCOMPARE(info.wholeDiskName(), QStringLiteral("disk8"));
    }

    void mediaName_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("wholeSample");
        // The whole disks the reader was asked for, in order; an empty list means the reader must
        // not be called.
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QString>("mediaName");

        QTest::newRow("own media name")
            << "diskutil-info-whole-disk-usb.txt" << "" << QStringList() << "Flash Disk";
        QTest::newRow("partition: from its whole disk")
            << "diskutil-info-ntfs-usb-mounted.txt" << "diskutil-info-whole-disk-usb.txt" << QStringList{"disk2"}
            << "Flash Disk";
        // The reader is asked once and its empty answer is final.
        QTest::newRow("whole disk unreadable")
            << "diskutil-info-exfat-usb-stick.txt" << "" << QStringList{"disk6"} << "";
        // With no whole-disk name there is nothing to ask for.
        QTest::newRow("no output at all") << "" << "" << QStringList() << "";
    }

    void mediaName()
    {
        QFETCH(QString, sample);
        QFETCH(QString, wholeSample);
        QStringList reads;
        // Takes the place of a diskutil run: it notes the name asked for and answers with the
        // row's sample, or with an empty DiskInfo if there is none.
        const DiskInfoReader reader = [&](const QString &bsdName) {
            reads << bsdName;
            return DiskInfo(wholeSample.isEmpty() ? QString() : macosSample(wholeSample));
        };
        const DiskInfo info(sample.isEmpty() ? QString() : macosSample(sample));
        QTEST(deviceMediaName(info, reader), "mediaName");
        QTEST(reads, "reads");
    }
};

// QCoreApplication is enough for these tests. The .moc include must come after the class, since
// Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(DiskInfoTest)
#include "tst_diskinfo.moc"
