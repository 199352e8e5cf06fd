// Reading Info.plist the way the service does: URL -> data -> property list -> "CFBundleVersion".
#include <CoreFoundation/CoreFoundation.h>

#include "platform/CFQt.h"

#include <QtTest>

namespace {

// Property lists are parsed here from files through parseFile and from memory through parseBytes,
// and the tests then check the types and values found or the error code. Parsed keeps a failed
// read apart from a failed parse and owns the property list, which its destructor releases; it is
// filled through a pointer, as a copy would release the same object twice. Pointers returned by
// value() are borrowed from the property list and must not be used after it is released.
struct Parsed
{
    bool read = false;       // CFURLCreateDataAndPropertiesFromResource succeeded
    SInt32 readError = 0;
    // Owned reference; stays null if either reading or parsing fails.
    CFPropertyListRef plist = nullptr;
    CFIndex parseError = 0;  // CFError code when parsing failed
    ~Parsed()
    {
        if (plist)
            CFRelease(plist);
    }
};

void parseFile(const QByteArray &path, Parsed *out)
{
    // The last argument says that the path is not a directory. It is false for every path,
    // including the one in the directory test.
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8 *>(path.constData()), path.size(), false);
    CFDataRef data = nullptr;
    out->read = CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, url, &data, nullptr, nullptr,
                                                         &out->readError);
    CFRelease(url);
    // After a failed read there is no data to parse, so plist stays null and parseError stays 0.
    if (!out->read)
        return;
    CFErrorRef error = nullptr;
    out->plist = CFPropertyListCreateWithData(kCFAllocatorDefault, data, kCFPropertyListImmutable, nullptr, &error);
    CFRelease(data);
    // The error object belongs to the caller, so it is released once its code has been copied.
    if (error) {
        out->parseError = CFErrorGetCode(error);
        CFRelease(error);
    }
}

// The caller must release a non-null result. errorCode is optional and is written only on failure,
// so it should be set to a known value beforehand.
CFPropertyListRef parseBytes(const QByteArray &bytes, CFIndex *errorCode = nullptr)
{
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8 *>(bytes.constData()), bytes.size());
    CFErrorRef error = nullptr;
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, nullptr, &error);
    CFRelease(data);
    if (error) {
        if (errorCode)
            *errorCode = CFErrorGetCode(error);
        CFRelease(error);
    }
    return plist;
}

// CF_TEST_DATA must be a string literal, as it is joined to "/" at compile time. An empty name
// gives the data directory itself.
QString dataPath(const char *name)
{
    return QStringLiteral(CF_TEST_DATA "/") + QLatin1String(name);
}

// Returns null for a missing key. The cast is unchecked, so callers must know that dict is a
// dictionary. The temporary key can be released at once because the lookup compares its text and
// the result belongs to the dictionary.
const void *value(CFTypeRef dict, const char *key)
{
    CFStringRef k = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    const void *v = CFDictionaryGetValue(static_cast<CFDictionaryRef>(dict), k);
    CFRelease(k);
    return v;
}

} // namespace

class TestCFPlist : public QObject
{
    Q_OBJECT
private slots:
    void readsInfoPlist()
    {
        Parsed p;
        parseFile(QFile::encodeName(dataPath("Info.plist")), &p);
        QVERIFY(p.read);
        QVERIFY(p.plist);
        // Must come before the first value() call, which takes the dictionary type for granted.
        QCOMPARE(CFGetTypeID(p.plist), CFDictionaryGetTypeID());

        const void *version = value(p.plist, "CFBundleVersion");
        QCOMPARE(CFGetTypeID(version), CFStringGetTypeID());
        char buffer[256];
        QVERIFY(CFStringGetCString(static_cast<CFStringRef>(version), buffer, sizeof buffer, kCFStringEncodingUTF8));
        QCOMPARE(QByteArray(buffer), QByteArray("26.1.7.100"));

        // The ampersand and the Chinese characters have to survive both XML decoding and the
        // conversion to QString.
        QCOMPARE(Platform::fromCFString(static_cast<CFStringRef>(value(p.plist, "CFBundleDisplayName"))),
                 QStringLiteral("Brindlemoor NTFS & 移动硬盘"));
        // The two booleans are single shared objects, so comparing pointers is enough.
        QCOMPARE(value(p.plist, "NSHighResolutionCapable"), static_cast<const void *>(kCFBooleanTrue));
        QCOMPARE(value(p.plist, "LSUIElement"), static_cast<const void *>(kCFBooleanFalse));
        int build = 0;
        QVERIFY(CFNumberGetValue(static_cast<CFNumberRef>(value(p.plist, "BuildNumber")), kCFNumberIntType, &build));
        QCOMPARE(build, 31);
        double scale = 0;
        QVERIFY(CFNumberGetValue(static_cast<CFNumberRef>(value(p.plist, "Scale")), kCFNumberDoubleType, &scale));
        QCOMPARE(scale, 1.5);
        auto icon = static_cast<CFDataRef>(value(p.plist, "Icon"));
        // CFData has no terminating zero, so the length is passed along: 0x89, P, N, G, CR and LF
        // make 6 bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(CFDataGetBytePtr(icon)), int(CFDataGetLength(icon))),
                 QByteArray("\x89PNG\r\n", 6));
        // Absolute time counts seconds from the start of 2001 in UTC, so 60 is one minute past
        // midnight on 1 January.
        QCOMPARE(CFDateGetAbsoluteTime(static_cast<CFDateRef>(value(p.plist, "Built"))), 60.0);
        auto types = static_cast<CFArrayRef>(value(p.plist, "CFBundleDocumentTypes"));
        QCOMPARE(CFArrayGetCount(types), 2);
        QCOMPARE(CFGetTypeID(CFArrayGetValueAtIndex(types, 0)), CFDictionaryGetTypeID());
        QCOMPARE(CFDictionaryGetCount(static_cast<CFDictionaryRef>(value(p.plist, "Empty"))), 0);

