// The client's tray and its preferences window end to end: the installed client and the real
// service on a simulated Mac under a window manager and a tray host, driven by real input
// (xdotool). The open tray menu shows a line below its first item, and grows and shrinks at its
// icon, on the screen, with a stick of a long name; after a language restart the start-up balloon
// points at the tray icon; a balloon that comes while the menu is open waits until it has closed;
// the preferences window, which blocks the main window, is minimised and restored with it.
// Screenshots go into the build tree.
#include "ClientDesk.h"
#include "DatabaseManager.h"
#include "ProcessTree.h"
#include "ScreenContrast.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace XDesktop;

namespace {

// The preferences window's minimise button in its 52-high title bar: 8 right of the close
// button, which is 12 wide from 20.
const QPoint kPreferencesMinimise(20 + 12 + 8 + 6, 26);
// The language menu's six entries, 36 high each ("English" first, "简体中文" last).
constexpr int kLanguageEntry = 36;
constexpr int kLanguages = 6;

// The visible windows of a process.
QStringList windowsOf(qint64 pid)
{
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}

// The process's tray icon: its window inside the tray host's panel, once docked.
QString trayIcon(qint64 pid, const QRect &panel)
{
    QString icon;
    const bool docked = QTest::qWaitFor([&] {
        for (const QString &window : windowsOf(pid)) {
            const QRect area = windowArea(window);
            if (panel.contains(area.center()) && area.width() < panel.width())
                icon = window;
        }
        return !icon.isEmpty();
    }, 10000);
    return docked ? icon : QString();
}

// Right-clicks the tray icon and waits for the client's menu that was not open before: its
// window, or empty when none opened.
QString openTrayMenu(const ClientDesk &desk, const QString &icon)
{
    const QStringList before = desk.windows();
    click(windowArea(icon).center(), 3);
    QString menu;
    const bool opened = QTest::qWaitFor([&] {
        for (const QString &window : desk.windows()) {
            if (!before.contains(window) && windowType(window).contains("_MENU"))
                menu = window;
        }
        return !menu.isEmpty();
    }, 10000);
    return opened ? menu : QString();
}

// The last process other than `other` that wrote its id into the client's output.
qint64 loggedProcessOtherThan(const QString &output, qint64 other)
{
    qint64 found = 0;
    QRegularExpressionMatchIterator logged = QRegularExpression(QStringLiteral("\\[ProcessId\\] \"(\\d+)\"")).globalMatch(output);
    while (logged.hasNext()) {
        const qint64 pid = logged.next().captured(1).toLongLong();
        if (pid != other)
            found = pid;
    }
    return found;
}

// The windows the window manager stacks, bottom first.
QStringList stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(10000);
    QStringList ids;
    for (const QString &id : QString::fromUtf8(xprop.readAllStandardOutput()).section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

QString mapState(const QString &window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {"-id", window});
    xwininfo.waitForFinished(10000);
    return QRegularExpression(QStringLiteral("Map State: (\\w+)"))
        .match(QString::fromUtf8(xwininfo.readAllStandardOutput()))
        .captured(1);
}

// Waits until the area shows the same picture on two grabs in a row.
bool settled(const QRect &area)
{
    QImage previous;
    return QTest::qWaitFor([&] {
        const QImage now = screen().copy(area);
        const bool same = now == previous;
        previous = now;
        return same;
    }, 5000);
}

QString rect(const QRect &area)
{
    return QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
}

// Why a menu's picture shows no line between its first two items, or nothing. Inside its
// border each row is blank (the background, the colour of the top right corner), a rule (one
// colour other than the background along most of the width) or ink (an item's text and icon).
// The first item's ink must be followed by a rule, then the next item's ink, and the rule must
// stand out from the background by 2:1.
QString ruleBelowFirstItem(const QImage &menu)
{
    const QColor background = menu.pixelColor(menu.width() - 4, 3);
    QString rows;
    QColor ruleColour;
    for (int y = 2; y < menu.height() - 2; ++y) {
        int ink = 0;
        int run = 0;
        int longest = 0;
        for (int x = 2; x < menu.width() - 2; ++x) {
            const QColor c = menu.pixelColor(x, y);
            const bool marked = !near(c, background, 3);
            ink += marked;
            run = marked && c == menu.pixelColor(x - 1, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                if (longest > menu.width() * 6 / 10 && !ruleColour.isValid())
                    ruleColour = c;
            }
        }
        const QChar kind = longest > menu.width() * 6 / 10 ? QLatin1Char('R') : ink > 0 ? QLatin1Char('T') : QLatin1Char('.');
        if (!rows.endsWith(kind))
            rows += kind;
    }
    rows.remove(QLatin1Char('.'));
    if (!rows.startsWith(QLatin1String("TRT")))
        return QStringLiteral("no line between the menu's first two items (its rows from the top: %1, T ink, R rule)").arg(rows);
    if (ScreenContrast::ratio(ruleColour, background) < 2.0)
        return QStringLiteral("the line between the menu's first two items, %1 on %2, stands out by %3:1 only")
            .arg(ruleColour.name(), background.name()).arg(ScreenContrast::ratio(ruleColour, background), 0, 'f', 2);
    return QString();
}

} // namespace

class ShellFlowsTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    QProcess m_trayer;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }


    // The preferences window's language drop-down on its first tab in the light appearance: the
    // lowest of the left column's white buttons (#FEFEFE), found by its last row with a white
    // run as wide as a button. Its centre, 20 high; null when none shows.
    static QPoint languageButton(const QRect &preferences, qreal ratio)
    {
        const QImage image = screen();
        const int minimum = qRound(100 * ratio);
        for (int y = preferences.bottom(); y > preferences.top() + 52 * ratio; --y) {
            int run = 0;
            for (int x = preferences.left(); x < preferences.left() + 300 * ratio; ++x) {
                run = near(image.pixelColor(x, y), QColor(254, 254, 254)) ? run + 1 : 0;
                if (run >= minimum)
                    return QPoint(x - run / 2, y - qRound(9 * ratio));
            }
        }
        return QPoint();
    }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool", "xprop", "xwininfo"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
        QVERIFY2(startTrayHost(m_trayer),
                 "trayer is needed");
    }

    void cleanupTestCase()
    {
        stop(m_trayer);
        stop(m_openbox);
    }

    // The tray menu opens at its icon (its right edge over the icon, which sits at the screen's
    // edge) with a line between its open item and "NTFS disk list:". Attached while it is open, a stick with a long
    // name widens it leftwards, the right edge staying at the icon and the menu on the screen;
    // unplugged again, the menu goes back to where it opened.
    void trayMenuStaysAtItsIcon_data() { ClientDesk::addLooks(); }
    void trayMenuStaysAtItsIcon()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ClientDesk desk;
        QVERIFY2(desk.start(language, dark), desk.fail().constData());
        const QRect panel = trayPanel();
        const QString icon = trayIcon(desk.client->process().processId(), panel);
        QVERIFY2(!icon.isEmpty(), "no tray icon in the tray host");

        const QRect iconArea = windowArea(icon);
        const QString menu = openTrayMenu(desk, icon);
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        const QRect opened = windowArea(menu);
        const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
        const auto around = [&](const QRect &area) {
            return QRect(QPoint(area.left() - 20, 0), QPoint(screenArea.right(), area.bottom() + 20)).intersected(screenArea);
        };
        // Edges in screen pixels may be one off where the client scales its coordinates.
        const auto atEdge = [](int edge, int at) { return qAbs(edge - at) <= 2; };
        QVERIFY2(opened.right() >= iconArea.left() && opened.right() <= iconArea.right() + 2,
                 qPrintable(QStringLiteral("the menu opened at %1, the icon is at %2").arg(rect(opened), rect(iconArea))));
        QVERIFY(settled(opened));
        QVERIFY(shoot(QStringLiteral("tray-menu-opened-%1.png").arg(tag), around(opened)));
        const QString rule = ruleBelowFirstItem(screen().copy(opened));
        QVERIFY2(rule.isEmpty(), qPrintable(rule));

        const QString stick = desk.attachFat(QStringLiteral("Backup of the family photo archive from grandmother's old laptop 2009"),
                                             QStringLiteral("LONG01"));
        QVERIFY(!stick.isEmpty());
        QRect grown;
        const bool fits = QTest::qWaitFor([&] {
            grown = windowArea(menu);
            return grown.width() > opened.width() + 100 && screenArea.contains(grown) && atEdge(grown.right(), opened.right());
        }, 15000);
        // The menu has drawn itself at its new size: the band of its new row shows more than the
        // one colour of what lay under the window before (an X window not yet drawn shows that).
        const auto drawnAnew = [&] {
            const QRect band(grown.left(), grown.top() + opened.height(), grown.width(), grown.height() - opened.height());
            const QImage image = screen().copy(band.intersected(screenArea));
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
                }
            }
            return false;
        };
        QVERIFY2(!fits || QTest::qWaitFor(drawnAnew, 10000), "the grown menu was not drawn");
        settled(grown.intersected(screenArea));
        QVERIFY(shoot(QStringLiteral("tray-menu-grown-%1.png").arg(tag), around(grown.united(opened))));
        QVERIFY2(fits, qPrintable(QStringLiteral("the menu opened at %1 grew to %2 on a %3x%4 screen")
                                      .arg(rect(opened), rect(grown)).arg(screenArea.width()).arg(screenArea.height())));

        QCOMPARE(desk.mac.macsim({"detach", stick}).exitCode, 0);
        QRect shrunk;
        const bool back = QTest::qWaitFor([&] {
            shrunk = windowArea(menu);
            return shrunk == opened;
        }, 15000);
        settled(shrunk);
        QVERIFY(shoot(QStringLiteral("tray-menu-shrunk-%1.png").arg(tag), around(grown.united(shrunk))));
        QVERIFY2(back, qPrintable(QStringLiteral("the menu opened at %1 and grown to %2 is at %3 once the stick is gone")
                                      .arg(rect(opened), rect(grown), rect(shrunk))));
        xdotool({"key", "Escape"});
    }

    // A stick that mounts itself (its "Auto Install" saved before) is plugged in while the tray
    // menu is open: the "Mount disk" balloon waits while the menu is open, so it covers none of
    // its rows nor takes their clicks, and shows at the icon once Escape has closed the menu.
    void balloonWaitsForTheOpenMenu_data() { ClientDesk::addLooks(); }
    void balloonWaitsForTheOpenMenu()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString serial = QStringLiteral("0792181A2BDD");
        ClientDesk desk;
        const auto autoInstall = [&] {
            DatabaseManager settings;
            return settings.initDatabase(desk.mac.path(QStringLiteral("/usr/local/BrindlemoorNTFS")))
                && settings.saveSettings(serial, false, false, false, true, true);
        };
        QVERIFY2(desk.start(language, dark, autoInstall) && desk.waitForLoadingPopupGone(), desk.fail().constData());
        const qint64 pid = desk.client->process().processId();
        const QRect panel = trayPanel();
        const QString icon = trayIcon(pid, panel);
        QVERIFY2(!icon.isEmpty(), "no tray icon in the tray host");
        // The balloon: the client's window that is neither its main window, nor its icon, nor a menu.
        const auto balloon = [&] {
            for (const QString &window : windowsOf(pid)) {
                if (window != desk.window && window != icon && !windowType(window).contains("_MENU"))
                    return window;
            }
            return QString();
        };
        // The start-up balloon about the kernel extension shows once the icon has docked, and
        // goes after its ten seconds.
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("Tray message shown:")), desk.fail().constData());
        QVERIFY2(QTest::qWaitFor([&] { return balloon().isEmpty(); }, 30000), "the start-up balloon stays");

        const QString menu = openTrayMenu(desk, icon);
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        QVERIFY2(!desk.attachNtfs(QStringLiteral("Stick"), serial).isEmpty(), qPrintable(desk.mac.error()));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("Tray message waits for the menu to close")), desk.fail().constData());
        const auto around = [&](const QRect &area) {
            return QRect(QPoint(area.left() - 20, 0), QPoint(panel.right(), area.bottom() + 20))
                .intersected(QGuiApplication::primaryScreen()->geometry());
        };
        const QRect opened = windowArea(menu);
        QVERIFY(settled(opened));
        QVERIFY(shoot(QStringLiteral("tray-menu-balloon-held-%1.png").arg(tag), around(opened)));
        QVERIFY2(balloon().isEmpty(), "a balloon shows over the open menu");

        xdotool({"key", "Escape"});
        QString shown;
        QVERIFY2(QTest::qWaitFor([&] { return !(shown = balloon()).isEmpty(); }, 10000),
                 qPrintable(QStringLiteral("no balloon once the menu closed:\n") + desk.fail()));
        QCOMPARE(mapState(menu) == QLatin1String("IsViewable"), false);
        const QRect tip = windowArea(shown);
        const QRect iconArea = windowArea(icon);
        QVERIFY(settled(tip));
        QVERIFY(shoot(QStringLiteral("balloon-after-menu-%1.png").arg(tag), around(tip.united(iconArea))));
        QVERIFY2(tip.left() <= iconArea.center().x() && tip.right() >= iconArea.center().x()
                     && tip.top() >= iconArea.top() && tip.top() <= iconArea.bottom() + 10,
                 qPrintable(QStringLiteral("the balloon at %1 does not point at the icon at %2").arg(rect(tip), rect(iconArea))));
    }

    // Preferences, Language, another language, OK: the client restarts in it, and the new
    // client's start-up balloon about the kernel extension points at its tray icon (under the
    // icon, across its centre), not at the screen's corner.
    void balloonAfterLanguageRestart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("entry");
        QTest::newRow("to-chinese") << QStringLiteral("en_US") << kLanguages - 1;
        QTest::newRow("to-english") << QStringLiteral("zh_CN") << 0;
    }
    void balloonAfterLanguageRestart()
    {
        QFETCH(QString, language);
        QFETCH(int, entry);
        QTemporaryDir logs;
        ClientDesk desk;
        // The restarted client writes on into the same file.
        desk.outputFile = logs.filePath(QStringLiteral("client.log"));
        QVERIFY2(desk.start(language, false) && desk.waitForLoadingPopupGone(), desk.fail().constData());
        const qint64 first = desk.client->process().processId();
        const QString preferences = desk.openPreferences();
        QVERIFY2(!preferences.isEmpty(), desk.fail().constData());
        const QRect area = windowArea(preferences);
        QVERIFY(settled(area));
        const qreal ratio = desk.ratio();

        // Two equal grabs may come before the window's first frame on a busy machine: the button
        // is waited for itself.
        QPoint button;
        QVERIFY2(QTest::qWaitFor([&] {
            button = languageButton(area, ratio);
            return !button.isNull();
        }, 10000), "no language button on the preferences window");
        // The menu opens where the drop-down finds room for it: below the button, above it, or
        // from the window's bottom up.
        const qreal top = (button.y() - area.top()) / ratio - 10;
        const qreal height = kLanguageEntry * kLanguages;
        const qreal windowHeight = area.height() / ratio;
        const qreal menuTop = windowHeight > top + 20 + height ? top + 20
                            : top > height                    ? top - height
                                                              : windowHeight - height;
        const QPoint choice = desk.at(area, QPoint(int((button.x() - area.left()) / ratio),
                                                   int(menuTop + kLanguageEntry * entry + kLanguageEntry / 2)));
        // The entry is clicked once the menu is drawn over where it will be.
        const QRect entryArea(choice - QPoint(20, 4), QSize(40, 8));
        const QImage closed = screen().copy(entryArea);
        click(button);
        QVERIFY2(QTest::qWaitFor([&] { return screen().copy(entryArea) != closed; }, 10000),
                 "the language menu did not open");
        QVERIFY(settled(area));
        click(choice);
        // The restart question, and its OK.
        QRect question;
        QVERIFY2(QTest::qWaitFor([&] {
            const QRect now = dialogBox(area);
            const bool same = now.isValid() && now == question;
            question = now;
            return same;
        }, 5000), "no restart question");
        QVERIFY(shoot(QStringLiteral("restart-question-%1.png").arg(QTest::currentDataTag()), area));
        click(dialogRightButton(area));

        // The client ends for its restart; a new one, which writes its process id into the same
        // file, shows its window. It is ended with the test however the test ends.
        QVERIFY2(desk.client->waitForExit(), desk.fail().constData());
        qint64 fresh = 0;
        QVERIFY2(QTest::qWaitFor([&] {
            fresh = loggedProcessOtherThan(desk.client->output(), first);
            return fresh > 0;
        }, 15000), desk.fail().constData());
        const auto endFresh = qScopeGuard([&] {
            ::kill(pid_t(fresh), SIGTERM);
            if (!QTest::qWaitFor([&] { return ProcessTree::hasEnded(fresh); }, 10000))
                ::kill(pid_t(fresh), SIGKILL);
        });
        QVERIFY2(desk.client->waitForOutput(QRegularExpression(QStringLiteral("(trace: first frame(.|\\n)*){2}"))),
                 desk.fail().constData());
        // Told by its process: the X server may give the new client's window the ended one's id.
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : windowsOf(fresh)) {
                if (xdotool({"getwindowname", window}).contains("Brindlemoor NTFS"))
                    return true;
            }
            return false;
        }, 15000), qPrintable(QStringLiteral("the restarted client shows no window:\n") + desk.fail()));
        const QRect panel = trayPanel();
        const QString icon = trayIcon(fresh, panel);
        QVERIFY2(!icon.isEmpty(), "the restarted client has no tray icon in the tray host");

        // The balloon: the new client's window that is neither its main window, nor its icon, nor
        // a menu. It shows for ten seconds once the kernel extension's state has come.
        QString balloon;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : windowsOf(fresh)) {
                if (window != icon && !window.isEmpty() && !xdotool({"getwindowname", window}).contains("Brindlemoor NTFS")
                    && !windowType(window).contains("_MENU"))
                    balloon = window;
            }
            return !balloon.isEmpty();
        }, 15000), qPrintable(QStringLiteral("no balloon of the restarted client:\n") + desk.fail()));
        const QRect tip = windowArea(balloon);
        const QRect iconArea = windowArea(icon);
        QVERIFY(shoot(QStringLiteral("restart-balloon-%1.png").arg(QTest::currentDataTag()),
                      QRect(QPoint(tip.left() - 20, 0), QPoint(panel.right(), tip.bottom() + 20))));
        const bool underIcon = tip.left() <= iconArea.center().x() && tip.right() >= iconArea.center().x()
            && tip.top() >= iconArea.top() && tip.top() <= iconArea.bottom() + 10;
        QVERIFY2(underIcon, qPrintable(QStringLiteral("the balloon at %1,%2 %3x%4 does not point at the icon at %5,%6 %7x%8")
                                           .arg(tip.x()).arg(tip.y()).arg(tip.width()).arg(tip.height())
                                           .arg(iconArea.x()).arg(iconArea.y()).arg(iconArea.width()).arg(iconArea.height())));
    }

    // The preferences window blocks the main window while it is open, and goes with it as a
    // sheet does: its minimise button, or the window manager asked for it, minimises the two
    // together; the tray's open item restores the two, the preferences window above the dimmed
    // main window, where a click on the main window leaves it.
    void preferencesMinimiseWithTheBlockedWindow_data() { ClientDesk::addLooks(); }
    void preferencesMinimiseWithTheBlockedWindow()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ClientDesk desk;
        QVERIFY2(desk.start(language, dark) && desk.waitForLoadingPopupGone(), desk.fail().constData());
        const QString icon = trayIcon(desk.client->process().processId(), trayPanel());
        QVERIFY2(!icon.isEmpty(), "no tray icon in the tray host");
        const QString preferences = desk.openPreferences();
        QVERIFY2(!preferences.isEmpty(), desk.fail().constData());
        QVERIFY(settled(windowArea(preferences)));
        QVERIFY(shoot(QStringLiteral("preferences-over-blocked-%1.png").arg(QTest::currentDataTag()),
                      desk.area.united(windowArea(preferences))));

        const auto shown = [&](const QString &window) { return mapState(window) == QLatin1String("IsViewable"); };
        const auto bothMinimised = [&] {
            return QTest::qWaitFor([&] { return !shown(desk.window) && !shown(preferences); }, 5000);
        };
        // Both shown, the preferences window above the main window.
        const auto bothBack = [&] {
            return QTest::qWaitFor([&] {
                const QStringList order = stacking();
                const QString main = QString::number(desk.window.toULongLong());
                const QString front = QString::number(preferences.toULongLong());
                return shown(desk.window) && shown(preferences) && order.contains(main)
                    && order.indexOf(front) > order.indexOf(main);
            }, 5000);
        };
        // The tray menu's first item, "Open Wrenfallow".
        const auto openFromTray = [&] {
            const QString menu = openTrayMenu(desk, icon);
            if (!menu.isEmpty())
                click(QPoint(windowArea(menu).center().x(), windowArea(menu).top() + 14));
            return !menu.isEmpty();
        };

        click(desk.at(windowArea(preferences), kPreferencesMinimise));
        QVERIFY2(bothMinimised(), "the minimise button does not minimise the two windows");
        QVERIFY(openFromTray());
        QVERIFY2(bothBack(), "the tray's open item does not bring back the two windows");

        xdotool({"windowminimize", preferences});
        QVERIFY2(bothMinimised(), "the window manager does not minimise the two windows together");
        QVERIFY(openFromTray());
        QVERIFY2(bothBack(), "the tray's open item does not bring back the two windows");

        // A click on the dimmed main window: the window manager raises it, and the preferences
        // window with it.
        click(desk.at(desk.area, QPoint(600, 480)));
        QVERIFY(QTest::qWaitFor([&] { return xdotool({"getactivewindow"}) == desk.window; }, 5000));
        QVERIFY2(bothBack(), "the preferences window went behind the main window it blocks");
        QVERIFY(shoot(QStringLiteral("preferences-restored-%1.png").arg(QTest::currentDataTag()),
                      desk.area.united(windowArea(preferences))));

        // Closed, it leaves the main window free.
        click(desk.at(windowArea(preferences), QPoint(20 + 6, 26)));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("trace: bIsOpenOtherWindow = false")), desk.fail().constData());
    }
};

QTEST_MAIN(ShellFlowsTest)
#include "tst_shell_flows.moc"
