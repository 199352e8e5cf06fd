// The tray menu: its own table of the volumes as the menu shows it, Open's URL, ejecting
// through diskutil one volume at a time with every failure reported, and the preferences'
// pictures of it, which show its rows in each language.
#include "TestSysroot.h"
#include "component/DeviceIconFile.h"
#include "component/EjectQueue.h"
#include "component/SystemTrayManager.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// A device update as the service sends it.
QString update(const QString &action, const QString &node, const QString &volumeName,
               const QString &mountPath, const QString &totalSize = QStringLiteral("1.0 GB"))
{
    // isMounted follows from the mount path, so an empty path means not mounted. The serial number
    // is made from the node, for example "SN-disk4s1", and storedIcon() relies on that form.
    QJsonObject record{{QStringLiteral("action"), action},
                       {QStringLiteral("name"), QStringLiteral("/dev/") + node},
                       {QStringLiteral("volumeName"), volumeName},
                       {QStringLiteral("mountPath"), mountPath},
                       {QStringLiteral("isMounted"), !mountPath.isEmpty()},
                       {QStringLiteral("totalSize"), totalSize},
                       {QStringLiteral("serialNumber"), QStringLiteral("SN-") + node}};
    return QString::fromUtf8(QJsonDocument(record).toJson());
}

// The per-volume submenus after "All released": "title open eject" with 1/0 for enabled.
QStringList volumeRows(QMenu *menu)
{
    QStringList rows;
    for (QAction *action : menu->actions()) {
        // The fixed entries have no submenu, which is how they are told apart from the volumes.
        QMenu *submenu = action->menu();
        if (!submenu)
            continue;
        // The first entry of a submenu is Open, the second Eject. The title already has two spaces
        // between name and size, so a mounted volume reads "USB  1.0 GB 1 1".
        const QList<QAction *> items = submenu->actions();
        rows << QStringLiteral("%1 %2 %3").arg(submenu->title()).arg(int(items.at(0)->isEnabled()))
                    .arg(int(items.at(1)->isEnabled()));
    }
    return rows;
}

// Returns the first submenu whose title begins with the prefix, or null. The callers use the
// result without checking it, so the prefix must belong to a volume that is shown.
QMenu *submenuTitled(QMenu *menu, const QString &prefix)
{
    for (QAction *action : menu->actions())
        if (action->menu() && action->menu()->title().startsWith(prefix))
            return action->menu();
    return nullptr;
}

} // namespace

// QDesktopServices calls its handler by the name of a slot, so this has to be a QObject with a
// slot. It notes each URL and opens nothing.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TrayTest : public QObject
{
    Q_OBJECT
private slots:
    // Registers the client's resources before the first test runs; the preview pictures are read
    // from them under ":/zavclient".
    void initTestCase() { Q_INIT_RESOURCE(zavclient); }
    void deviceTable_data();
    void deviceTable();
    void storedIcon();
    void menuFollowsTheAppearance();
    void openUsesLocalFileUrl();
    void ejectsInOrderAndReportsFailures();
    void allReleasedSkipsStartupAndUnmounted();
    void missingDiskutilIsReported();
    void withoutATrayTheIconStaysOff();
    void previewPicturesShowTheMenu_data();
    void previewPicturesShowTheMenu();

private:
    // One icon folder serves all the tests. The picture storedIcon() saves for SN-disk4s1 stays
    // there for the tests after it.
    QTemporaryDir m_icons;
};