        // Immutable means immutable.
        QTest::ignoreMessage(QtWarningMsg, "CFDictionary: modifying an immutable or invalid dictionary is ignored");
        // The casts only satisfy the compiler; the object stays immutable and the call does
        // nothing but warn. The test fails if the expected warning is not printed.
        CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void *>(p.plist)), CFSTR("x"),
                             CFSTR("y"));
    }

    void missingOrUnreadableFiles()
    {
        Parsed missing;
        parseFile(QFile::encodeName(dataPath("no-such.plist")), &missing);
        QVERIFY(!missing.read);
        QCOMPARE(missing.readError, SInt32(kCFURLResourceNotFoundError));

        Parsed directory;
        // The path is the data directory: it exists, but it cannot be read as a file.
        parseFile(QFile::encodeName(dataPath("")), &directory);
        QVERIFY(!directory.read);
    }

    // Files that read fine but do not give a string "CFBundleVersion" in a dictionary.
    void unusableVersions()
    {
        // An array at the root is a valid property list, so parsing succeeds and only a type check
        // tells it from the expected dictionary.
        Parsed arrayRoot;
        parseFile(QFile::encodeName(dataPath("array-root.plist")), &arrayRoot);
        QVERIFY(arrayRoot.plist);
        QCOMPARE(CFGetTypeID(arrayRoot.plist), CFArrayGetTypeID());
        QVERIFY(CFGetTypeID(arrayRoot.plist) != CFDictionaryGetTypeID());

        Parsed integer;
        parseFile(QFile::encodeName(dataPath("integer-version.plist")), &integer);
        QVERIFY(integer.plist);
        const void *version = value(integer.plist, "CFBundleVersion");
        QCOMPARE(CFGetTypeID(version), CFNumberGetTypeID());
        char buffer[256];
        // Asking a number for its text returns false here, so a version of the wrong type is
        // noticed even without a type check.
        QVERIFY(!CFStringGetCString(static_cast<CFStringRef>(version), buffer, sizeof buffer, kCFStringEncodingUTF8));

        Parsed truncated;
        parseFile(QFile::encodeName(dataPath("truncated.plist")), &truncated);
        // The cut-off file reads without trouble; the failure belongs to the parsing step.
        QVERIFY(truncated.read);
        QVERIFY(!truncated.plist);
        QCOMPARE(truncated.parseError, CFIndex(3840));
    }

    void malformedDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("CFBundleVersion = 26.1.0;");
        // Eight characters of the binary format's signature plus three bytes make the length of
        // 11.
        QTest::newRow("binary") << QByteArray("bplist00\xd1\x01\x02", 11);
        QTest::newRow("no plist root") << QByteArray("<dict><key>a</key><string>b</string></dict>");
        QTest::newRow("value without key") << QByteArray("<plist><dict><string>b</string></dict></plist>");
        QTest::newRow("key without value") << QByteArray("<plist><dict><key>a</key></dict></plist>");
        QTest::newRow("unknown element") << QByteArray("<plist><dict><key>a</key><uid>1</uid></dict></plist>");
        QTest::newRow("bad integer") << QByteArray("<plist><integer>12abc</integer></plist>");
        QTest::newRow("bad data") << QByteArray("<plist><data>!!!</data></plist>");
        QTest::newRow("two roots") << QByteArray("<plist><true/><false/></plist>");
        QTest::newRow("text after plist") << QByteArray("<plist><true/></plist>junk");
        QTest::newRow("nested element in string") << QByteArray("<plist><string>a<b/></string></plist>");
        // Entities that would expand to gigabytes are refused, not expanded.
        QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\">";
        // Nine levels, b to j, each refer ten times to the one before. Starting from 20 characters
        // in a, b stands for 200, c for 2000 and j for 20 * 10^9, about 20 GB from a document of
        // well under a kilobyte.
        for (char c = 'b'; c <= 'j'; ++c) {
            bomb += QByteArray("<!ENTITY ") + c + " \"";
            for (int i = 0; i < 10; ++i)
                bomb += QByteArray("&") + char(c - 1) + ";";
            bomb += "\">";
        }
        bomb += "]><plist><string>&j;</string></plist>";
        QTest::newRow("entity expansion") << bomb;
    }
    void malformedDocuments()
    {
        QFETCH(QByteArray, bytes);
        CFIndex code = 0;
        CFPropertyListRef plist = parseBytes(bytes, &code);
        // Released before the check, because a failing QVERIFY leaves the function at once and
        // would leak it.
        if (plist)
            CFRelease(plist);
        QVERIFY(!plist);
        QCOMPARE(code, CFIndex(3840));
    }
};

QTEST_GUILESS_MAIN(TestCFPlist)
#include "tst_cf_plist.moc"
