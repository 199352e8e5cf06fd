// Reference counting, strings, numbers, dictionaries and URLs of the CoreFoundation stand-in.
#include <CoreFoundation/CoreFoundation.h>

#include "platform/CFQt.h"

#include <QtTest>

namespace {

// Owns one CF reference for the length of a test.
struct Ref
{
    // Takes over the reference a Create call returned and adds no retain of its own. Keep a Ref in
    // one place, since a copy would hold the same reference and release it a second time.
    explicit Ref(CFTypeRef r) : ref(r) {}
    ~Ref()
    {
        // Creation can yield null, as CFStringCreateWithCString does for bad bytes, and there is
        // then nothing to release.
        if (ref)
            CFRelease(ref);
    }
    CFTypeRef ref;
};

// The caller owns the result and must release it or hand it to a Ref.
CFStringRef str(const char *text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

} // namespace

class TestCFTypes : public QObject
{
    Q_OBJECT
private slots:
    void collectionsRetainAndReleaseTheirElements()
    {
        // The Create calls leave one reference on each string, held by this test. The counts below
        // are that one plus whatever the containers hold.
        CFStringRef key = str("DAVolumeName");
        CFStringRef value = str("USB");
        QCOMPARE(CFGetRetainCount(value), 1);
        // The kCFType callbacks make the dictionary retain what it stores and compare keys by
        // value. With null callbacks it would keep bare pointers and the counts below would stay
        // at 1.
        CFMutableDictionaryRef dict =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFDictionarySetValue(dict, key, value);
        QCOMPARE(CFGetRetainCount(key), 2);
        QCOMPARE(CFGetRetainCount(value), 2);

        // Replacing a value releases the old one.
        CFStringRef other = str("Backup");
        // The key is already present, so only the value slot changes hands: value drops from 2 to
        // 1 and other rises from 1 to 2.
        CFDictionarySetValue(dict, key, other);
        QCOMPARE(CFGetRetainCount(value), 1);
        QCOMPARE(CFGetRetainCount(other), 2);

        // The array retains its elements as well, so other is now held by the test, the dictionary
        // and the array.
        const void *items[] = {key, other};
        CFArrayRef array = CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks);
        QCOMPARE(CFGetRetainCount(other), 3);

        // CFRetain returns its argument. The dictionary now has two references, hence the two
        // releases below; the second destroys it and lets go of key and other, and releasing the
        // array takes both back to 1.
        QCOMPARE(CFRetain(dict), static_cast<CFTypeRef>(dict));
        CFRelease(dict);
        CFRelease(dict);
        CFRelease(array);
        QCOMPARE(CFGetRetainCount(key), 1);
        QCOMPARE(CFGetRetainCount(other), 1);
        // These give back the references from the Create calls, which the containers never owned.
        CFRelease(key);
        CFRelease(value);
        CFRelease(other);

        // Constant strings and booleans outlive any number of releases.
        CFStringRef constant = CFSTR("DAMediaBSDName");
        CFRelease(constant);
        CFRelease(kCFBooleanTrue);
        // Compares pointers, not text: two uses of the same literal must yield one object, even
        // after the release above.
        QCOMPARE(CFSTR("DAMediaBSDName"), constant);
        QCOMPARE(CFStringGetLength(constant), 14);
        QVERIFY(CFBooleanGetValue(kCFBooleanTrue));
    }

    void dictionaryLooksUpKeysByContents()
    {
        // Built at run time so that its address differs from the CFSTR literal used for the
        // lookup. The lookup can then succeed only by comparing contents.
        CFStringRef built = str("CFBundleVersion");
        Ref builtRef(built);
        CFStringRef version = str("26.1.0");
        Ref versionRef(version);
        const void *keys[] = {built};
        const void *values[] = {version};
        CFDictionaryRef dict = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                  &kCFTypeDictionaryValueCallBacks);
        Ref dictRef(dict);

        // The pointer itself must come back, which shows that the dictionary stores the value and
        // makes no copy.
        QCOMPARE(CFDictionaryGetValue(dict, CFSTR("CFBundleVersion")), static_cast<const void *>(version));
        QVERIFY(CFDictionaryContainsKey(dict, CFSTR("CFBundleVersion")));
        QVERIFY(!CFDictionaryContainsKey(dict, CFSTR("cfbundleversion")));
        QVERIFY(CFDictionaryGetValue(dict, CFSTR("Missing")) == nullptr);
        // Lookup in a null dictionary must answer like a lookup that finds nothing.
        QVERIFY(CFDictionaryGetValue(nullptr, CFSTR("Missing")) == nullptr);

