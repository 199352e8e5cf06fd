// The client's windows besides the volume page, end to end: the installed client and the real
// service on a simulated Mac under a window manager, driven by real clicks (xdotool). The
// kernel-extension approval guide closes with its button and shows the simulated Mac's layout;
// the preferences window takes each tab's height, as its X size hints say, and its texts and
// controls read clearly on its light greys in both appearances (contrast measured in the
// screenshots); the connecting notice is legible in the dark appearance and leaves the window's
// close button usable, which without a tray host ends the client; with a tray host, the close
// button hides the main window alone and the tray's menu shows it again. A click on a part of a
// window that drags it (the main window's title strip, the volume page's header, the preferences
// window's title band; press and release back to back, as a touchpad's tap), then the pointer's
// travel, leaves the window where it was and the pointer free, with the client run as root and as
// the unprivileged user; a drag from there moves the window exactly as far as the pointer goes.
// Screenshots, light, dark and Chinese, go into the build tree.
#include "ClientDesk.h"
#include "PointerGrabWatch.h"
#include "ScreenContrast.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace XDesktop;

namespace {

// The main window's close button: the Mac's, left in the title strip.
const QPoint kMainCloseButton(6 + 6, 5 + 6);

// The X size hints of a window: its minimum and maximum size.
QPair<QSize, QSize> sizeHints(const QString &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", window, "WM_NORMAL_HINTS"});
    xprop.waitForFinished(10000);
    const QString text = QString::fromUtf8(xprop.readAllStandardOutput());
    const auto size = [&](const QString &which) {
        const QRegularExpressionMatch match =
            QRegularExpression(which + QStringLiteral(" size: (\\d+) by (\\d+)")).match(text);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    };
    return {size(QStringLiteral("minimum")), size(QStringLiteral("maximum"))};
}

// Pixels of the area as dark as text on a light fill (lightness under 40).
int darkPixels(const QRect &area)
{
    const QImage image = screen();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).lightness() < 40;
    }
    return count;
}

// What of a preferences tab is hard to read, in the window's image at the device-pixel ratio `r`:
// a label, a button's text or a drop-down's under 4.5:1 against what it stands on, a check box's
// or radio button's shape under 3:1. The title band is left out, and so is the first tab's
// picture of the tray menu. `controls` counts the shapes, which shows that they were told apart
// from their labels.
QStringList illegible(const QImage &image, int tab, qreal r, int *controls)
{
    using namespace ScreenContrast;
    const QRect panel(0, qRound(53 * r), image.width(), image.height() - qRound(53 * r));
    const QColor back = commonest(image, panel);
    // The picture: 300 by 200, 320 from the right edge and 12 below the band.
    const QRect picture = tab == 0
        ? QRect(QPoint(qRound(310 * r), qRound(64 * r)), QPoint(qRound(610 * r), qRound(264 * r))).adjusted(-2, -2, 2, 2)
        : QRect();
    const int shape = qRound(18 * r);
    QStringList found;
    *controls = 0;
    const auto describe = [](const QRect &box, double contrast) {
        return QStringLiteral("%1x%2 at %3,%4: %5:1").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y())
            .arg(contrast, 0, 'f', 2);
    };
    const auto inPicture = [&](const QPoint &p) { return picture.contains(p); };
    for (const QRect &piece : pieces(image, panel, back, qRound(5 * r), inPicture)) {
        if (qAbs(piece.width() - shape) <= 3 && qAbs(piece.height() - shape) <= 3) {
            ++*controls;
            const double contrast = shapeContrast(image, piece, back);
            if (contrast < 3)
                found << QStringLiteral("a control's shape ") + describe(piece, contrast);
        } else if (piece.width() >= 12 * r || piece.height() >= 12 * r) {
            // Smaller pieces are the status dots, which no text explains.
            QColor ink, fill;
            const double contrast = textContrast(image, piece, &ink, &fill);
            if (contrast < 4.5)
                found << QStringLiteral("text ") + describe(piece, contrast)
                        + QStringLiteral(" (%1 on %2)").arg(ink.name(), fill.name());
        }
    }
    return found;
}

// Where the pointer goes after a click; a drag's first step, past any drag distance, and its end.
const QPoint kTravel(150, 120);
const QPoint kFirstStep(30, 0);
const QPoint kDrag(100, 60);
// Another client's move of the window, to show that the window manager has answered the click.
const QPoint kNudge(20, 0);
// Longer than the title bar's double click.
constexpr int kDoubleClickMs = 400;

QString number(int value)
{
    return QString::number(value);
}