void TrayTest::deviceTable_data()
{
    QTest::addColumn<QStringList>("updates");
    QTest::addColumn<QStringList>("rows");
    const QString vol = QStringLiteral("/Volumes/");

    // Volumes are told apart by device node, not by label or title, so two rows may look exactly
    // alike.
    QTest::newRow("same label on two sticks")
        << QStringList{update("add", "disk4s1", "USB", vol + "USB"),
                       update("add", "disk5s1", "USB", vol + "USB 1")}
        << QStringList{"USB  1.0 GB 1 1", "USB  1.0 GB 1 1"};
    // The second add has the same node, so the size changes to 2.0 GB and no second row appears.
    QTest::newRow("a repeated add replaces")
        << QStringList{update("add", "disk4s1", "USB", vol + "USB"),
                       update("add", "disk4s1", "USB", vol + "USB", "2.0 GB")}
        << QStringList{"USB  2.0 GB 1 1"};
    // The remove for disk9s1 names a volume that was never added and must leave B alone.
    QTest::newRow("remove, and remove of an unknown volume")
        << QStringList{update("add", "disk4s1", "A", vol + "A"), update("add", "disk5s1", "B", ""),
                       update("remove", "disk4s1", "A", ""), update("remove", "disk9s1", "Z", "")}
        << QStringList{"B  1.0 GB 0 0"};
    QTest::newRow("mount of an unknown volume is not added")
        << QStringList{update("mount", "disk4s1", "A", vol + "A")} << QStringList{};
    QTest::newRow("mount and unmount of a known volume")
        << QStringList{update("add", "disk4s1", "A", ""), update("mount", "disk4s1", "A", vol + "A"),
                       update("add", "disk5s1", "B", vol + "B"), update("unmount", "disk5s1", "B", "")}
        << QStringList{"A  1.0 GB 1 1", "B  1.0 GB 0 0"};
    // The mount path "/" marks the start-up volume.
    QTest::newRow("start-up volume opens but never ejects")
        << QStringList{update("add", "disk1s1", "Macintosh HD", "/")}
        << QStringList{"Macintosh HD  1.0 GB 1 0"};
    // disk1s2 has the start-up volume's name and sits on the same disk, so it is hidden. disk4s1
    // has the name but is on another disk, so it is shown.
    QTest::newRow("a second system volume is redundant, a stick with its name is not")
        << QStringList{update("add", "disk1s1", "Macintosh HD", "/"),
                       update("add", "disk1s2", "Macintosh HD", ""),
                       update("add", "disk4s1", "Macintosh HD", "")}
        << QStringList{"Macintosh HD  1.0 GB 1 0", "Macintosh HD  1.0 GB 0 0"};
    // A volume with neither a name nor a mount path gives the user nothing to recognise or open.
    // The mounted one keeps its row, whose title starts with the two spaces after the empty name.
    QTest::newRow("without a start-up volume an unnamed unmounted volume goes, a mounted one stays")
        << QStringList{update("add", "disk4s1", "", ""), update("add", "disk5s1", "", vol + "Untitled"),
                       update("add", "disk6s1", "B", "")}
        << QStringList{"  1.0 GB 1 1", "B  1.0 GB 0 0"};
    QTest::newRow("an unnamed volume goes when it unmounts")
        << QStringList{update("add", "disk4s1", "", vol + "Untitled"), update("unmount", "disk4s1", "", "")}
        << QStringList{};
    // "[1,2]" is valid JSON but an array, and "not json" cannot be parsed at all. Both have to be
    // ignored without losing A.
    QTest::newRow("text that is not a JSON object changes nothing")
        << QStringList{update("add", "disk4s1", "A", vol + "A"), "[1,2]", "not json"}
        << QStringList{"A  1.0 GB 1 1"};
}

void TrayTest::deviceTable()
{
    QFETCH(QStringList, updates);
    QFETCH(QStringList, rows);
    SystemTrayManager tray(m_icons.path());
    for (const QString &text : updates)
        tray.handleDiskUpdate(text);
    QStringList shown = volumeRows(tray.menu());
    QCOMPARE(shown, rows);
    // The fixed items stay in front of the volumes.
    QCOMPARE(tray.menu()->actions().at(3)->text(), QStringLiteral("All released"));
    QVERIFY(!tray.menu()->actions().at(0)->icon().isNull());
    // The 1024-pixel application picture is held only at the size the menu and tray show.
    QCOMPARE(tray.menu()->actions().at(0)->icon().availableSizes(), QList<QSize>{QSize(64, 64)});
}

