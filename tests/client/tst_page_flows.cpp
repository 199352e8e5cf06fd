// The volume page end to end: the installed client and the real service on a simulated Mac,
// under an X server with a window manager, driven by real input (xdotool). The page follows its
// volume when the service comes back and when the volume is unplugged, stores the settings it
// shows so the service acts on them, can be scrolled to its end by the wheel, shows a long name
// inside the format dialog and names a chart segment by its label. Screenshots go into the build
// tree, light, dark and Chinese.
#include "ClientProcess.h"
#include "TestSysroot.h"
#include "XDesktop.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <unistd.h>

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

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

// The pixels of `colour` in `area` of the screen, and their bounding box.
QRect findColour(const QRect &area, const QColor &colour, int *count = nullptr, int tolerance = 6)
{
    const QImage image = screen();
    QRect box;
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), colour, tolerance)) {
                box |= QRect(x, y, 1, 1);
                ++found;
            }
        }
    }
    if (count)
        *count = found;
    return box;
}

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

// One simulated Mac with the product installed, its service and the client's main window.
struct Desk
{
    TestSysroot mac;
    QString home;
    QProcess *service = nullptr;
    std::unique_ptr<ClientProcess> client;
    QString window;
    QRect area;

    QByteArray fail()
    {
        QFile log(mac.logFile());
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : log.readAll().split('\n'))
                if (line.contains("Refused"))
                    qWarning() << line;
        }
        return client ? client->failText() : mac.error().toUtf8();
    }
    QPoint at(int x, int y) const { return area.topLeft() + QPoint(x, y); }

    // The page's top left corner of its action bar, found on the screen: the first light column
    // right of the dark list pane, and there the first row of the action bar's colour.
    QPoint onPage(const QPoint &offset) const
    {
        QPoint corner;
        QTest::qWaitFor([&] {
            const QImage image = screen();
            const int middle = area.center().y();
            int x = area.left() + 100;
            while (x < area.left() + 400 && image.pixelColor(x, middle).lightness() < 150)
                ++x;
            const auto isBar = [&](int row) {
                const QColor c = image.pixelColor(x + 10, row);
                return near(c, QColor(199, 199, 196), 8) || near(c, QColor(177, 175, 175), 8);
            };
            int y = area.top() + 20;
            while (y < area.top() + 150 && !isBar(y))
                ++y;
            if (x < area.left() + 400 && y < area.top() + 150)
                corner = QPoint(x, y);
            return !corner.isNull();
        }, 10000);
        // The offset is in the window's own units; the screen may scale them (812 wide).
        const qreal scale = area.width() / 812.0;
        return corner.isNull() ? QPoint() : corner + QPoint(qRound(offset.x() * scale), qRound(offset.y() * scale));
    }
    // The page's area on the screen, right of the list.
    QRect pageArea() const
    {
        const QPoint corner = onPage(QPoint());
        return corner.isNull() ? QRect() : QRect(corner.x(), area.top() + 20, area.right() - corner.x(), area.height() - 20);
    }

    bool waitForSettingsLoad(int count)
    {
        return client->waitForOutput(
            QRegularExpression(QStringLiteral("(trace: bHasSavedConfig(.|\\n)*){%1}").arg(count)));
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

    // The product installed, `before` done, the service started, the client's main window shown
    // in `language` and `darkMode` (1 light, 2 dark) with its device list received.
    bool start(Desk &desk, const std::function<bool()> &before = {}, const QString &language = QStringLiteral("en_US"),
               int darkMode = 1)
    {
        if (!desk.mac.init() || !desk.mac.installProduct())
            return false;
        if (before && !before())
            return false;
        desk.service = desk.mac.startService();
        if (desk.service->state() != QProcess::Running)
            return false;
        desk.home = desk.mac.root() + QStringLiteral("/Users/tester");
        const QString folder = desk.home + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS");
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/BrindlemoorNTFS.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write(QStringLiteral("[General]\ndarkMode=%1\nlanguage=%2\n").arg(darkMode).arg(language).toUtf8());
        ini.close();
        desk.client = std::make_unique<ClientProcess>(
            desk.mac.installedClient(), ClientProcess::environment(desk.home, desk.mac.root(), desk.mac.environment()));
        if (!desk.client->waitForOutput(QStringLiteral("trace: bDataLoading = false")))
            return false;
        desk.window = waitForWindow(QStringLiteral("Brindlemoor NTFS"));
        if (desk.window.isEmpty())
            return false;
        desk.area = windowArea(desk.window);
        return desk.area.width() >= 812 && desk.area.height() >= 513;
    }

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

    static QString attachNtfs(Desk &desk, const QString &name, const QString &serial)
    {
        const QString image = desk.mac.ntfsSample(serial + QStringLiteral(".img"));
        return image.isEmpty() ? QString()
                               : desk.mac.attach({"--image", image, "--fs", "ntfs", "--name", name, "--serial", serial});
    }
    static QString attachFat(Desk &desk, const QString &name, const QString &serial)
    {
        QFile file(desk.mac.root() + QLatin1Char('/') + serial + QStringLiteral(".img"));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024))
            return QString();
        file.close();
        return desk.mac.attach({"--image", file.fileName(), "--fs", "msdos", "--name", name, "--serial", serial});
    }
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
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed (scripts/install-deps.sh installs it)");
        QVERIFY2(startAndWait(m_openbox, "openbox", {"--sm-disable", "--startup", "echo openbox-ready"}, "openbox-ready"),
                 "openbox is needed");
    }

    void cleanupTestCase()
    {
        m_openbox.terminate();
        if (!m_openbox.waitForFinished(5000))
            m_openbox.kill();
        m_openbox.waitForFinished();
    }

    // A stick never seen before: its page stores the settings it shows (auto install on). The
    // service stops and starts again while the page is open; it mounts the stick by itself,
    // and the page follows: its button ejects. Unplugged while its page is open, the page shows
    // the other volume, whose Mount mounts it.
    void pageFollowsServiceAndVolume()
    {
        Desk desk;
        QString stick;
        QVERIFY2(start(desk, [&] { return !(stick = attachNtfs(desk, "Stick", "0792181A2BDD")).isEmpty(); }),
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
        const QString card = attachFat(desk, "CARD", "CARD01");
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
        QVERIFY2(start(desk, [&] {
            desk.mac.setNtfsRegistered(false);
            return desk.mac.macsim({"kext", "set", "--loadable", "no"}).exitCode == 0
                && !(stick = attachNtfs(desk, "Stick", "0792181A2BDD")).isEmpty();
        }, language, darkMode), desk.fail().constData());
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
    // tooltip, hovered on a segment.
    void formatDialogAndChart_data() { kextNoticeReachable_data(); }
    void formatDialogAndChart()
    {
        QFETCH(QString, language);
        QFETCH(int, darkMode);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Desk desk;
        QString stick;
        QVERIFY2(start(desk, [&] {
            return !(stick = attachNtfs(desk, "My Very Long Volume Name Here", "0792181A2BDD")).isEmpty()
                && desk.mac.macsim({"mount", stick + "s1"}).exitCode == 0;
        }, language, darkMode), desk.fail().constData());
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

        // The chart: the free segment's blue, hovered.
        const QRect page = desk.pageArea();
        QRect blue;
        QVERIFY2(QTest::qWaitFor([&] { return (blue = findColour(page, QColor(0, 167, 209))).isValid(); }, 5000),
                 "no free segment on the page");
        int count = 0;
        // A point on the ring: the blue pixel nearest the box's left edge's middle.
        QPoint onRing;
        const QImage image = screen();
        for (int x = blue.left(); x <= blue.right() && onRing.isNull(); ++x) {
            for (int y = blue.center().y() - 5; y <= blue.center().y() + 5 && onRing.isNull(); ++y) {
                if (near(image.pixelColor(x, y), QColor(0, 167, 209)))
                    onRing = QPoint(x + 4, y);
            }
        }
        QVERIFY(!onRing.isNull());
        xdotool({"mousemove", QString::number(onRing.x()), QString::number(onRing.y() + 1)});
        xdotool({"mousemove", QString::number(onRing.x()), QString::number(onRing.y())});
        // Chart.js draws its tooltip box in rgba(0,0,0,0.8): a dark box over the ring or the page,
        // far more of it than the anti-aliased edges of the centre text.
        const QRect chart(onRing.x() - 10, onRing.y() - 100, 200, 200);
        QVERIFY2(QTest::qWaitFor([&] {
            const QImage image = screen();
            count = 0;
            for (int y = chart.top(); y <= chart.bottom(); ++y) {
                for (int x = chart.left(); x <= chart.right(); ++x) {
                    const int lightness = image.pixelColor(x, y).lightness();
                    count += lightness >= 15 && lightness <= 60;
                }
            }
            return count > 600;
        }, 5000), "no tooltip");
        QVERIFY(shoot("chart-tooltip-" + tag + ".png", desk.area));
    }
};

QTEST_MAIN(PageFlowsTest)
#include "tst_page_flows.moc"