        // A key present with an empty value is told apart from a missing key.
        CFMutableDictionaryRef desc =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        Ref descRef(desc);
        CFDictionarySetValue(desc, CFSTR("DAVolumeName"), CFSTR(""));
        QVERIFY(CFDictionaryContainsKey(desc, CFSTR("DAVolumeName")));
        QCOMPARE(CFStringGetLength(static_cast<CFStringRef>(CFDictionaryGetValue(desc, CFSTR("DAVolumeName")))), 0);
        CFDictionaryRemoveValue(desc, CFSTR("DAVolumeName"));
        QVERIFY(!CFDictionaryContainsKey(desc, CFSTR("DAVolumeName")));

        // An immutable dictionary stays as it was.
        QTest::ignoreMessage(QtWarningMsg, "CFDictionary: modifying an immutable or invalid dictionary is ignored");
        // The cast gets an immutable dictionary past the compiler, so the refusal has to happen at
        // run time. The expected warning is announced first because QTest fails the test if it
        // does not arrive.
        CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(dict), CFSTR("New"), CFSTR("x"));
        QCOMPARE(CFDictionaryGetCount(dict), 1);

        QVERIFY(CFEqual(dict, dict));
        // Type IDs are what code holding a bare CFTypeRef can use to tell a string from a
        // dictionary before casting.
        QCOMPARE(CFGetTypeID(dict), CFDictionaryGetTypeID());
        QVERIFY(CFGetTypeID(version) == CFStringGetTypeID());
        QVERIFY(CFGetTypeID(version) != CFDictionaryGetTypeID());
    }

    // The buffer size counts the terminating NUL: "26.0.1" has 6 characters and needs 7 bytes.
    void stringsToCString_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("fits");
        QTest::newRow("exact fit") << QByteArray("26.0.1") << 7 << int(kCFStringEncodingUTF8) << true;
        QTest::newRow("one byte short") << QByteArray("26.0.1") << 6 << int(kCFStringEncodingUTF8) << false;
        // Four characters of three UTF-8 bytes each make 12, and the NUL makes 13; the next row is
        // one byte short.
        QTest::newRow("chinese utf-8") << QByteArray("移动硬盘") << 13 << int(kCFStringEncodingUTF8) << true;
        QTest::newRow("chinese in 12 bytes") << QByteArray("移动硬盘") << 12 << int(kCFStringEncodingUTF8) << false;
        // With 64 bytes there is room enough, so only the encoding can make this conversion fail.
        QTest::newRow("chinese as ascii") << QByteArray("移动硬盘") << 64 << int(kCFStringEncodingASCII) << false;
        QTest::newRow("empty") << QByteArray("") << 1 << int(kCFStringEncodingUTF8) << true;
    }
    void stringsToCString()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, bufferSize);
        QFETCH(int, encoding);
        QFETCH(bool, fits);
        Ref s(str(text.constData()));
        // Four spare bytes filled with 'x' stand behind the size the call is told about, so an
        // overrun shows as a changed byte instead of damaging memory.
        QByteArray buffer(bufferSize + 4, 'x');
        QCOMPARE(bool(CFStringGetCString(static_cast<CFStringRef>(s.ref), buffer.data(), bufferSize,
                                         CFStringEncoding(encoding))),
                 fits);
        // After a refusal the contents of the buffer are left unchecked; only the byte behind it
        // still matters.
        if (fits)
            QCOMPARE(QByteArray(buffer.constData()), text);
        QCOMPARE(buffer.at(bufferSize), 'x'); // never writes past the buffer
    }

    void stringsFromBadBytesAndCompare()
    {
        // The byte 0xff occurs nowhere in valid UTF-8, so creation must fail and not substitute a
        // replacement character.
        QVERIFY(CFStringCreateWithCString(nullptr, "\xff\xfe", kCFStringEncodingUTF8) == nullptr);
        // The bytes c3 a9 are a valid UTF-8 letter but lie above 0x7f, so they are refused as
        // ASCII.
        QVERIFY(CFStringCreateWithCString(nullptr, "caf\xc3\xa9", kCFStringEncodingASCII) == nullptr);
        QCOMPARE(CFStringCompare(CFSTR("ntfs"), CFSTR("NTFS"), kCFCompareCaseInsensitive), kCFCompareEqualTo);
        // Without the option, code values decide: 'n' is 0x6e and 'N' is 0x4e, so the lower-case
        // string is the greater.
        QCOMPARE(CFStringCompare(CFSTR("ntfs"), CFSTR("NTFS"), 0), kCFCompareGreaterThan);
        QCOMPARE(CFStringCompare(CFSTR("a"), CFSTR("b"), 0), kCFCompareLessThan);
        Ref s(str("移动硬盘"));
        QCOMPARE(Platform::fromCFString(static_cast<CFStringRef>(s.ref)), QStringLiteral("移动硬盘"));
        QCOMPARE(Platform::fromCFString(nullptr), QString());
    }

    void numbersConvertOnlyWithoutLoss()
    {
        // 2 to the power of 40 is too large for 32 bits but is held exactly by a double, whose
        // mantissa has 53 bits. The narrow read must therefore fail and the double read succeed.
        const int64_t big = int64_t(1) << 40;
        Ref n(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big));
        auto number = static_cast<CFNumberRef>(n.ref);
        int64_t wide = 0;
        int32_t narrow = 0;
        double real = 0;
        QVERIFY(CFNumberGetValue(number, kCFNumberSInt64Type, &wide));
        QCOMPARE(wide, big);
        QVERIFY(!CFNumberGetValue(number, kCFNumberSInt32Type, &narrow));
        QVERIFY(CFNumberGetValue(number, kCFNumberDoubleType, &real));
        QCOMPARE(real, double(big));

        const double half = 1.5;
        Ref h(CFNumberCreate(nullptr, kCFNumberDoubleType, &half));
        QVERIFY(CFNumberIsFloatType(static_cast<CFNumberRef>(h.ref)));
        // A lossy read reports failure and still stores the truncated value: 1.5 leaves 1 in
        // narrow, as the next check requires.
        QVERIFY(!CFNumberGetValue(static_cast<CFNumberRef>(h.ref), kCFNumberIntType, &narrow));
        QCOMPARE(narrow, 1);

        const int one = 1;
        const double oneReal = 1.0;
        Ref a(CFNumberCreate(nullptr, kCFNumberIntType, &one));
        Ref b(CFNumberCreate(nullptr, kCFNumberDoubleType, &oneReal));
        // Numbers are equal by value whatever type they were created from, while a boolean is
        // never equal to a number, not even true and 1.
        QVERIFY(CFEqual(a.ref, b.ref));
        QVERIFY(!CFEqual(a.ref, kCFBooleanTrue));
    }

    // The path column is what goes in and must come out again; urlText is the percent-encoded
    // form. A directory gains a final slash in the URL, which the path itself lacks.
    void urlsKeepThePathAndEncodeTheText_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("urlText");
        QTest::addColumn<QString>("decodedPath");
        QTest::newRow("volume") << QByteArray("/Volumes/USB") << true << "file:///Volumes/USB/" << "/Volumes/USB/";
        QTest::newRow("blank") << QByteArray("/Volumes/My Disk") << true << "file:///Volumes/My%20Disk/"
                               << "/Volumes/My Disk/";
        // A bare '#' would start a fragment and a bare '%' an escape, so they become %23 and %25,
        // and the blank becomes %20.
        QTest::newRow("percent and hash") << QByteArray("/Volumes/100% #1") << true
                                          << "file:///Volumes/100%25%20%231/" << "/Volumes/100% #1/";
        // Escapes are made per UTF-8 byte: the first character is e7 a7 bb, and the four together
        // give twelve escapes.
        QTest::newRow("chinese") << QByteArray("/Volumes/移动硬盘") << true
                                 << "file:///Volumes/%E7%A7%BB%E5%8A%A8%E7%A1%AC%E7%9B%98/" << "/Volumes/移动硬盘/";
        // The root already ends in a slash, so no second one is added.
        QTest::newRow("boot volume") << QByteArray("/") << true << "file:///" << "/";
        QTest::newRow("file") << QByteArray("/usr/local/x/Info.plist") << false
                              << "file:///usr/local/x/Info.plist" << "/usr/local/x/Info.plist";
    }
    void urlsKeepThePathAndEncodeTheText()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, directory);
        QFETCH(QString, urlText);
        QFETCH(QString, decodedPath);
        // The length is in bytes and leaves out the terminating NUL.
        Ref u(CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8 *>(path.constData()),
                                                      path.size(), directory));
        auto url = static_cast<CFURLRef>(u.ref);
        QCOMPARE(Platform::fromCFString(CFURLGetString(url)), urlText);
        QCOMPARE(Platform::fromCFURL(url).path(QUrl::FullyDecoded), decodedPath);
        char buffer[256];
        QVERIFY(CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8 *>(buffer), sizeof buffer));
        // The slash added for a directory must not leak back into the file system path.
        QCOMPARE(QByteArray(buffer), path);
        // A buffer of exactly the path's length has no room for the NUL: "/Volumes/USB" is 12
        // bytes and needs 13.
        QVERIFY(!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8 *>(buffer), path.size()));
    }
};

QTEST_GUILESS_MAIN(TestCFTypes)
#include "tst_cf_types.moc"