void TrayTest::storedIcon()
{
    SystemTrayManager tray(m_icons.path());
    // The picture is saved before the volume is added, so that it is there when the submenu is
    // built.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Named as the icon store names it.
    QVERIFY(image.save(DeviceIconFile::path(m_icons.path(), QStringLiteral("SN-disk4s1"))));
    tray.handleDiskUpdate(update("add", "disk4s1", "WITH", ""));
    tray.handleDiskUpdate(update("add", "disk5s1", "WITHOUT", ""));
    // The space after WITH is needed: "WITH" alone would also match WITHOUT.
    QVERIFY(!submenuTitled(tray.menu(), QStringLiteral("WITH "))->icon().isNull());
    QVERIFY(submenuTitled(tray.menu(), QStringLiteral("WITHOUT"))->icon().isNull());
}

// The menu and every volume's submenu, those there and those built later, turn dark and back.
void TrayTest::menuFollowsTheAppearance()
{
    SystemTrayManager tray(m_icons.path());
    // Lightness runs from 0 to 255, so below 80 counts as dark without tying the test to one
    // colour.
    const auto isDark = [](QWidget *menu) { return menu->palette().color(QPalette::Window).lightness() < 80; };
    tray.handleDiskUpdate(update("add", "disk4s1", "BEFORE", ""));
    QVERIFY(!isDark(tray.menu()));
    tray.setDark(true);
    // This volume arrives while the menu is already dark, so its submenu has to be built dark
    // rather than changed by setDark().
    tray.handleDiskUpdate(update("add", "disk5s1", "AFTER", ""));
    QVERIFY(isDark(tray.menu()));
    QVERIFY(isDark(submenuTitled(tray.menu(), QStringLiteral("BEFORE"))));
    QVERIFY(isDark(submenuTitled(tray.menu(), QStringLiteral("AFTER"))));
    tray.setDark(false);
    // A submenu built dark must still follow the change back to light.
    QVERIFY(!isDark(submenuTitled(tray.menu(), QStringLiteral("AFTER"))));
}

void TrayTest::openUsesLocalFileUrl()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    SystemTrayManager tray(m_icons.path());
    // In a URL "#" starts the fragment and "?" the query. Were the path taken as URL text, it
    // would end at "/Volumes/No ". The whole path comes back only if the URL was made from a local
    // file name.
    const QString path = QStringLiteral("/Volumes/No #1?");
    tray.handleDiskUpdate(update("add", "disk4s1", "No #1?", path));
    submenuTitled(tray.menu(), QStringLiteral("No #1?"))->actions().at(0)->trigger();
    // The handler is removed before the checks, so a failing one cannot leave it set for the tests
    // that follow.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toLocalFile(), path);
}

