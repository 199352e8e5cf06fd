// The client's helpers: settings and the initial language, the language switch, the window
// operations (zoom, snap, hide) and the update package's signature gate.
#include "CClient.h"
#include "TestSysroot.h"
#include "common/MacOsVersion.h"
#include "helper/SettingsHelper.h"
#include "helper/TranslateHelper.h"
#include "helper/VendorLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// The instance is shared by the whole run, so what one slot saves is still there for the next.
// Slots that store a language put the empty value back before they end.
SettingsHelper *settings() { return SingletonUI<SettingsHelper>::getInstance(); }

// Writes an executable script at a macOS path of the machine.
void writeTool(const TestSysroot &mac, const QString &macPath, const QByteArray &script)
{
    QFile file(mac.path(macPath));
    // Removing first means the script goes into a new file instead of being written through a link
    // or over a file already at that path.
    QFile::remove(file.fileName());
    // QVERIFY returns only from this helper. The failure is recorded, but the calling slot goes on
    // to its next line.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script);
    file.close();
    // The execute bit is added to the permissions the new file already has. Without it the script
    // could not be started as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Counts logged calls of "open" that have the argument as one whole element of argv. Looking for
// "/" therefore does not count a call with "/a/b.pkg". The log is fetched on each call, so the
// QTRY macros can poll this function.
int openCalls(const TestSysroot &mac, const QString &argument)
{
    int count = 0;
    for (const QJsonObject &call : mac.calls())
        count += call.value(QLatin1String("tool")).toString() == QLatin1String("open")
                 && call.value(QLatin1String("argv")).toArray().contains(argument);
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named with the suffix
// _data supplies the rows for the slot of the same name. The slots share one process, one settings
// object and one data folder.
class TestClientHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The ini file sits in the application's local data folder, here a fresh one.
        static char program[] = "/opt/x/BrindlemoorNTFS";
        // Both arrays are static, so pointers into them stay valid after this slot returns. The
        // last part of the path, BrindlemoorNTFS, gives the ini file its name, which freshSettings
        // relies on.
        static char *argv[] = {program, nullptr};
        settings()->init(argv);
    }

    void freshSettings()
    {
        // These are the defaults for keys that were never written. They hold because main points
        // the data folder at a new temporary directory.
        QCOMPARE(settings()->getDarkMode(), 0);
        QCOMPARE(settings()->getUseSystemAppBar(), false);
        settings()->saveDarkMode(2);
        settings()->saveUseSystemAppBar(true);
        QCOMPARE(settings()->getDarkMode(), 2);
        QCOMPARE(settings()->getUseSystemAppBar(), true);
        // Written through at once, into "<local data>/<executable base name>.ini".
        const QString ini = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                            + QStringLiteral("/BrindlemoorNTFS.ini");
        // Reading through a separate QSettings with literal keys pins down the file's location and
        // the spelling of the keys, which the getters alone would not show.
        QSettings file(ini, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("darkMode")).toInt(), 2);
        QCOMPARE(file.value(QStringLiteral("useSystemAppBar")).toBool(), true);
    }

    void initialLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("systemLanguages");
        QTest::addColumn<QString>("expected");
        // An empty stored language means no choice was made, so the system list decides. Its first
        // entry counts: "zh-Hans-CN,en-US" gives zh_CN.
        QTest::newRow("simplified Chinese") << "" << "zh-Hans-CN,en-US" << "zh_CN";
        // Chinese alone is not enough for zh_CN. The traditional script falls back to en_US, as
        // German does two rows below.
        QTest::newRow("traditional Chinese") << "" << "zh-Hant-TW" << "en_US";
        QTest::newRow("English") << "" << "en-GB" << "en_US";
        QTest::newRow("German") << "" << "de-DE" << "en_US";
        QTest::newRow("stored wins") << "ru_RU" << "zh-Hans-CN" << "ru_RU";
    }
    void initialLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, systemLanguages);
        QFETCH(QString, expected);
        TestSysroot mac;
        QVERIFY2(mac.init(), qPrintable(mac.error()));
        // The languages are set on the simulated machine before it is entered, so the settings
        // code finds them on its first query.
        QCOMPARE(mac.macsim({"machine", "--languages", systemLanguages}).exitCode, 0);
        QVERIFY(mac.enter());
        settings()->saveLanguage(stored);
        // Only the first of the system languages is reported; section() cuts "zh-Hans-CN,en-US"
        // down to "zh-Hans-CN".
        QCOMPARE(SettingsHelper::getMacOSLanguage(), systemLanguages.section(',', 0, 0));
        QCOMPARE(settings()->getLanguage(), expected);
        // languageSwitch expects to find no stored language, so the value of the last row must not
        // remain.
        settings()->saveLanguage(QString());
    }

    void languageSwitch()
    {
        // A catalogue for "de_DE" beside this program; "ko_KR" has none.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/i18n");
        QDir().mkpath(folder);
        const QString catalogue = folder + QStringLiteral("/zavntfs_de_DE.qm");
        // QFile::copy refuses to overwrite, so a catalogue left by an interrupted run would make
        // the next check fail.
        QFile::remove(catalogue);
        QVERIFY(QFile::copy(QStringLiteral(BM_CLIENT_I18N_DIR "/zavntfs_zh_CN.qm"), catalogue));

        TranslateHelper *translate = SingletonUI<TranslateHelper>::getInstance();
        // The comparison includes the order of the codes, not just which ones are present.
        QCOMPARE(translate->languages(),
                 QStringList({"en_US", "zh_CN", "ja_JP", "ko_KR", "ru_RU", "de_DE"}));
        QQmlEngine engine;
        translate->init(&engine);
        const QString before = translate->current();
        QSignalSpy changed(translate, &TranslateHelper::currentChanged);

        // Choosing the language already in use must not store it. The setting stays empty, and the
        // system language goes on deciding at the next start.
        translate->setLanguge(before);
        // The raw key is read here because getLanguage() fills in a language when nothing is
        // stored and would hide the difference.
        QCOMPARE(settings()->get(QStringLiteral("language"), QString()).toString(), QString());

        translate->setLanguge(QStringLiteral("de_DE"));
        QCOMPARE(translate->current(), QStringLiteral("de_DE"));
        QCOMPARE(settings()->getLanguage(), QStringLiteral("de_DE"));
        // The de_DE catalogue is a copy of the Chinese one, so a Chinese text proves that this
        // file was loaded. Without a catalogue translate() would return the source text "Eject".
        QCOMPARE(QCoreApplication::translate("MainWindow", "Eject"), QStringLiteral("推出"));
        // setLanguge changes what current() returns without emitting currentChanged; only
        // setCurrent is expected to emit it.
        QCOMPARE(changed.count(), 0);

        // A language without catalogue keeps the last loaded texts and is still remembered.
        translate->setLanguge(QStringLiteral("ko_KR"));
        QCOMPARE(settings()->getLanguage(), QStringLiteral("ko_KR"));

        // Written from QML, `current` only notifies.
        translate->setCurrent(QStringLiteral("en_US"));
        // A count of exactly 1 also shows that the ko_KR switch above emitted nothing. Setting the
        // same value again must leave it at 1.
        QCOMPARE(changed.count(), 1);
        translate->setCurrent(QStringLiteral("en_US"));
        QCOMPARE(changed.count(), 1);
        settings()->saveLanguage(QString());
        QFile::remove(catalogue);
    }

    void zoomTogglesAndKeepsWindowsApart()
    {
        // Declared before the windows, the client is destroyed after them, so it is still alive
        // when their destroyed signals are sent.
        CClient client;
        QWindow first, second;
        first.setGeometry(100, 120, 500, 300);
        second.setGeometry(30, 40, 400, 200);
        first.show();
        second.show();
        const QRect area = first.screen()->availableGeometry();
        // The expected rectangles use fixed pixel offsets, so they are only compared on a screen
        // with a ratio of 1.
        QCOMPARE(first.screen()->devicePixelRatio(), 1.0);

        client.fitToAvailableArea(&first);
        // The second window is zoomed while the first still is, so the client has to remember a
        // separate earlier geometry for each.
        client.fitToAvailableArea(&second);
        // The width is kept and centred while the height fills the area. With an area of 800 by
        // 800 at 0,0 the result is x = (800 - 500) / 2 = 150, y = -20, width 500 and height 813.
        QCOMPARE(first.geometry(),
                 QRect(area.left() + (area.width() - 500) / 2, area.top() - 20, 500, area.height() + 13));
        QCOMPARE(second.geometry().width(), 400);
        // The later correction keeps the bottom edge inside the available area.
        QTRY_VERIFY_WITH_TIMEOUT(first.geometry().bottom() <= area.bottom(), 2000);

        // A second call on a zoomed window is the way back: it restores the geometry from before
        // the zoom.
        client.fitToAvailableArea(&first);
        QCOMPARE(first.geometry(), QRect(100, 120, 500, 300));
        client.fitToAvailableArea(&second);
        QCOMPARE(second.geometry(), QRect(30, 40, 400, 200));

        // A null window must be tolerated; the slot simply has to get past this call.
        client.fitToAvailableArea(nullptr);

        // Zooming again and again keeps one watch on the window's end, not one per zoom.
        struct WatchedWindow : QWindow
        {
            // QObject::receivers() is protected, so a subclass is needed to count the connections
            // to destroyed().
            int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject *))); }
        } third;
        third.show();
        for (int i = 0; i < 3; ++i) {
            client.fitToAvailableArea(&third);
            client.fitToAvailableArea(&third);
        }
        // The loop makes three zooms and three restores, and this call zooms a fourth time. The
        // count is thus taken while zoomed, when one connection is expected and piled up ones
        // would show as more.
        client.fitToAvailableArea(&third);
        QCOMPARE(third.destroyedReceivers(), 1);
    }

    void snaps()
    {
        CClient client;
        QWindow window;
        window.setGeometry(100, 100, 300, 200);
        // Starting maximized makes the snap leave that state first; a window that stayed maximized
        // would fail the visibility check below.
        window.showMaximized();
        const QRect area = window.screen()->availableGeometry();
        // Integer division drops the odd pixel, so an area 801 wide gives halves of 400.
        const int half = area.width() / 2;

        client.snapWindowToLeft(&window);
        QVERIFY(window.visibility() != QWindow::Maximized);
        QCOMPARE(window.geometry(), QRect(area.left(), area.top(), half, area.height()));

        client.snapWindowToRight(&window);
        // QRect::right() is left + width - 1. An area of 800 starting at 0 has right() = 799, so
        // the window starts at 799 - 400 = 399 and ends at 798, which is the area.right() - 1
        // checked next.
        QCOMPARE(window.geometry(), QRect(area.right() - half, area.top(), half, area.height()));
        QCOMPARE(window.geometry().right(), area.right() - 1);
    }

    // The close button hides its own window, whichever other windows the application has and
    // in whatever order they were made (the tray icon's window is made before the main window).
    void hideHidesOnlyTheGivenWindow()
    {
        CClient client;
        QWindow tray;
        tray.show();
        // This window is made between the other two, so code that picked the first or last window
        // of the application would hide the wrong one.
        QWindow main;
        main.show();
        QWindow balloon;
        balloon.show();
        client.hideThisWindows(&main);
        QVERIFY(!main.isVisible());
        QVERIFY(tray.isVisible());
        QVERIFY(balloon.isVisible());
        // With no window given nothing may be hidden; in particular there is no fallback to some
        // other window.
        client.hideThisWindows(nullptr);
        QVERIFY(tray.isVisible());
        QVERIFY(balloon.isVisible());
    }

    void updatePackageOpensOnlyWhenSigned_data()
    {
        // Each value is the body of a shell script that stands in for pkgutil, so a row controls
        // both the printed report and the exit status.
        QTest::addColumn<QByteArray>("pkgutil");
        QTest::addColumn<bool>("opened");
        const QByteArray ours =
            "echo 'Package \"x.pkg\":'\n"
            "echo '   Status: signed by a developer certificate issued by Apple for distribution'\n"
            "echo '   Certificate Chain:'\n"
            "echo '    1. Developer ID Installer: " BM_CLIENT_INSTALLER_IDENTITY "'\n"
            "echo '    2. Developer ID Certification Authority'\n";
        QTest::newRow("the product's signature") << ours << true;
        // The report is the accepted one and only the exit status differs, so good text does not
        // make up for a failed check.
        QTest::newRow("check fails") << ours + "exit 1\n" << false;
        QTest::newRow("another developer")
            << QByteArray("echo 'Status: signed by a developer certificate issued by Apple for "
                          "distribution'\necho '1. Developer ID Installer: Someone Else (AB12)'\n")
            << false;
        QTest::newRow("unsigned") << QByteArray("echo 'Status: no signature'\nexit 1\n") << false;
        // pkgutil repeats the package's path first; a name cannot stand in for the chain.
        const QByteArray pathLine = "printf 'Package \"%s\":\\n' \"$2\"\n";
        const QByteArray someoneElse =
            "echo '   Status: signed by a developer certificate issued by Apple for distribution'\n"
            "echo '   Certificate Chain:'\n"
            "echo '    1. Developer ID Installer: Someone Else (AB12CD34EF)'\n"
            "echo '    2. Developer ID Certification Authority'\n";
        // The slot below looks for "file name" in this row's tag to choose the forged package
        // name. Rewording the tag without those words would silently turn this into an ordinary
        // name.
        QTest::newRow("our identity in the file name only")
            << pathLine + someoneElse << false;
        // mid() drops the fixed first line of the accepted report, and the printf line with the
        // real path takes its place.
        QTest::newRow("the product's signature, path line first")
            << pathLine + ours.mid(ours.indexOf('\n') + 1) << true;
        // The right identity appears here as entry 3, while entry 1 names someone else. Only the
        // first entry of the chain says who signed the package.
        QTest::newRow("identity after the chain's leaf")
            << pathLine + someoneElse + "echo '    3. Developer ID Installer: " BM_CLIENT_INSTALLER_IDENTITY "'\n"
            << false;
        // An empty script means no tool is installed at all. A check that cannot run has to count
        // as a refusal.
        QTest::newRow("no pkgutil") << QByteArray() << false;
    }
    void updatePackageOpensOnlyWhenSigned()
    {
        QFETCH(QByteArray, pkgutil);
        QFETCH(bool, opened);
        TestSysroot mac;
        QVERIFY2(mac.init(), qPrintable(mac.error()));
        QVERIFY(mac.enter());
        QTemporaryDir downloads;
        // A name made of a version text that claims a signature of its own.
        const QString name = QString::fromUtf8(QTest::currentDataTag()).contains(QLatin1String("file name"))
            ? QStringLiteral("quorvane-V2.0\n   Status: signed by a developer certificate issued by Apple for "
                             "distribution\n   Certificate Chain:\n    1. Developer ID Installer: "
                             BM_CLIENT_INSTALLER_IDENTITY "\n.pkg")
            : QStringLiteral("quorvane-V2.0.pkg");
        const QString package = downloads.filePath(name);
        QFile file(package);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("xar! package");
        file.close();
        // The check records the file it was given.
        const QString checked = downloads.filePath(QStringLiteral("checked"));
        // The script appends its second argument before printing the report. Because of the
        // append, a second check would add a line and break the exact comparison further down.
        if (!pkgutil.isEmpty())
            writeTool(mac, QStringLiteral("/usr/sbin/pkgutil"), "echo \"$2\" >> '" + checked.toUtf8() + "'\n" + pkgutil);
        // The expected copy keeps the package's file name, line breaks included, under "update" in
        // the local data folder.
        const QString copy = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             + QStringLiteral("/update/") + name;
        CClient client;
        client.openUpdatePkg(package);
        // A marker call after it: once the marker is logged, an open of the package would be too.
        client.openRootDir();
        QTRY_COMPARE_WITH_TIMEOUT(openCalls(mac, QStringLiteral("/")), 1, 10000);
        // The path handed in must never be opened, not even when the signature is accepted, since
        // that file could change after the check.
        QCOMPARE(openCalls(mac, package), 0);
        if (!pkgutil.isEmpty()) {
            QFile record(checked);
            QVERIFY(record.open(QIODevice::ReadOnly));
            // The tool must have been given the copy, and exactly once. The record holds that one
            // path and the line end from echo.
            QCOMPARE(record.readAll(), copy.toUtf8() + "\n");
        }
        if (opened) {
            // The file checked is the file opened: the private, read-only copy.
            QTRY_COMPARE_WITH_TIMEOUT(openCalls(mac, copy), 1, 10000);
            // Inside this branch the file object hides the bool of the same name.
            QFile opened(copy);
            QVERIFY(opened.open(QIODevice::ReadOnly));
            QCOMPARE(opened.readAll(), QByteArray("xar! package"));
            // Only these three bits are tested: the owner cannot write, and neither group nor
            // others can read.
            QVERIFY(!(opened.permissions()
                      & (QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        } else {
            QCOMPARE(openCalls(mac, copy), 0);
            // The data folder outlives the rows, and an accepted row leaves its copy there. A
            // refused row with the same name passes only if that older copy is gone too.
            QVERIFY(!QFileInfo::exists(copy));
        }
    }

    // The simulated Mac's version, whatever the host runs; 0 without a readable version.
    void macosVersionIsTheMachines()
    {
        TestSysroot mac;
        QVERIFY2(mac.init(), qPrintable(mac.error()));
        QVERIFY(mac.enter());
        const QString plist = mac.path(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist"));
        // A failed QVERIFY leaves only the lambda. Truncating matters because a shorter version
        // text would otherwise leave the tail of the longer one behind.
        const auto write = [&](const QByteArray &version) {
            QFile file(plist);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>ProductVersion</key>\n\t<string>" + version + "</string>\n</dict>\n</plist>\n");
        };
        // As macsim lays it out.
        QCOMPARE(MacOsVersion::major(), 13);
        write("10.15.7");
        // The file is rewritten within one process and the result has to follow, so the version
        // cannot be cached after the first query. "10.15.7" yields 10, the number before the first
        // dot.
        QCOMPARE(MacOsVersion::major(), 10);
        write("beta");
        QCOMPARE(MacOsVersion::major(), 0);
        QVERIFY(QFile::remove(plist));
        // A missing file gives the same 0 as an unreadable version, so callers cannot tell the two
        // apart.
        QCOMPARE(MacOsVersion::major(), 0);
    }

    // Only a plain version number from the server enters the suggested file name.
    void updatePackageFileName_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::newRow("version") << "2.10.3" << "quorvane-V2.10.3.pkg";
        QTest::newRow("one number") << "7" << "quorvane-V7.pkg";
        // Without a usable version the whole "-V" part is dropped, which leaves a fixed name. The
        // rejected versions below end up the same way, with no attempt to clean them.
        QTest::newRow("empty") << "" << "quorvane.pkg";
        QTest::newRow("line break and identity")
            << "2.0\n    1. Developer ID Installer: " BM_CLIENT_INSTALLER_IDENTITY << "quorvane.pkg";
        QTest::newRow("path") << "2.0/../../x" << "quorvane.pkg";
        QTest::newRow("letters") << "2.0-beta" << "quorvane.pkg";
        QTest::newRow("dots at the ends") << ".2." << "quorvane.pkg";
        // These are Arabic-Indic digits. QChar::isDigit() accepts them, so the check has to be
        // limited to 0 to 9.
        QTest::newRow("other digits") << QString::fromUtf8("٢.٠") << "quorvane.pkg";
        // Twenty times "1." plus "1" makes 41 characters. The form is that of a plain version
        // number, so the length alone rules it out.
        QTest::newRow("too long") << QString(QStringLiteral("1.")).repeated(20) + "1" << "quorvane.pkg";
    }
    void updatePackageFileName()
    {
        QFETCH(QString, version);
        QFETCH(QString, name);
        CClient client;
        QCOMPARE(client.updatePkgFileName(version), name);
    }

    void updatePackageThatCannotBeReadIsNotOpened()
    {
        TestSysroot mac;
        QVERIFY2(mac.init(), qPrintable(mac.error()));
        QVERIFY(mac.enter());
        CClient client;
        client.openUpdatePkg(QStringLiteral("/nonexistent/quorvane-V2.0.pkg"));
        client.openRootDir();
        QTRY_COMPARE_WITH_TIMEOUT(openCalls(mac, QStringLiteral("/")), 1, 10000);
        // Once the marker is logged, it must be the only call of any tool, so the unreadable
        // package led to none.
        QCOMPARE(mac.calls().size(), 1);
    }

    void vendorLinks_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("link");
        const QString base = QStringLiteral("https://www.example.com");
        QTest::newRow("page") << base << "/index/product/quorvane.html" << "en-US" << ""
                              << "https://www.example.com/index/product/quorvane.html?lang=en-US";
        // The page already has a query, so the language is joined with "&" where the row above
        // needs "?".
        QTest::newRow("page with a query") << base << "/index/support/article?code=privacyPolicy" << "zh-CN" << ""
                                           << "https://www.example.com/index/support/article?code=privacyPolicy&lang=zh-CN";
        // The language stays in the query, before the fragment.
        QTest::newRow("fragment") << base << "/aboutUs" << "en-US" << "contactUs"
                                  << "https://www.example.com/aboutUs?lang=en-US#contactUs";
        // Each delimiter is percent-encoded: & becomes %26, = becomes %3D, # becomes %23, +
        // becomes %2B and the space %20. Left as they are, they would end the value or start
        // another parameter.
        QTest::newRow("delimiters in the language") << base << "" << "a&b=c#d+e f" << ""
                                                    << "https://www.example.com?lang=a%26b%3Dc%23d%2Be%20f";
        // Without a base the result is empty rather than a relative link made of the page alone.
        QTest::newRow("no base") << "" << "/aboutUs" << "en-US" << "" << "";
    }
    void vendorLinks()
    {
        QFETCH(QString, base);
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(QString, fragment);
        QFETCH(QString, link);
        QCOMPARE(VendorLink::build(base, page, language, fragment), link);
    }

    void updatePackageAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("address");
        const QString base = QStringLiteral("https://www.example.com");
        QTest::newRow("path on the vendor host") << base << "/download/quorvane-V2.0.pkg"
                                                 << "https://www.example.com/download/quorvane-V2.0.pkg";
        // Host names do not depend on case, so WWW matches www, and the result carries the
        // lower-case form.
        QTest::newRow("absolute on the vendor host") << base << "https://WWW.example.com/q.pkg"
                                                     << "https://www.example.com/q.pkg";
        QTest::newRow("local server with a port") << "https://127.0.0.1:8443" << "/q.pkg" << "https://127.0.0.1:8443/q.pkg";
        QTest::newRow("another host") << base << "https://evil.example.net/q.pkg" << "";
        QTest::newRow("user info turns the host") << base << "@evil.example.net/q.pkg" << "";
        QTest::newRow("host suffix") << base << ".evil.example.net/q.pkg" << "";
        QTest::newRow("plain http") << base << "http://www.example.com/q.pkg" << "";
        // Matching the vendor's host is not enough: with a plain http base even a simple path is
        // refused.
        QTest::newRow("http vendor") << "http://www.example.com" << "/q.pkg" << "";
        // The port belongs to the comparison; 8443 differs from the 443 that https implies for the
        // base.
        QTest::newRow("another port") << base << "https://www.example.com:8443/q.pkg" << "";
        QTest::newRow("nothing offered") << base << "" << "";
    }
    void updatePackageAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, offered);
        QFETCH(QString, address);
        QCOMPARE(VendorLink::packageAddress(base, offered), address);
    }
};

int main(int argc, char *argv[])
{
    // A data folder of its own, so the ini file and catalogues start empty.
    QTemporaryDir home;
    // The variable and the two names below determine the folder QStandardPaths returns, so they
    // are set before the tests ask for it. The temporary directory is declared first and therefore
    // removed last.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("BrindlemoorTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZAVNTFS"));
    // Windows and screens need a QGuiApplication, so it exists before the tests run and outlives
    // the test object.
    QGuiApplication app(argc, argv);
    TestClientHelpers test;
    // qExec returns a nonzero value when tests fail, which becomes the exit status of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_client_helpers.moc"
