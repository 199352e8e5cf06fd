// `cmake --install` lays the product out where a Mac has it: every file and folder at its path,
// owned by root and writable by nobody else, the client set-group-ID to the product group, and
// launchd jobs that name programs it installed.
#include "RunResult.h"
#include "TestSysroot.h"
#include "platform/CFQt.h"
#include "platform/CodeSignature.h"

#include <CoreFoundation/CoreFoundation.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A property list's dictionary read the way the service reads Info.plist; null when unreadable.
CFDictionaryRef readPlist(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8 *>(bytes.constData()),
                                  bytes.size());
    CFPropertyListRef list = CFPropertyListCreateWithData(kCFAllocatorDefault, data, kCFPropertyListImmutable,
                                                          nullptr, nullptr);
    CFRelease(data);
    if (list && CFGetTypeID(list) != CFDictionaryGetTypeID()) {
        CFRelease(list);
        return nullptr;
    }
    return static_cast<CFDictionaryRef>(list);
}

QString stringValue(CFDictionaryRef dict, const char *key)
{
    CFStringRef name = Platform::toCFString(QString::fromLatin1(key));
    const void *value = CFDictionaryGetValue(dict, name);
    CFRelease(name);
    return value && CFGetTypeID(value) == CFStringGetTypeID()
               ? Platform::fromCFString(static_cast<CFStringRef>(value))
               : QString();
}

QStringList programArguments(CFDictionaryRef dict)
{
    CFStringRef name = Platform::toCFString(QStringLiteral("ProgramArguments"));
    const void *value = CFDictionaryGetValue(dict, name);
    CFRelease(name);
    QStringList out;
    if (value && CFGetTypeID(value) == CFArrayGetTypeID()) {
        CFArrayRef array = static_cast<CFArrayRef>(value);
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
            out << Platform::fromCFString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i)));
    }
    return out;
}

} // namespace

class InstallLayoutTest : public QObject
{
    Q_OBJECT

    TestSysroot m_mac;

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the product is installed as root");
        QVERIFY2(m_mac.installProduct(), qPrintable(m_mac.error()));
    }

    void pathsAndOwners_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind"); // "dir", "file", "program" or "client" (set-group-ID)

        const QString app = QStringLiteral("/Applications/BrindlemoorNTFS.app/Contents");
        const QString dir = QStringLiteral("/usr/local/BrindlemoorNTFS");
        QTest::newRow("app Info.plist") << app + "/Info.plist" << "file";
        QTest::newRow("app i18n") << app + "/MacOS/i18n" << "dir";
#ifdef BM_HAS_CLIENT
        QTest::newRow("client") << app + "/MacOS/BrindlemoorNTFS" << "client";
        QTest::newRow("kit module") << app + "/Resources/qml/Tessella/qmldir" << "file";
        QTest::newRow("kit plug-in") << app + "/Resources/qml/Tessella/libtessellaplugin.so" << "file";