// A diskutil that notes each run's start and end and fails for paths containing "fail".
static bool fakeDiskutil(TestSysroot &sysroot, QString *logPath)
{
    *logPath = sysroot.path(QStringLiteral("/diskutil.log"));
    // The path is the script's second argument. The pause of 0.2 seconds makes overlap visible:
    // were two ejects to run at once, the second start would be logged before the first end. A
    // failure goes to error output with exit code 1.
    const QString script = QStringLiteral(
        "#!/bin/bash\n"
        "echo \"start $2\" >> '%1'\n"
        "sleep 0.2\n"
        "echo \"end $2\" >> '%1'\n"
        "case \"$2\" in *fail*) echo \"Unmount of $2 failed: busy\" >&2; exit 1;; esac\n").arg(*logPath);
    QDir().mkpath(sysroot.path(QStringLiteral("/usr/sbin")));
    QFile tool(sysroot.path(QStringLiteral("/usr/sbin/diskutil")));
    if (!tool.open(QIODevice::WriteOnly) || tool.write(script.toUtf8()) < 0)
        return false;
    // Closing writes out what is buffered. Linux also refuses to execute a file that is still open
    // for writing.
    tool.close();
    return tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A missing file gives an empty list, which here means that no eject was started. The empty part
// after the last newline is dropped.
static QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TrayTest::ejectsInOrderAndReportsFailures()
{
    TestSysroot sysroot;
    // The sysroot is entered and the script put in place before anything is ejected, since this is
    // where the queue has to find its diskutil.
    QVERIFY2(sysroot.enter(), qPrintable(sysroot.error()));
    QString log;
    QVERIFY(fakeDiskutil(sysroot, &log));
    SystemTrayManager tray(m_icons.path());
    tray.handleDiskUpdate(update("add", "disk4s1", "A", "/Volumes/A"));
    // The label is plain B, but the path contains "fail", which makes the script fail for this
    // volume.
    tray.handleDiskUpdate(update("add", "disk5s1", "B", "/Volumes/B-fail"));
    tray.handleDiskUpdate(update("add", "disk6s1", "C", "/Volumes/C"));
    // The spies are connected before the first click, so no signal can be missed.
    QSignalSpy finished(tray.ejectQueue(), &EjectQueue::finished);
    QSignalSpy idle(tray.ejectQueue(), &EjectQueue::idle);

    // The clicks return at once; the ejects run one after the other in click order.
    for (const QString prefix : {"C", "B", "A", "C"})
        submenuTitled(tray.menu(), prefix)->actions().at(1)->trigger();
    // The queue still has work right after the clicks, which shows that a click does not wait for
    // its eject.
    QVERIFY(!tray.ejectQueue()->isIdle());
    QVERIFY(idle.wait(10000));

    // Four clicks give three ejects: the second click on C comes while C is still in the queue or
    // running, and is dropped.
    QCOMPARE(finished.size(), 3);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("/Volumes/C"));
    QVERIFY(finished.at(0).at(1).toBool());
    QCOMPARE(finished.at(1).at(0).toString(), QStringLiteral("/Volumes/B-fail"));
    QVERIFY(!finished.at(1).at(1).toBool());
    // The third argument is what the script wrote to error output, without the newline at its end.
    QCOMPARE(finished.at(1).at(2).toString(), QStringLiteral("Unmount of /Volumes/B-fail failed: busy"));
    QCOMPARE(finished.at(2).at(0).toString(), QStringLiteral("/Volumes/A"));
    QVERIFY(finished.at(2).at(1).toBool());
    // Each start is followed by its own end, so no two ejects overlapped. A comes after the failed
    // B, so a failure does not stop the queue.
    QCOMPARE(lines(log), (QStringList{"start /Volumes/C", "end /Volumes/C", "start /Volumes/B-fail",
                                      "end /Volumes/B-fail", "start /Volumes/A", "end /Volumes/A"}));
}

void TrayTest::allReleasedSkipsStartupAndUnmounted()
{
    TestSysroot sysroot;
    QVERIFY2(sysroot.enter(), qPrintable(sysroot.error()));
    QString log;
    QVERIFY(fakeDiskutil(sysroot, &log));
    SystemTrayManager tray(m_icons.path());
    QSignalSpy idle(tray.ejectQueue(), &EjectQueue::idle);

    tray.handleDiskUpdate(update("add", "disk1s1", "Macintosh HD", "/"));
    // With just the start-up volume there is nothing to eject, so the queue is idle straight after
    // the call, with no process started.
    tray.allLaunchTriggered();
    QVERIFY(tray.ejectQueue()->isIdle());

    tray.handleDiskUpdate(update("add", "disk4s1", "A", "/Volumes/A"));
    tray.handleDiskUpdate(update("add", "disk5s1", "B", ""));
    tray.handleDiskUpdate(update("add", "disk6s1", "C", "/Volumes/C"));
    // Entry 3 is "All released". It ejects in the order of the menu, A and then C; B is not
    // mounted and is passed over.
    tray.menu()->actions().at(3)->trigger();
    QVERIFY(idle.wait(10000));
    QCOMPARE(lines(log), (QStringList{"start /Volumes/A", "end /Volumes/A", "start /Volumes/C",
                                      "end /Volumes/C"}));
}

void TrayTest::missingDiskutilIsReported()
{
    TestSysroot sysroot;
    // No script is installed here, so starting diskutil fails inside the sysroot.
    QVERIFY2(sysroot.enter(), qPrintable(sysroot.error()));
    EjectQueue queue;
    QSignalSpy finished(&queue, &EjectQueue::finished);
    // The warning is expected, and the test fails if no message matches the pattern.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to start diskutil process for:"));
    queue.enqueue(QStringLiteral("/Volumes/A"));
    queue.enqueue(QStringLiteral("/Volumes/B"));
    // QTRY_COMPARE keeps the event loop running while it waits. The second result shows that the
    // queue goes on to B after the start for A has failed.
    QTRY_COMPARE(finished.size(), 2);
    QVERIFY(!finished.at(0).at(1).toBool());
    QCOMPARE(finished.at(1).at(0).toString(), QStringLiteral("/Volumes/B"));
}