// The real user id of process `pid`.
int userOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch uid = QRegularExpression(QStringLiteral("\\nUid:\\s+(\\d+)")).match(text);
    return uid.hasMatch() ? uid.captured(1).toInt() : -1;
}

} // namespace

class WindowFlowsTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

    // The product installed, a card attached (so the service sends a device list), `before`
    // done, the service started, the client started with its appearance and language, its device
    // list received and its window free to click.
    static bool start(ClientDesk &desk, bool dark, const QString &language, const std::function<bool()> &before = {})
    {
        const bool started = desk.start(language, dark, [&] {
            return !desk.attachFat("CARD", "CARD01").isEmpty() && (!before || before());
        });
        return started && desk.waitForLoadingPopupGone();
    }

    // A click at `point` (on the screen) of `window`, then the pointer's travel: the window
    // manager does not take the pointer, and the window stays where it is until another client
    // moves it. Then a drag from there, once its first step (longer than any drag distance) has
    // made the window manager take the pointer, moves the window exactly as far as the pointer
    // went from the press, that first step too: the point grabbed stays under the pointer.
    static void clickThenDrag(const QString &window, const QPoint &point)
    {
        const QPoint start = windowArea(window).topLeft();
        {
            PointerGrabWatch grab(window.toUInt());
            xdotool({"mousemove", number(point.x()), number(point.y()), "mousedown", "1", "mouseup", "1"});
            const QPoint away = point + kTravel;
            xdotool({"mousemove", number(away.x()), number(away.y())});
            // The window manager answers this after anything the click asked of it.
            const QPoint nudged = start + kNudge;
            xdotool({"windowmove", window, number(nudged.x()), number(nudged.y())});
            QPoint now;
            QVERIFY2(QTest::qWaitFor([&] {
                now = windowArea(window).topLeft();
                return now == nudged;
            }, 10000), qPrintable(QStringLiteral("the window is at %1,%2 after a click and the pointer's travel, "
                                                 "not at %3,%4")
                                      .arg(now.x()).arg(now.y()).arg(nudged.x()).arg(nudged.y())));
            QVERIFY2(!grab.taken(), "the window manager took the pointer after a click");
        }
        // A press within 300 ms of the click (by the X server's times of the two presses) would
        // be its double click, which maximises the main window from its title strip: the drag is
        // a gesture of its own.
        QTest::qWait(kDoubleClickMs);
        const QPoint from = point + kNudge;
        const QPoint step = from + kFirstStep;
        const QPoint to = from + kDrag;
        PointerGrabWatch grab(window.toUInt());
        xdotool({"mousemove", number(from.x()), number(from.y()), "mousedown", "1", "mousemove", number(step.x()),
                 number(step.y())});
        QVERIFY2(grab.waitForTaken(), "the window manager did not take the pointer for a drag");
        xdotool({"mousemove", number(to.x()), number(to.y()), "mouseup", "1"});
        // Within the pixel that a fractional scale may round off.
        const QPoint dragged = start + kNudge + kDrag;
        QPoint now;
        QVERIFY2(QTest::qWaitFor([&] {
            now = windowArea(window).topLeft();
            return qAbs(now.x() - dragged.x()) <= 1 && qAbs(now.y() - dragged.y()) <= 1;
        }, 10000), qPrintable(QStringLiteral("the window is at %1,%2 after a drag of %3,%4 from %5,%6, not at %7,%8")
                                  .arg(now.x()).arg(now.y()).arg(kDrag.x()).arg(kDrag.y())
                                  .arg(start.x() + kNudge.x()).arg(start.y() + kNudge.y())
                                  .arg(dragged.x()).arg(dragged.y())));
    }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool", "xprop"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
    }

    void cleanupTestCase()
    {
        stop(m_openbox);
    }

    // The kernel extension neither registered nor approved: the service's load fails, the guide
    // opens in the layout of the simulated macOS 13 (not the host's version), and its one
    // button, "Close", closes it.
    void approvalGuideClosesByClick_data() { ClientDesk::addLooks(); }
    void approvalGuideClosesByClick()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ClientDesk desk;
        QVERIFY2(start(desk, dark, language, [&] {
            return desk.mac.macsim({"kext", "unregister"}).exitCode == 0
                && desk.mac.macsim({"kext", "set", "--approved", "no"}).exitCode == 0;
        }), desk.fail().constData());
        QVERIFY2(desk.client->output().contains(QStringLiteral("trace: iMacMajorVersion = 13")), desk.fail().constData());

        // The guide: a box 650 wide centred in the window, clear of its edges (a light page
        // without any dialog reads as a box from edge to edge), the same on two grabs in a row
        // once faded in.
        const auto guide = [&] {
            const QRect box = dialogBox(desk.area, dark);
            const bool inside = box.left() > desk.area.left() + 20 && box.right() < desk.area.right() - 20;
            return inside && qAbs(box.width() - 650 * desk.ratio()) <= 4 ? box : QRect();
        };
        QRect previous;
        QVERIFY2(QTest::qWaitFor([&] {
            const QRect now = guide();
            const bool settled = now.isValid() && now == previous;
            previous = now;
            return settled;
        }, 15000), desk.fail().constData());
        QVERIFY(shoot(QStringLiteral("guide-%1.png").arg(QTest::currentDataTag()), desk.area));

        const QPoint close = dialogRightButton(desk.area, dark);
        QVERIFY(!close.isNull());
        click(close);
        QVERIFY2(QTest::qWaitFor([&] { return guide().isNull(); }, 5000),
                 "the guide stays open after a click on Close");
        QVERIFY(shoot(QStringLiteral("guide-closed-%1.png").arg(QTest::currentDataTag()), desk.area));
    }

    // The preferences window, opened from the list's settings picture, takes 340, 273 and 214
    // for its three tabs: its size and its X size hints (fixed size: minimum = maximum) follow.
    // Every tab's labels, buttons and check boxes are legible in light and dark.
    void preferencesFollowItsTabs_data() { ClientDesk::addLooks(); }
    void preferencesFollowItsTabs()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ClientDesk desk;
        QVERIFY2(start(desk, dark, language), desk.fail().constData());

        const QString preferences = desk.openPreferences();
        if (preferences.isEmpty()) {
            QStringList seen;
            for (const QString &window : desk.windows()) {
                const QRect area = windowArea(window);
                seen << QStringLiteral("%1 %2x%3").arg(window).arg(area.width()).arg(area.height());
            }
            shoot(QStringLiteral("preferences-not-open.png"), desk.area);
            QFAIL(qPrintable(QStringLiteral("the preferences window did not open: %1\n%2")
                                 .arg(seen.join(QStringLiteral(", ")), QString::fromUtf8(desk.fail()))));
        }

        // The X window is the content scaled by the device-pixel ratio.
        const QRect first = windowArea(preferences);
        const qreal ratio = desk.ratio();
        QVERIFY2(qAbs(first.width() - 630 * ratio) <= 1 && qAbs(first.height() - 340 * ratio) <= 1,
                 qPrintable(QStringLiteral("preferences %1x%2 on tab 0").arg(first.width()).arg(first.height())));
        const auto near = [](const QSize &a, const QSize &b) {
            return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1;
        };
        // The tabs, 52 wide from 460 (English and Chinese), in the middle of the 52-high band.
        const int heights[] = {340, 273, 214};
        for (int tab : {1, 2, 0}) {
            QRect area = windowArea(preferences);
            click(desk.at(area, QPoint(460 + 26 + 52 * tab, 26)));
            const QSize expected = QSize(630, heights[tab]) * ratio;
            QPair<QSize, QSize> hints;
            const bool followed = QTest::qWaitFor([&] {
                hints = sizeHints(preferences);
                area = windowArea(preferences);
                return hints.first == hints.second && near(hints.first, expected) && near(area.size(), expected);
            }, 5000);
            QVERIFY2(followed, qPrintable(QStringLiteral("tab %1: window %2x%3, hints min %4x%5 max %6x%7")
                                              .arg(tab).arg(area.width()).arg(area.height())
                                              .arg(hints.first.width()).arg(hints.first.height())
                                              .arg(hints.second.width()).arg(hints.second.height())));
            // The new tab drawn at the new size: the same on two grabs in a row.
            QImage previous;
            QVERIFY2(QTest::qWaitFor([&] {
                const QImage now = screen().copy(area);
                const bool settled = now == previous;
                previous = now;
                return settled;
            }, 5000), qPrintable(QStringLiteral("tab %1 keeps changing on the screen").arg(tab)));
            QVERIFY(shoot(QStringLiteral("preferences-%1-tab%2.png").arg(QTest::currentDataTag()).arg(tab), area));
            // Its texts and controls legible on the window's greys, light in both appearances:
            // three radio buttons on the first tab, two check boxes and three.
            int controls = 0;
            const QStringList hard = illegible(screen().copy(area), tab, ratio, &controls);
            QVERIFY2(hard.isEmpty(), qPrintable(QStringLiteral("tab %1 hard to read: ").arg(tab) + hard.join(QStringLiteral("; "))));
            QCOMPARE(controls, (QList<int>{3, 2, 3}.at(tab)));
        }

        QVERIFY2(desk.closePreferences(preferences), "the preferences window stays open after a click on its close button");
    }

    // The main window's title strip and the volume page's header, then the preferences window's
    // title band: each click leaves its window and the pointer alone, each drag moves it as far as
    // the pointer goes.
    void clicksLeaveWindowsWhereTheyAre_data() { ClientDesk::addLooks(true); }
    void clicksLeaveWindowsWhereTheyAre()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, asNobody);
        if (asNobody && !TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        ClientDesk desk;
        desk.asNobody = asNobody;
        QVERIFY2(start(desk, dark, language), desk.fail().constData());
        QCOMPARE(userOf(desk.client->process().processId()), asNobody ? 65534 : 0);

        // The title strip, clear of its buttons.
        clickThenDrag(desk.window, desk.at(desk.area, QPoint(480, 10)));
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        desk.area = windowArea(desk.window);
        // The volume page's header, above its action bar.
        const QPoint header = desk.onPage(QPoint(250, -26));
        QVERIFY2(!header.isNull(), desk.fail().constData());
        clickThenDrag(desk.window, header);
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        desk.area = windowArea(desk.window);
        QVERIFY(shoot(QStringLiteral("moved-%1.png").arg(QTest::currentDataTag()), desk.area));

        // The preferences window's title band, between its title and its tabs.
        const QString preferences = desk.openPreferences();
        QVERIFY2(!preferences.isEmpty(), desk.fail().constData());
        clickThenDrag(preferences, desk.at(windowArea(preferences), QPoint(300, 10)));
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        QVERIFY(shoot(QStringLiteral("moved-preferences-%1.png").arg(QTest::currentDataTag()),
                      windowArea(preferences)));
    }

    // The service goes away: the connecting notice covers the window in the dark appearance
    // with dark text on its white fill, below the title strip, whose close button still hides
    // the window.
    void connectingNoticeInTheDark()
    {
        ClientDesk desk;
        QVERIFY2(start(desk, true, QStringLiteral("en_US")), desk.fail().constData());
        desk.service->terminate();
        QVERIFY(desk.service->waitForFinished(15000));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("trace: bConnectStatus = false")), desk.fail().constData());

        // The notice's white fill over the dark window.
        const QPoint inside = desk.at(desk.area, QPoint(20, 100));
        QVERIFY2(QTest::qWaitFor([&] { return screen().pixelColor(inside).lightness() > 240; }, 5000),
                 "no connecting notice");
        // Its text "正在连接..." under the ring, in the middle: dark on white once faded in.
        const QRect middle(desk.area.center() - QPoint(100, 0), QSize(200, 80));
        QVERIFY2(QTest::qWaitFor([&] { return darkPixels(middle) > 30; }, 5000),
                 "the notice's text cannot be seen on its fill");
        QVERIFY(shoot(QStringLiteral("connecting-dark.png"), desk.area));
        // The title strip stays the window's own (dark), not the notice's white.
        QVERIFY(screen().pixelColor(desk.at(desk.area, QPoint(desk.area.width() / 2, 10))).lightness() < 240);

        click(desk.at(desk.area, kMainCloseButton));
        // Without a tray host the client ends, which a busy machine may take a while to finish.
        QVERIFY2(QTest::qWaitFor([&] { return !desk.windows().contains(desk.window); }, 20000),
                 "the close button does not hide the window under the connecting notice");
        // No tray host runs: with no icon to bring the window back from, closing it ends the client.
        QVERIFY2(desk.client->waitForExit(), desk.fail().constData());
        QCOMPARE(desk.client->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(desk.client->process().exitCode(), 0);
        QVERIFY(desk.client->output().contains(QLatin1String("closing it ends the client")));
    }

    // With a tray host, the application has more windows than the main one: the tray icon's, the
    // start-up balloon's and the hidden tray menu's. The red close dot hides the main window and
    // nothing else; the tray icon stays, and its menu's first item shows the window again.
    void closeButtonHidesOnlyTheMainWindow()
    {
        QProcess trayer;
        QVERIFY2(startTrayHost(trayer),
                 "trayer is needed");
        const auto stopTrayer = qScopeGuard([&] { stop(trayer); });
        ClientDesk desk;
        QVERIFY2(start(desk, false, QStringLiteral("en_US")), desk.fail().constData());
        // The map state of a window as the X server has it ("IsViewable" when shown).
        const auto mapState = [](const QString &window) {
            QProcess xwininfo;
            xwininfo.start(QStringLiteral("xwininfo"), {"-id", window});
            xwininfo.waitForFinished(10000);
            const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Map State: (\\w+)"))
                                                      .match(QString::fromUtf8(xwininfo.readAllStandardOutput()));
            return match.captured(1);
        };

        // The tray icon: the client's window inside the tray host's panel.
        const QRect panel = trayPanel();
        QString icon;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : desk.windows()) {
                const QRect area = windowArea(window);
                if (window != desk.window && panel.contains(area.center()) && area.width() < panel.width())
                    icon = window;
            }
            return !icon.isEmpty();
        }, 10000), "no tray icon in the tray host");

        // The balloon that tells of the kernel extension's state shows when the state comes (the
        // client logs it) and goes after its ten seconds. A slow start may have outlasted it; ten
        // seconds without it after the state came, it cannot come any more.
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("Load ntfskext stat:")), desk.fail().constData());
        const auto others = [&] {
            QStringList windows = desk.windows();
            windows.removeAll(desk.window);
            windows.removeAll(icon);
            return windows;
        };
        if (!QTest::qWaitFor([&] { return !others().isEmpty(); }, 10000))
            qInfo("The start-up balloon had gone before the test looked for it");
        QVERIFY2(QTest::qWaitFor([&] { return others().isEmpty(); }, 30000),
                 qPrintable(QStringLiteral("the balloon stays: %1").arg(others().join(QLatin1Char(' ')))));

        click(desk.at(desk.area, kMainCloseButton));
        QVERIFY2(QTest::qWaitFor([&] { return mapState(desk.window) != QLatin1String("IsViewable"); }, 5000),
                 "the close button does not hide the main window");
        QCOMPARE(mapState(icon), QStringLiteral("IsViewable"));
        QVERIFY(shoot(QStringLiteral("closed-to-tray.png"), panel.united(desk.area)));

        // The tray menu's first item, "Open Wrenfallow", shows the main window again.
        const QStringList before = desk.windows();
        click(windowArea(icon).center(), 3);
        QRect menu;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : desk.windows()) {
                if (!before.contains(window) && windowType(window).contains("_MENU"))
                    menu = windowArea(window);
            }
            return menu.isValid();
        }, 10000), "the tray menu did not open");
        click(QPoint(menu.center().x(), menu.top() + 14));
        QVERIFY2(QTest::qWaitFor([&] { return mapState(desk.window) == QLatin1String("IsViewable"); }, 5000),
                 "the tray's open item does not show the main window");
        QCOMPARE(mapState(icon), QStringLiteral("IsViewable"));
        QVERIFY(!desk.client->output().contains(QStringLiteral("trace: bTrayVisible = false")));
        // Shot once drawn: the same on two grabs in a row.
        const QRect shown = windowArea(desk.window);
        QImage previous;
        QVERIFY(QTest::qWaitFor([&] {
            const QImage now = screen().copy(shown);
            const bool settled = now == previous;
            previous = now;
            return settled;
        }, 5000));
        QVERIFY(shoot(QStringLiteral("reopened-from-tray.png"), shown));
    }

    // A fresh start without any disk: the volume list is empty, and no accent bar marks a row
    // that is not there.
    void emptyListWithoutAccentBar_data() { ClientDesk::addLooks(); }
    void emptyListWithoutAccentBar()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ClientDesk desk;
        QVERIFY2(desk.start(language, dark), desk.fail().constData());
        // The loading popup, filled with the accent's colour, has gone for good.
        QVERIFY2(desk.waitForLoadingPopupGone(), desk.fail().constData());
        // The list pane: below the 20-high title strip and the 43-high header bar, above the
        // 66-high footer bar; the bar would stand 6 to 9 from its left edge. Its colour is the
        // accent's blue, far bluer than the pane's slate.
        const QRect column(desk.at(desk.area, QPoint(5, 20 + 43)),
                           desk.at(desk.area, QPoint(10, 20 + 513 - 66 - 1)));
        const auto bluePixels = [&] {
            const QImage image = screen();
            int count = 0;
            for (int y = column.top(); y <= column.bottom(); ++y) {
                for (int x = column.left(); x <= column.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.blue() - c.red() > 80;
                }
            }
            return count;
        };
        // Drawn to the end: the same picture on two grabs in a row.
        QImage previous;
        QVERIFY(QTest::qWaitFor([&] {
            const QImage now = screen().copy(desk.area);
            const bool settled = now == previous;
            previous = now;
            return settled;
        }, 5000));
        QVERIFY(shoot(QStringLiteral("empty-list-%1.png").arg(QTest::currentDataTag()), desk.area));
        QCOMPARE(bluePixels(), 0);
    }
};

QTEST_MAIN(WindowFlowsTest)
#include "tst_window_flows.moc"