#endif
        QTest::newRow("service") << dir + "/BrindlemoorNTFS.d" << "program";
        QTest::newRow("kernel extension") << dir + "/ntfs.kext/Contents/Info.plist" << "file";
        QTest::newRow("version copy") << dir + "/BrindlemoorNTFS.app/Contents/Info.plist" << "file";
        QTest::newRow("install directory") << dir << "dir";
        QTest::newRow("formatter") << "/Library/Filesystems/qxfs_ntfs.fs/Contents/Resources/fresh_ntfs"
                                   << "program";
        QTest::newRow("service job") << "/Library/LaunchDaemons/com.tallowmere.d.plist" << "file";
        QTest::newRow("kext job") << "/Library/LaunchDaemons/com.tallowmere.kext.plist" << "file";
        QTest::newRow("client job") << "/Library/LaunchAgents/com.tallowmere.ui.plist" << "file";
    }

    void pathsAndOwners()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        const QFileInfo info(m_mac.path(path));
        QVERIFY2(info.exists() && !info.isSymLink(), qPrintable(path));
        QCOMPARE(info.isDir(), kind == QLatin1String("dir"));
        QCOMPARE(info.ownerId(), 0u);
        QCOMPARE(bool(info.permissions() & (QFile::WriteGroup | QFile::WriteOther)), false);
        QCOMPARE(info.isExecutable(), kind != QLatin1String("file"));
        struct stat file {};
        QVERIFY(::stat(QFile::encodeName(info.filePath()).constData(), &file) == 0);
        if (kind == QLatin1String("client")) {
            // Root's file with the product group and the set-group-ID bit: the group the service
            // asks of its clients, which only running this file gives.
            QCOMPARE(qint64(file.st_gid), Platform::CodeSignature().gid());
            QCOMPARE(file.st_mode & 07777, mode_t(02755));
        } else {
            QCOMPARE(info.groupId(), 0u);
            QCOMPARE(file.st_mode & (S_ISUID | S_ISGID), mode_t(0));
        }
    }

    // Each job is named as its file, and the program it starts is the installed one.
    void launchdJobs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("service") << "/Library/LaunchDaemons/com.tallowmere.d.plist"
                                 << QStringList{"/usr/local/BrindlemoorNTFS/BrindlemoorNTFS.d", "start"};
        QTest::newRow("kernel extension") << "/Library/LaunchDaemons/com.tallowmere.kext.plist"
                                          << QStringList{"/sbin/kextload", "/usr/local/BrindlemoorNTFS/ntfs.kext"};
        QTest::newRow("client") << "/Library/LaunchAgents/com.tallowmere.ui.plist"
                                << QStringList{"/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS"};
    }

    void launchdJobs()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        CFDictionaryRef job = readPlist(m_mac.path(file));
        QVERIFY2(job, qPrintable(file));
        QCOMPARE(stringValue(job, "Label") + QStringLiteral(".plist"), QFileInfo(file).fileName());
        QCOMPARE(programArguments(job), arguments);
        CFRelease(job);
    }

    // The service reads the product version from the install directory's copy.
    void bundleIdentities()
    {
        for (const char *path : {"/Applications/BrindlemoorNTFS.app/Contents/Info.plist",
                                 "/usr/local/BrindlemoorNTFS/BrindlemoorNTFS.app/Contents/Info.plist"}) {
            CFDictionaryRef plist = readPlist(m_mac.path(QLatin1String(path)));
            QVERIFY2(plist, path);
            QCOMPARE(stringValue(plist, "CFBundleIdentifier"), QStringLiteral("com.tallowmere.ui"));
            QCOMPARE(stringValue(plist, "CFBundleExecutable"), QStringLiteral("BrindlemoorNTFS"));
            QCOMPARE(stringValue(plist, "CFBundleVersion"), QStringLiteral(BM_PRODUCT_VERSION));
            CFRelease(plist);
        }
        CFDictionaryRef kext = readPlist(m_mac.path(QStringLiteral("/usr/local/BrindlemoorNTFS/ntfs.kext/Contents/Info.plist")));
        QVERIFY(kext);
        QCOMPARE(stringValue(kext, "CFBundleIdentifier"), QStringLiteral("com.tallowmere.kext"));
        CFRelease(kext);
    }

    // The install names every /etc/subgid range that covers the product group's id, as the
    // check does here with a file of its own in the place of /etc/subgid.
    void subgidRangesOverTheProductGroupAreNamed()
    {
        const qint64 gid = Platform::CodeSignature().gid();
        QVERIFY(gid > 20);
        const auto range = [](const char *name, qint64 start, qint64 count) {
            return QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(start).arg(count);
        };
        const QStringList covering = {range("exactly", gid, 1), range("around", gid - 5, 10)};
        const QStringList clear = {range("before", gid - 10, 10), range("after", gid + 1, 100)};
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString subgid = dir.filePath(QStringLiteral("subgid"));
        QFile file(subgid);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringList{clear[0], covering[0], QStringLiteral("not a range"), covering[1], clear[1]}
                        .join(QLatin1Char('\n'))
                    + QLatin1Char('\n'))
                       .toUtf8());
        file.close();

        const auto check = [&](const QString &path) {
            return runProgram(QStringLiteral(BM_CMAKE),
                              {QStringLiteral("-Dbm_group=") + Platform::CodeSignature::identity(),
                               QStringLiteral("-Dbm_subgid_file=") + path, QStringLiteral("-P"),
                               QStringLiteral(BM_SUBGID_CHECK)},
                              QProcessEnvironment::systemEnvironment());
        };
        const RunResult warned = check(subgid);
        QCOMPARE(warned.exitCode, 0);
        QCOMPARE(warned.err.count(QLatin1String("CMake Warning")), covering.size());
        for (const QString &line : covering)
            QVERIFY2(warned.err.contains(line), qPrintable(warned.describe()));
        for (const QString &line : clear)
            QVERIFY2(!warned.err.contains(line), qPrintable(warned.describe()));

        // No file, no ranges: nothing to say.
        const RunResult none = check(dir.filePath(QStringLiteral("missing")));
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.err, QString());
    }
};

QTEST_GUILESS_MAIN(InstallLayoutTest)
#include "tst_install_layout.moc"