// The offscreen platform, as the minimal and the frame-buffer ones, shows no tray icon: the icon
// is never shown (Qt's X11 fallback would crash there), cannot be turned on, and its balloons are
// dropped; the menu's table of the volumes still follows the service.
void TrayTest::withoutATrayTheIconStaysOff()
{
    // The test needs a platform without a tray, such as offscreen, and stops here on any other.
    QVERIFY(!SystemTrayManager::platformCarriesTray());
    SystemTrayManager tray(m_icons.path());
    QVERIFY(!tray.carried());
    QSignalSpy shown(&tray, &SystemTrayManager::showSystemTray);
    tray.show();
    tray.handleShowSystemTray();
    tray.showTrayMessage(QStringLiteral("Mount disk"), QStringLiteral("Disk /dev/disk4s1 mounted successfully"), 10000);
    QCOMPARE(shown.size(), 0);
    // The icon object exists even so, as a child of the manager, and it is merely not visible.
    QVERIFY(!tray.findChild<QSystemTrayIcon *>()->isVisible());
    QVERIFY(!tray.iconShows());
    tray.handleDiskUpdate(update("add", "disk4s1", "A", "/Volumes/A"));
    QCOMPARE(volumeRows(tray.menu()), QStringList{"A  1.0 GB 1 1"});
}

void TrayTest::previewPicturesShowTheMenu_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("picture");
    for (const char *look : {"light", "dark"}) {
        // The four rows differ in look and language. The English pictures have "-en" in their
        // names, and the Chinese ones have no suffix.
        QTest::addRow("%s english", look) << "en_US" << QStringLiteral("menu_%1-en.png").arg(look);
        QTest::addRow("%s chinese", look) << "zh_CN" << QStringLiteral("menu_%1.png").arg(look);
    }
}

// The preferences show a picture of the tray menu: its rows, as the picture notes them, are the
// menu's own in that language, with the picture's two example volumes.
void TrayTest::previewPicturesShowTheMenu()
{
    QFETCH(QString, language);
    QFETCH(QString, picture);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("zavntfs_") + language, QStringLiteral(BM_CLIENT_I18N_DIR)));
    QCoreApplication::installTranslator(&translator);
    // QCOMPARE returns from the function when it fails, so the translator is taken out by a scope
    // guard. The guard is declared after the translator and therefore runs before the translator
    // is destroyed.
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    // The manager is created once the translator is installed, so its menu texts are looked up in
    // the language of the row.
    SystemTrayManager tray(m_icons.path());
    tray.handleDiskUpdate(update("add", "disk4s1", "Untitled", "", "32.0 GB"));
    tray.handleDiskUpdate(update("add", "disk5s1", "BACKUP", "", "500.1 GB"));
    QStringList rows;
    for (QAction *action : tray.menu()->actions()) {
        // The order of the tests matters: a separator is recognised first, then a submenu, and
        // only a plain entry is judged by whether it is enabled. A row is the kind, a tab and the
        // text, so a separator ends with the tab.
        const QString kind = action->isSeparator() ? "separator" : action->menu() ? "submenu"
                             : action->isEnabled() ? "item" : "disabled";
        rows << kind + QLatin1Char('\t') + (action->isSeparator() ? QString() : action->text());
    }

    const QImage image(QStringLiteral(":/zavclient/res/image/") + picture);
    QVERIFY(!image.isNull());
    // ImageMagick writes the UTF-8 of the texts into the Latin-1 text chunk.
    const QStringList drawn = QString::fromUtf8(image.text(QStringLiteral("Menu")).toLatin1()).split('\n');
    // Kinds, texts and order must all agree. After a change to the menu or to its translations,
    // the test fails until the picture and the text stored in it match again.
    QCOMPARE(drawn, rows);
}

// QMenu is a widget, so this test needs a full application object, unlike the tests that run with
// a QCoreApplication.
QTEST_MAIN(TrayTest)
#include "tst_tray.moc"
