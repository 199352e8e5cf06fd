// The volume page end to end: the installed client and the real service on a simulated Mac,
// under an X server with a window manager, driven by real input (xdotool). The page follows its
// volume when the service comes back and when the volume is unplugged, stores the settings it
// shows so the service acts on them, can be scrolled to its end by the wheel, shows a long name
// inside the format dialog and names the chart segment under the pointer. Screenshots go into
// the build tree, light, dark and Chinese.
#include "ClientDesk.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace XDesktop;

namespace {

// The main window's list: the first row's centre below the 20-high title strip, the 43-high
// header bar and the 25-high group header.
constexpr int kFirstRowY = 20 + 43 + 25 + 23;
constexpr int kRowX = 120;

// The volume page from the left edge of its 54-high action bar: the Mount/Eject button (42 wide
// from 20) and the Format button (40 wide, 7 + 44 + 10 further on).
const QPoint kMountButton(20 + 21, 20);
const QPoint kFormatButton(20 + 42 + 7 + 44 + 10 + 20, 20);

const QColor kKextButton(151, 152, 154);
const QColor kRebootNotice(0xc4, 0x2b, 0x1c);

// The box of the runs of at least `run` pixels of `colour` in `area`: a filled shape, not the
// anti-aliased edges of text that happen to have its colour.
QRect findFill(const QRect &area, const QColor &colour, int run)
{
    const QImage image = screen();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int length = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            length = near(image.pixelColor(x, y), colour) ? length + 1 : 0;
            if (length == run)
                box |= QRect(x - run + 1, y, run, 1);
            else if (length > run)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The page flows' desk: the shared one, the service's refusals on a failure, the page's area and
// the client's output from a point on.
struct Desk : ClientDesk
{
    // The shared failure text, with the service's refusals printed from its log.
    QByteArray fail()
    {
        QFile log(mac.logFile());
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : log.readAll().split('\n'))
                if (line.contains("Refused"))
                    qWarning() << line;
        }
        return ClientDesk::fail();
    }

    // The page's area on the screen, right of the list.
    QRect pageArea() const
    {
        const QPoint corner = onPage(QPoint());
        return corner.isNull() ? QRect() : QRect(corner.x(), area.top() + 20, area.right() - corner.x(), area.height() - 20);
    }

    int outputSize() { return client->output().size(); }
    bool waitForOutputAfter(int from, const QString &text, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return client->output().mid(from).contains(text); }, timeoutMs);
    }
};

} // namespace

class PageFlowsTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

    static bool mounted(Desk &desk, const QString &node)
    {
        for (const QJsonValue &mount : desk.mac.state().value("mounts").toArray()) {
            if (mount.toObject().value("device").toString() == node)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
    }

    void cleanupTestCase()
    {
        stop(m_openbox);
    }

    // A stick never seen before: its page stores the settings it shows (auto install on). The
    // service stops and starts again while the page is open; it mounts the stick by itself,
    // and the page follows: its button ejects. Unplugged while its page is open, the page shows
    // the other volume, whose Mount mounts it.
    void pageFollowsServiceAndVolume()
    {
        Desk desk;
        QString stick;
        QVERIFY2(desk.start(QStringLiteral("en_US"), false,
                            [&] { return !(stick = desk.attachNtfs("Stick", "0792181A2BDD")).isEmpty(); }),
                 desk.fail().constData());
        const QString node = QStringLiteral("/dev/%1s1").arg(stick);
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        QVERIFY2(!mounted(desk, node), "the stick was mounted before its settings were stored");
        QVERIFY(shoot("page-new-stick.png", desk.area));

        // The service goes and comes back: the stored auto install mounts the stick.
        desk.service->terminate();
        QVERIFY(desk.service->waitForFinished(10000));
        const int from = desk.outputSize();
        desk.service = desk.mac.startService();
        QCOMPARE(desk.service->state(), QProcess::Running);
        QVERIFY2(QTest::qWaitFor([&] { return mounted(desk, node); }, 30000), "the service did not mount the stick by itself");
        // The row refilled from the list after the reconnection (or by the mount update), and the
        // page with it: it asked for the volume's settings again.
        QVERIFY2(desk.waitForOutputAfter(from, "device already exit: " + node, 30000), desk.fail().constData());
        QVERIFY2(desk.waitForOutputAfter(from, "trace: bHasSavedConfig"), desk.fail().constData());
        QVERIFY(shoot("page-after-service-restart.png", desk.area));

        // The page's button is Eject now: it unmounts.
        const int ejectFrom = desk.outputSize();
        click(desk.onPage(kMountButton));
        QVERIFY2(desk.waitForOutputAfter(ejectFrom, "unmount ntfs device: " + node), desk.fail().constData());
        QVERIFY(!mounted(desk, node));

        // A card listed too (its page shows), the stick's page shown again, and the stick unplugged.
        const int cardFrom = desk.outputSize();
        const QString card = desk.attachFat("CARD", "CARD01");
        QVERIFY2(!card.isEmpty(), qPrintable(desk.mac.error()));
        const QString cardNode = QStringLiteral("/dev/%1s1").arg(card);
        const QRegularExpression cardShown("add device: " + QRegularExpression::escape(cardNode) + "(.|\\n)*trace: bHasSavedConfig");
        QVERIFY2(QTest::qWaitFor([&] { return cardShown.match(desk.client->output().mid(cardFrom)).hasMatch(); }, 15000),
                 desk.fail().constData());
        const int stickFrom = desk.outputSize();
        click(desk.at(kRowX, kFirstRowY));
        QVERIFY2(desk.waitForOutputAfter(stickFrom, "trace: bHasSavedConfig"), desk.fail().constData());
        const int removeFrom = desk.outputSize();
        QCOMPARE(desk.mac.macsim({"detach", stick}).exitCode, 0);
        QVERIFY2(desk.waitForOutputAfter(removeFrom, "remove ntfs device: " + node), desk.fail().constData());
        QVERIFY2(desk.waitForOutputAfter(removeFrom, "trace: bHasSavedConfig"), desk.fail().constData());
        QVERIFY(shoot("page-after-unplug.png", desk.area));
        const int mountFrom = desk.outputSize();
        click(desk.onPage(kMountButton));
        QVERIFY2(desk.waitForOutputAfter(mountFrom, "mount device: " + cardNode), desk.fail().constData());
        QVERIFY(mounted(desk, cardNode));
    }

    // The kernel extension not loaded (it cannot be, at the service's start): the NTFS stick's
    // page shows the notice below everything else. The wheel brings the "Enable Quorvane" button
    // into view; pressed when loading needs a restart, it shows the red restart notice, in view
    // as well.
    void kextNoticeReachable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("darkMode");
        QTest::newRow("light") << "en_US" << 1;
        QTest::newRow("dark") << "en_US" << 2;
        QTest::newRow("chinese") << "zh_CN" << 1;
    }
    void kextNoticeReachable()
    {
        QFETCH(QString, language);
        QFETCH(int, darkMode);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Desk desk;
        QString stick;
        QVERIFY2(desk.start(language, darkMode == 2, [&] {
            desk.mac.setNtfsRegistered(false);
            return desk.mac.macsim({"kext", "set", "--loadable", "no"}).exitCode == 0
                && !(stick = desk.attachNtfs("Stick", "0792181A2BDD")).isEmpty();
        }), desk.fail().constData());
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        const QRect page = desk.pageArea();
        QVERIFY(page.isValid());
        QVERIFY(shoot("kext-notice-top-" + tag + ".png", desk.area));
        QCOMPARE(desk.mac.macsim({"kext", "set", "--loadable", "yes", "--reboot", "yes"}).exitCode, 0);

        // The wheel turned beside the legend, where the pointer hovers no button.
        const QPoint wheelAt(page.right() - 40, page.center().y());
        QRect button;
        for (int turn = 0; turn < 12 && !(button = findFill(page, kKextButton, 100)).isValid(); ++turn)
            click(wheelAt, 5);
        QVERIFY2(button.isValid(), "no Enable Quorvane button in view after the wheel");
        // The button whole, above the window's bottom edge; a few more turns stop at the end.
        for (int turn = 0; turn < 4; ++turn)
            click(wheelAt, 5);
        QTest::qWait(100); // the last turn's frame
        button = findFill(page, kKextButton, 100);
        QVERIFY2(button.height() >= 20 && button.bottom() < desk.area.bottom() - 2,
                 qPrintable(QStringLiteral("button at %1,%2 %3x%4").arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())));

        const int from = desk.outputSize();
        click(button.center());
        QVERIFY2(desk.waitForOutputAfter(from, "trace: bKextReboot = true"), desk.fail().constData());
        // Below the page's middle: the window's own restart message shows at its top.
        const QRect lower(page.left(), page.center().y(), page.width(), page.height() / 2);
        int red = 0;
        QVERIFY2(QTest::qWaitFor([&] { findColour(lower, kRebootNotice, &red); return red > 20; }, 5000),
                 "the restart notice is not in view");
        // The notice made the page longer: the wheel shows it whole.
        for (int turn = 0; turn < 3; ++turn)
            click(wheelAt, 5);
        QVERIFY(shoot("kext-notice-end-" + tag + ".png", desk.area));
        // The wheel takes the page back to its top.
        for (int turn = 0; turn < 16; ++turn)
            click(wheelAt, 4);
        QVERIFY(QTest::qWaitFor([&] { return !findFill(page, kKextButton, 100).isValid(); }, 5000));
    }

    // A stick with a long name: the format dialog's question wraps inside it; its rows line
    // up. Looked at in the screenshots, light, dark and Chinese. Then the usage chart's
    // tooltip: hovered on the free ring it names Free, and in the hole nothing.
    void formatDialogAndChart_data() { kextNoticeReachable_data(); }
    void formatDialogAndChart()
    {
        QFETCH(QString, language);
        QFETCH(int, darkMode);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Desk desk;
        QString stick;
        QVERIFY2(desk.start(language, darkMode == 2, [&] {
            return !(stick = desk.attachNtfs("My Very Long Volume Name Here", "0792181A2BDD")).isEmpty()
                && desk.mac.macsim({"mount", stick + "s1"}).exitCode == 0;
        }), desk.fail().constData());
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());

        click(desk.onPage(kFormatButton));
        QRect dialog;
        QVERIFY2(QTest::qWaitFor([&] { return (dialog = dialogBox(desk.area, darkMode == 2)).isValid(); }, 5000),
                 "no format dialog");
        QTest::qWait(400); // the dialog's fade-in
        dialog = dialogBox(desk.area, darkMode == 2);
        QVERIFY(dialog.width() <= 640 && dialog.isValid());
        QVERIFY(shoot("format-dialog-long-name-" + tag + ".png", desk.area));
        // Closed by Esc when its title row shows the page again.
        const QPoint titleRow(dialog.left() + 200, dialog.top() + 8);
        const QColor dialogColour = screen().pixelColor(titleRow);
        xdotool({"key", "Escape"});
        QVERIFY(QTest::qWaitFor([&] { return !near(screen().pixelColor(titleRow), dialogColour, 20); }, 5000));

        // The chart: the sample volume has nothing used, so its ring is the free segment's blue
        // all round (its legend dot, right of it, is blue too: the ring is as wide as it is high).
        // Found once the ring is whole and stays so (a record that comes in rebuilds the chart,
        // which opens again from a tenth of the ring): 130 high in the window's units, less its
        // border, the same on two grabs in a row.
        const QRect page = desk.pageArea();
        QRect blue, previous;
        const bool whole = QTest::qWaitFor([&] {
            blue = findColour(page, QColor(0, 167, 209));
            const bool settled = blue.height() >= 120 * desk.ratio() && blue == previous;
            previous = blue;
            return settled;
        }, 10000);
        QVERIFY2(whole, qPrintable(QStringLiteral("no whole free ring on the page: blue in %1,%2 %3x%4")
                                       .arg(blue.x()).arg(blue.y()).arg(blue.width()).arg(blue.height())));
        const QRect ring(blue.topLeft(), QSize(blue.height(), blue.height()));
        const QRect chart = ring.adjusted(-40, -10, 40, 10);
        // Chart.js's tooltip: a box of rgba(0,0,0,0.8), dark over the page and the ring alike
        // (runs of it, not the edges of the text beside the ring), holding the label and, beside
        // it, a small box in the colours of the segment it names.
        const auto tooltip = [&] {
            const QImage image = screen();
            QRect box;
            for (int y = chart.top(); y <= chart.bottom(); ++y) {
                int run = 0;
                for (int x = chart.left(); x <= chart.right(); ++x) {
                    const int lightness = image.pixelColor(x, y).lightness();
                    run = lightness >= 12 && lightness <= 70 ? run + 1 : 0;
                    if (run >= 25)
                        box |= QRect(x - run + 1, y, run, 1);
                }
            }
            return box;
        };
        const auto named = [&](const QRect &box, bool redNotBlue) {
            const QImage image = screen();
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += redNotBlue ? c.red() - c.blue() > 80 && c.red() > 150 : c.blue() - c.red() > 80 && c.blue() > 120;
                }
            }
            return count;
        };
        // Hovered at the ring's bottom, where Chart.js found the used segment (its centre as far
        // along x as the free one's) and said "Used:  0B". Entering the canvas is no move: two.
        const QPoint bottom(ring.center().x(), ring.bottom() - ring.height() / 10);
        xdotool({"mousemove", QString::number(bottom.x()), QString::number(bottom.y() - 1)});
        xdotool({"mousemove", QString::number(bottom.x()), QString::number(bottom.y())});
        QRect box;
        const bool shown = QTest::qWaitFor([&] { return (box = tooltip()).width() > 40; }, 5000);
        QVERIFY(shoot("chart-tooltip-" + tag + ".png", desk.area));
        QVERIFY2(shown, qPrintable(QStringLiteral("no tooltip on the ring %1,%2 %3x%4 hovered at %5,%6 (chart-tooltip-%7.png)")
                                       .arg(ring.x()).arg(ring.y()).arg(ring.width()).arg(ring.height())
                                       .arg(bottom.x()).arg(bottom.y()).arg(tag)));
        QVERIFY2(named(box, false) >= 80 && named(box, true) == 0,
                 qPrintable(QStringLiteral("the tooltip does not name Free: %1 blue and %2 red pixels in it (chart-tooltip-%3.png)")
                                .arg(named(box, false)).arg(named(box, true)).arg(tag)));
        // In the hole, none.
        xdotool({"mousemove", QString::number(ring.center().x()), QString::number(ring.center().y())});
        QVERIFY2(QTest::qWaitFor([&] { return tooltip().isNull(); }, 5000), "a tooltip in the ring's hole");
    }
};

QTEST_MAIN(PageFlowsTest)
#include "tst_page_flows.moc"
