// The volume page and the tray menu end to end: the installed client and the real service on a
// simulated Mac, under an X server with a window manager and a tray host, driven by real clicks
// (xdotool). A user mounts an NTFS volume read-only from its page, formats a FAT stick as NTFS
// from its page, and ejects a volume from the tray menu. Screenshots go into the build tree.
#include "ClientDesk.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace XDesktop;

namespace {

// The main window's list: the first row's centre below the 20-high title strip, the 43-high
// header bar and the 25-high group header; rows are 46 high.
constexpr int kFirstRowY = 20 + 43 + 25 + 23;
constexpr int kNextGroupRowY = kFirstRowY + 23 + 25 + 23;
constexpr int kRowX = 120;

// The volume page from the left edge of its 54-high action bar: the Mount/Eject, Open and Format
// buttons (42, 44 and 40 wide, from 20, 7 and 10 apart), and the read-only row (the access-time
// row hidden) below the 30-high gap, the picture row (124, or 129 with the system badge: the
// point is inside the row either way), 20 of spacing and the settings column's margins (40, 12
// and 17 above the rows, each 20 high).
const QPoint kMountButton(20 + 21, 27);
const QPoint kFormatButton(20 + 42 + 7 + 44 + 10 + 20, 27);
const QPoint kReadOnlyBox(100, 54 + 30 + 127 + 20 + 40 + 20 + 12 + 17 + 10);

// The volume flows' desk: the shared one, and the client's menus.
struct Desk : ClientDesk
{
    // Waits for a menu of the client that was not open among `before`; notifications and tool
    // tips that show meanwhile are not menus.
    QRect waitForNewMenu(const QStringList &before) const
    {
        QRect found;
        const bool opened = QTest::qWaitFor([&] {
            for (const QString &window : windows()) {
                if (!before.contains(window) && windowType(window).contains("_MENU"))
                    found = windowArea(window);
            }
            return found.isValid();
        }, 10000);
        return opened ? found : QRect();
    }
};

} // namespace

class VolumeFlowsTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    QProcess m_trayer;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

    // Formats the volume the page shows through the format dialog and the progress dialog (a
    // mounted one is unmounted first and mounted again after), saving screenshots of both.
    void formatFromPage(Desk &desk, const QString &node, const QString &suffix)
    {
        const bool dark = !suffix.isEmpty();
        const int from = desk.client->output().size();
        click(desk.onPage(kFormatButton));
        // The dialog shown: its Format button found in the same place on two grabs in a row (a
        // busy machine may take longer than the fade-in to show it).
        QPoint format, previous;
        QTest::qWaitFor([&] {
            previous = format;
            format = dialogRightButton(desk.area, dark);
            return !format.isNull() && format == previous;
        }, 10000);
        QVERIFY(shoot("format-dialog" + suffix + ".png", desk.area));
        QVERIFY2(!format.isNull(), qPrintable("no Format button found in format-dialog" + suffix + ".png"));
        click(format);
        // The progress dialog, while the unmount takes its 2.5 s: shot when the bar's sliding
        // segment (the accent colour) is on it.
        const QColor accent = dark ? QColor(76, 160, 224) : QColor(0, 102, 180);
        const bool barSeen = QTest::qWaitFor([&] {
            const QRect box = dialogBox(desk.area, dark);
            const QImage image = screen();
            for (int y = box.top(); !box.isNull() && y < box.bottom(); y += 2) {
                for (int x = box.left(); x < box.right(); x += 4) {
                    if (image.pixelColor(x, y) == accent)
                        return true;
                }
            }
            return false;
        }, 2000);
        QVERIFY(shoot("format-progress" + suffix + ".png", desk.area));
        QVERIFY2(barSeen, qPrintable("no progress bar segment in the progress dialog (format-progress" + suffix + ".png)"));

        // Unmounted, formatted (result 0) and mounted again by the service.
        const QRegularExpression done("trace: iFormatResult = 0(.|\\n)*mount (ntfs )?device: " + QRegularExpression::escape(node));
        QVERIFY2(QTest::qWaitFor([&] { return done.match(desk.client->output().mid(from)).hasMatch(); }, 30000),
                 desk.fail().constData());
        QTest::qWait(500); // the full bar and the finished lines
        QVERIFY(shoot("format-finished" + suffix + ".png", desk.area));
        const QRect dialog = dialogBox(desk.area, dark);
        QVERIFY(!dialog.isNull());
        click(QPoint(dialog.right() - 50, dialog.bottom() - 30)); // "Complete"
    }

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool"}); !cannot.isEmpty())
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

    // The user opens the NTFS stick's page from the list, ticks "Install in Read-Only Mode" and
    // mounts it: the service mounts it read-only.
    void mountReadOnlyFromPage()
    {
        Desk desk;
        QString stick;
        QVERIFY2(desk.start([&] { return !(stick = desk.attachNtfs("Stick", "0792181A2BDD")).isEmpty(); }),
                 desk.fail().constData());
        const QString node = QStringLiteral("/dev/%1s1").arg(stick);
        // Each page shown loads its volume's settings; the page follows a newly attached volume.
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        QVERIFY2(!desk.attachFat("CARD", "CARD01", desk.mac.root() + "/card.img").isEmpty(), qPrintable(desk.mac.error()));
        QVERIFY2(desk.waitForSettingsLoad(2), desk.fail().constData());

        // The stick's row: its page, with its settings in the boxes.
        click(desk.at(kRowX, kFirstRowY));
        QVERIFY2(desk.waitForSettingsLoad(3), desk.fail().constData());
        QTest::qWait(300); // the page's first frame with the new record
        QVERIFY(shoot("page-unmounted.png", desk.area));

        click(desk.onPage(kReadOnlyBox));
        click(desk.onPage(kMountButton));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("mount ntfs device: ") + node), desk.fail().constData());

        // The service's mount: flagged read-only (MNT_RDONLY) in the machine's mount table, and
        // diskutil says so.
        const QJsonArray mounts = desk.mac.state().value("mounts").toArray();
        QCOMPARE(mounts.size(), 1);
        QCOMPARE(mounts.at(0).toObject().value("device").toString(), node);
        QCOMPARE(mounts.at(0).toObject().value("flags").toInt() & 1, 1);
        QVERIFY(desk.mac.tool("/usr/sbin/diskutil", {"info", stick + "s1"}).out.contains(
            QRegularExpression("Volume Read-Only:\\s+Yes")));

        QTest::qWait(600); // the page's progress line goes 500 ms after the mount
        QVERIFY(shoot("page-mounted.png", desk.area));

        // Dark, then ejected from the page.
        QVERIFY(desk.toggleDark());
        QVERIFY(shoot("page-mounted-dark.png", desk.area));
        click(desk.onPage(kMountButton));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("unmount ntfs device: ") + node), desk.fail().constData());
        QVERIFY(desk.mac.state().value("mounts").toArray().isEmpty());
        QTest::qWait(600);
        QVERIFY(shoot("page-unmounted-dark.png", desk.area));
    }

    // The user formats a mounted FAT stick as NTFS from its page: the format dialog, the progress
    // dialog through unmounting, formatting and mounting, finished. The service ran the formatter
    // on the stick's loop device; plugged in again, the stick is an NTFS volume. Then the same in
    // the dark appearance.
    void formatFatStickAsNtfs()
    {
        Desk desk;
        const QString image = desk.mac.root() + QStringLiteral("/card.img");
        QString card;
        QVERIFY2(desk.start([&] {
            card = desk.attachFat("CARD", "CARD01", image);
            return !card.isEmpty() && desk.mac.macsim({"mount", card + "s1"}).exitCode == 0
                // A slow unmount, so the progress dialog can be seen at work.
                && desk.mac.macsim({"fault", "diskutil unmount", "--delay", "2500"}).exitCode == 0;
        }), desk.fail().constData());
        const QString node = QStringLiteral("/dev/%1s1").arg(card);
        QString loop;
        for (const QJsonValue &disk : desk.mac.state().value("disks").toArray()) {
            if (disk.toObject().value("bsdName").toString() == card + "s1")
                loop = disk.toObject().value("loopDevice").toString();
        }
        QVERIFY2(loop.startsWith("/dev/loop"), qPrintable(loop));
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());

        const int beforeFormat = desk.client->output().size();
        formatFromPage(desk, node, QString());

        // Right after the format, without plugging it in again: the FAT row goes, the new NTFS
        // volume is listed under "NTFS Disk" and mounted there.
        const QString esc = QRegularExpression::escape(node);
        const QRegularExpression listedAsNtfs("remove device: " + esc + "(.|\n)*add ntfs device: " + esc
                                              + " Windows NT File System \\(NTFS\\)(.|\n)*mount ntfs device: " + esc);
        QVERIFY2(listedAsNtfs.match(desk.client->output().mid(beforeFormat)).hasMatch(), desk.fail().constData());

        // The real formatter on the stick's loop device, keeping the stick's name: an NTFS boot sector.
        QFile log(desk.mac.logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll())
                    .contains(QRegularExpression("Executing: \"[^\"]*/fresh_ntfs\" \"-v\" \"CARD\" \"" + loop + "\"")));
        QFile volume(image);
        QVERIFY(volume.open(QIODevice::ReadOnly));
        QCOMPARE(volume.read(11).mid(3), QByteArray("NTFS    "));

        // Unplugged and plugged in again: listed as an NTFS volume.
        QCOMPARE(desk.mac.macsim({"detach", card}).exitCode, 0);
        QVERIFY2(desk.client->waitForOutput("remove ntfs device: " + node), desk.fail().constData());
        const QString again = desk.attachFat("CARD", "CARD01", image);
        QVERIFY2(!again.isEmpty(), qPrintable(desk.mac.error()));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("add ntfs device: /dev/%1s1").arg(again)), desk.fail().constData());
        QTest::qWait(500); // the new row's height animation
        QVERIFY(shoot("format-replugged.png", desk.area));

        // Once more in the dark appearance, mounted as Finder would.
        const QString nodeAgain = QStringLiteral("/dev/%1s1").arg(again);
        QCOMPARE(desk.mac.macsim({"mount", again + "s1"}).exitCode, 0);
        QVERIFY2(desk.client->waitForOutput("mount ntfs device: " + nodeAgain), desk.fail().constData());
        QVERIFY(desk.toggleDark());
        formatFromPage(desk, nodeAgain, QStringLiteral("-dark"));
    }

    // The user ejects the mounted NTFS stick from the tray menu (right click on the icon in the
    // tray host, the volume's submenu, Eject): diskutil unmounts it and the list row follows.
    // The open menu is saved light, and dark after the title bar's appearance toggle.
    void ejectFromTrayMenu()
    {
        Desk desk;
        QString stick;
        QVERIFY2(desk.start([&] {
            stick = desk.attachNtfs("Stick", "0792181A2BDD");
            return !stick.isEmpty() && desk.mac.macsim({"mount", stick + "s1"}).exitCode == 0;
        }), desk.fail().constData());
        const QString node = QStringLiteral("/dev/%1s1").arg(stick);

        // The icon: the client's window inside the tray host's panel.
        const QRect panel = trayPanel();
        QRect icon;
        QVERIFY(QTest::qWaitFor([&] {
            for (const QString &window : desk.windows()) {
                const QRect area = windowArea(window);
                if (panel.contains(area.center()) && area.width() < panel.width())
                    icon = area;
            }
            return icon.isValid();
        }, 10000));

        QRect menus, submenu;
        const auto openVolumeMenu = [&] {
            const QStringList before = desk.windows();
            click(icon.center(), 3);
            const QRect menu = desk.waitForNewMenu(before);
            QVERIFY2(menu.isValid(), "the tray menu did not open");
            // The volume's row is the menu's last; its submenu opens on a click.
            const QStringList withMenu = desk.windows();
            click(QPoint(menu.center().x(), menu.bottom() - 12));
            submenu = desk.waitForNewMenu(withMenu);
            QVERIFY2(submenu.isValid(), "the volume's submenu did not open");
            QTest::qWait(200); // the submenu's first paint
            menus = menu.united(submenu).united(icon).adjusted(-20, -5, 20, 20);
        };

        openVolumeMenu();
        QVERIFY(shoot("tray-menu-light.png", menus));
        // Eject, the submenu's second and last row: the tray's diskutil unmounts the mount path,
        // the service reports it and the row shows the stick unmounted.
        click(QPoint(submenu.center().x(), submenu.bottom() - 12));
        QVERIFY2(desk.client->waitForOutput(QStringLiteral("unmount ntfs device: ") + node), desk.fail().constData());
        bool byTray = false;
        for (const QJsonObject &call : desk.mac.calls()) {
            const QStringList argv = call.value("argv").toVariant().toStringList();
            byTray |= call.value("tool").toString() == "diskutil" && argv == QStringList{"unmount", "/Volumes/Stick"};
        }
        QVERIFY(byTray);
        QTest::qWait(500); // the row's mount dot and the page follow over a few frames
        QVERIFY(shoot("tray-ejected.png", desk.area));

        // Dark, the menu again.
        QVERIFY(desk.toggleDark());
        openVolumeMenu();
        QVERIFY(shoot("tray-menu-dark.png", menus));
        xdotool({"key", "Escape", "key", "Escape"});
    }
};

QTEST_MAIN(VolumeFlowsTest)
#include "tst_volume_flows.moc"
