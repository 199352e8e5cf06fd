// TesTools: hashes, Base64, uuid, opacity, main colour, files, and the two Finder operations run
// against a stand-in osascript in a private sysroot.
#include "TesTools.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the parent folders too, since a fresh sysroot has no usr/bin. The file is closed before
// it is made executable, so the script is complete on disk when the tool under test starts it.
void writeExecutable(const QString &path, const QByteArray &script)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

QImage filled(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT
private slots:
    // The digests are lower-case hex over the UTF-8 bytes of the text. Empty text has a real
    // digest, that of zero bytes, and must not come back as an empty string.
    void hashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("md5");
        QTest::addColumn<QString>("sha256");
        QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e"
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72"
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        // UTF-8 bytes e4 b8 ad e6 96 87.
        QTest::newRow("non-ASCII") << QString::fromUtf8("中文") << "a7bac2239fcdcb3a067903d8077c4a07"
                                   << "72726d8818f693066ceb69afa364218b692e62ea92b385782363780f47529c21";
    }

    void hashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, md5);
        QFETCH(QString, sha256);
        QCOMPARE(m_tools.md5(text), md5);
        QCOMPARE(m_tools.sha256(text), sha256);
    }

    void base64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one pad") << "ab" << "YWI=";
        QTest::newRow("two pads") << "a" << "YQ==";
        // The two characters become the four UTF-8 bytes c3 bb c3 bf before encoding, hence
        // w7vDvw==. Encoding them as Latin-1 would give +/8= instead.
        QTest::newRow("alphabet") << QString::fromLatin1("\xfb\xff") << "w7vDvw==";
        QTest::newRow("UTF-8") << QString::fromUtf8("中文") << "5Lit5paH";
    }

    void base64()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(m_tools.toBase64(text), encoded);
        QCOMPARE(m_tools.fromBase64(encoded), text);
    }

    void fromBase64StopsAtZeroByte()
    {
        // The explicit length 5 keeps the bytes behind the zero; without it the array would end at
        // "ab" and the test would prove nothing.
        QCOMPARE(m_tools.fromBase64(QString::fromLatin1(QByteArray("ab\0cd", 5).toBase64())), QStringLiteral("ab"));
    }

    void uuidForm()
    {
        const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
        const QString first = m_tools.uuid();
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QVERIFY(m_tools.uuid() != first);
    }

    void withOpacity_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<int>("expected");
        // Halves round up: 0.5 * 255 = 127.5 becomes 128, and 0.9 * 255 = 229.5 becomes 230.
        QTest::newRow("half") << 0.5 << 128;
        QTest::newRow("0.9") << 0.9 << 230;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one") << 1.0 << 255;
        // Out-of-range factors clamp instead of wrapping around (1.1 would give 25).
        QTest::newRow("above one") << 1.1 << 255;
        QTest::newRow("negative") << -0.2 << 0;
    }

    void withOpacity()
    {
        QFETCH(double, alpha);
        QFETCH(int, expected);
        // The colour's own alpha of 40 is replaced, not scaled: a factor of 0.5 gives 128, not 20.
        // rgb() ignores alpha, so the second check covers the colour channels alone.
        const QColor result = m_tools.withOpacity(QColor(10, 20, 30, 40), alpha);
        QCOMPARE(result.alpha(), expected);
        QCOMPARE(result.rgb(), QColor(10, 20, 30).rgb());
    }

    void imageMainColor_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<double>("bright");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("empty image") << QImage() << 1.0 << QColor();
        QTest::newRow("white, bright 2 caps") << filled(50, 50, Qt::white) << 2.0 << QColor(255, 255, 255);
        QTest::newRow("negative bright") << filled(10, 10, Qt::white) << -1.0 << QColor();
        QImage samples = filled(30, 30, QColor(200, 0, 0));
        // Only (0,0), (20,0), (0,20), (20,20) are sampled; the rest must not count.
        samples.setPixelColor(0, 0, QColor(0, 100, 0));
        samples.setPixelColor(20, 20, QColor(0, 0, 40));
        samples.setPixelColor(10, 10, QColor(0, 255, 255));
        // Two of the four samples keep the red fill, so the sums are 400, 100 and 40, and a
        // quarter of each is (100, 25, 10). The pixel at (10,10) is a decoy that would shift the
        // mean. With bright 0.5 the green value 12.5 is cut to 12.
        QTest::newRow("samples every 20 px") << samples << 1.0 << QColor(100, 25, 10);
        QTest::newRow("bright 0.5 truncates") << samples << 0.5 << QColor(50, 12, 5);
    }

    void imageMainColor()
    {
        QFETCH(QImage, image);
        QFETCH(double, bright);
        QFETCH(QColor, expected);
        const QColor result = m_tools.imageMainColor(image, bright);
        // Validity is compared first because an invalid colour is the answer for an empty image or
        // a negative factor, and its channels carry no meaning.
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(result, expected);
    }

    void filesAndUrls()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("line one\nline two\n");
        file.close();
        QCOMPARE(m_tools.readFile(path), QStringLiteral("line one\nline two\n"));
        QCOMPARE(m_tools.readFile(dir.filePath(QStringLiteral("missing"))), QString());
        const QUrl url = m_tools.getUrlByFilePath(path);
        QCOMPARE(m_tools.toLocalPath(url), path);
        QCOMPARE(m_tools.getFileNameByUrl(url), QStringLiteral("note.txt"));
        QCOMPARE(m_tools.html2PlantText(QStringLiteral("<p>a <b>b</b></p>")), QStringLiteral("a b"));
        QVERIFY(m_tools.removeFile(path));
        // The file is already gone, so a second removal must report false instead of counting
        // absence as success.
        QVERIFY(!m_tools.removeFile(path));
    }

    void removeDir()
    {
        QTemporaryDir dir;
        const QString tree = dir.filePath(QStringLiteral("tree"));
        // A nested folder with a file inside makes sure the removal is recursive, since a plain
        // rmdir refuses a folder that is not empty.
        QVERIFY(QDir().mkpath(tree + QStringLiteral("/a/b")));
        QFile file(tree + QStringLiteral("/a/b/f"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(m_tools.removeDir(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(!m_tools.removeDir(tree));
    }

    void removeDirRefusesDangerousPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "keep";
        QTest::newRow("dot") << ".";
        QTest::newRow("root") << "/";
        QTest::newRow("root in disguise") << "/tmp/..";
    }

    // The working folder is moved into a temporary one so that "keep" and "." name real folders,
    // and a refusal cannot come from a missing path. It is moved back before the checks, which may
    // return early, and before the temporary folder is deleted. "/tmp/.." leads to the root once
    // it is resolved.
    void removeDirRefusesDangerousPaths()
    {
        QFETCH(QString, path);
        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("keep/inner"))));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        const bool removed = m_tools.removeDir(path);
        QDir::setCurrent(previous);
        QVERIFY(!removed);
        QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("keep/inner"))));
    }

    void showFileInFolderQuotesThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "/Volumes/USB/a b.txt" << "\"/Volumes/USB/a b.txt\"";
        QTest::newRow("quote") << "/Volumes/USB/say \"hi\"" << "\"/Volumes/USB/say \\\"hi\\\"\"";
        QTest::newRow("backslash") << "/Volumes/USB/a\\b" << "\"/Volumes/USB/a\\\\b\"";
        // Backslashes have to be escaped before quotes. The path ends in \" and becomes \\\", one
        // escaped backslash and one escaped quote. The other way round, the backslash added for
        // the quote would be doubled as well, and the bare quote would end the AppleScript string
        // early.
        QTest::newRow("both") << "/x/\\\"" << "\"/x/\\\\\\\"\"";
    }

    void showFileInFolderQuotesThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, literal);
        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        const QString log = root.filePath(QStringLiteral("calls"));
        // The stand-in records each argv, one argument per line, calls separated by "--".
        writeExecutable(root.filePath(QStringLiteral("usr/bin/osascript")),
                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" + log.toUtf8()
                            + "\"\necho -- >> \"" + log.toUtf8() + "\"\n");
        qputenv(Platform::kSysrootVariable, root.path().toLocal8Bit());
        m_tools.showFileInFolder(path);
        qunsetenv(Platform::kSysrootVariable);

        // The log is read as soon as the call returns, so both osascript runs must have finished
        // by then, with the reveal before the activate.
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString calls = QString::fromUtf8(file.readAll());
        QCOMPARE(calls, QStringLiteral("-e\ntell application \"Finder\" to reveal POSIX file ") + literal
                     + QStringLiteral("\n--\n-e\ntell application \"Finder\" to activate\n--\n"));
    }

    void wallpaperPath_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("answer trimmed") << QByteArray("printf '  /Users/u/Pictures/sea.jpg \\n'")
                                        << "/Users/u/Pictures/sea.jpg";
        QTest::newRow("cut at zero byte") << QByteArray("printf '/Users/u/a.png\\000junk'") << "/Users/u/a.png";
        QTest::newRow("no answer") << QByteArray("exit 1") << "/System/Library/CoreServices/DefaultDesktop.heic";
        QTest::newRow("no osascript") << QByteArray() << "/System/Library/CoreServices/DefaultDesktop.heic";
    }

    void wallpaperPath()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, expected);
        QTemporaryDir root(QStringLiteral("/tmp/bm.XXXXXX"));
        // An empty script means that no osascript is installed at all, which must lead to the same
        // default picture as one that fails.
        if (!script.isEmpty())
            writeExecutable(root.filePath(QStringLiteral("usr/bin/osascript")), "#!/bin/sh\n" + script + "\n");
        qputenv(Platform::kSysrootVariable, root.path().toLocal8Bit());
        const QString result = m_tools.getWallpaperFilePath();
        qunsetenv(Platform::kSysrootVariable);
        // The answer is a macOS path; the kit reads the file where the simulated Mac keeps it.
        QCOMPARE(result, root.path() + expected);
    }

    void platformAnswers()
    {
        QVERIFY(m_tools.isMacos());
        QVERIFY(!m_tools.isLinux());
        QVERIFY(!m_tools.isWin());
        QCOMPARE(m_tools.qtMajor(), 5);
        // The second dot-separated part of the running Qt's version: "5.15.2" would give 15.
        QCOMPARE(m_tools.qtMinor(), QString::fromLatin1(qVersion()).section('.', 1, 1).toInt());
        QCOMPARE(m_tools.windowBuildNumber(), -1);
        // The two clock readings happen at different moments, so a gap of up to five seconds is
        // allowed. An answer in seconds instead of milliseconds would still miss by far.
        QVERIFY(qAbs(m_tools.currentTimestamp() - QDateTime::currentMSecsSinceEpoch()) < 5000);
    }

private:
    TesTools m_tools;
};

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
