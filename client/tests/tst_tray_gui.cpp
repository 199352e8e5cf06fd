// The tray under a real X server with a window manager and a real tray host (trayer): the icon
// docks, a real right click opens its menu, a real click on a volume's Eject runs diskutil, and
// the open menu is saved as a screenshot, light and dark, its separator a plain line; an open menu
// that grows and shrinks stays on the screen at its icon, a balloon asked for before the icon
// docked points at the docked icon, and one asked for while the menu is open waits until it has
// closed.
#include "ScreenContrast.h"
#include "TestSysroot.h"
#include "XDesktop.h"
#include "component/EjectQueue.h"
#include "component/SystemTrayManager.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString update(const QString &node, const QString &volumeName, const QString &mountPath,
               const QString &totalSize)
{
    const QJsonObject record{{"action", "add"}, {"name", "/dev/" + node}, {"volumeName", volumeName},
                             {"mountPath", mountPath}, {"isMounted", !mountPath.isEmpty()},
                             {"totalSize", totalSize}, {"serialNumber", "SN-" + node}};
    return QString::fromUtf8(QJsonDocument(record).toJson());
}

} // namespace

class TrayGuiTest : public QObject
{
    Q_OBJECT
public:
    explicit TrayGuiTest(bool hosts) : m_hosts(hosts) {}

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(zavclient);
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (!m_hosts || m_xdotool.isEmpty())
            QSKIP("openbox, trayer and xdotool are needed (scripts/install-deps.sh installs them)");
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 15000);
    }

    void ejectFromTheMenu_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void ejectFromTheMenu()
    {
        QFETCH(bool, dark);

        TestSysroot sysroot;
        QVERIFY2(sysroot.enter(), qPrintable(sysroot.error()));
        const QString log = sysroot.path(QStringLiteral("/diskutil.log"));
        QDir().mkpath(sysroot.path(QStringLiteral("/usr/sbin")));
        QFile tool(sysroot.path(QStringLiteral("/usr/sbin/diskutil")));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write(QStringLiteral("#!/bin/bash\necho \"$@\" >> '%1'\n").arg(log).toUtf8());
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QTemporaryDir icons;
        SystemTrayManager tray(icons.path());
        tray.setDark(dark);
        tray.handleDiskUpdate(update("disk1s1", "Macintosh HD", "/", "494.4GB"));
        tray.handleDiskUpdate(update("disk4s1", "SANDISK NTFS", "/Volumes/SANDISK NTFS", "64.0GB"));
        tray.handleDiskUpdate(update("disk5s1", "BACKUP", "", "1.0 TB"));

        openMenuAtTheIcon(tray);
        if (QTest::currentTestFailed())
            return;
        QMenu *menu = tray.menu();

        // The separator below the open item: a line across the menu, plainly off its background.
        QAction *separator = menu->actions().at(1);
        QVERIFY(separator->isSeparator());
        const QRect line = menu->actionGeometry(separator).translated(menu->pos());
        QColor background;
        QColor middle;
        const auto ruled = [&] {
            const QImage image = XDesktop::screen();
            background = image.pixelColor(menu->geometry().right() - 3, menu->y() + 3);
            middle = image.pixelColor(line.center());
            for (int x = line.left() + line.width() / 5; x < line.right() - line.width() / 5; ++x) {
                if (image.pixelColor(x, line.center().y()) != middle)
                    return false;
            }
            return ScreenContrast::ratio(middle, background) >= 2.0;
        };
        QVERIFY2(QTest::qWaitFor(ruled, 5000),
                 qPrintable(QStringLiteral("the separator is %1 on %2").arg(middle.name(), background.name())));

        QMenu *stick = nullptr;
        for (QAction *action : menu->actions())
            if (action->menu() && action->menu()->title().startsWith("SANDISK"))
                stick = action->menu();
        QVERIFY(stick);
        const QRect stickRow = menu->actionGeometry(stick->menuAction());
        xdotool(QStringList{"mousemove"} + point(menu->mapToGlobal(stickRow.center())) + QStringList{"sleep", "0.3", "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(stick->isVisible(), 10000);
        QTest::qWait(200); // let the submenu finish painting before the picture
        const QString shot = QStringLiteral(BM_ARTEFACT_DIR "/tray-menu-%1.png").arg(dark ? "dark" : "light");
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shot));

        QSignalSpy finished(tray.ejectQueue(), &EjectQueue::finished);
        QAction *eject = stick->actions().at(1);
        QVERIFY(eject->isEnabled());
        const QRect ejectRow = stick->actionGeometry(eject);
        // Along the submenu's own row first, so the pointer never crosses another volume.
        const QRect openRow = stick->actionGeometry(stick->actions().at(0));
        xdotool(QStringList{"mousemove"} + point(stick->mapToGlobal(QPoint(10, openRow.center().y())))
                + QStringList{"mousemove"} + point(stick->mapToGlobal(ejectRow.center())) + QStringList{"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QVERIFY(finished.at(0).at(1).toBool());
        QFile written(log);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("unmount /Volumes/SANDISK NTFS\n"));
        QTRY_VERIFY(!menu->isVisible());
    }

    // A balloon asked for before the tray host has taken the icon (as a client that restarts
    // fast asks for its start-up balloon) shows only once the icon has its place, pointing at it.
    void balloonWaitsForTheIconsPlace()
    {
        QTemporaryDir icons;
        SystemTrayManager tray(icons.path());
        QSystemTrayIcon *icon = tray.findChild<QSystemTrayIcon *>();
        QVERIFY(icon->geometry().topLeft().isNull());
        BalloonWatch watch(icon);
        tray.showTrayMessage(QStringLiteral("Enable Quorvane"), QStringLiteral("Enable Quorvane Successfully"), 10000);

        QTRY_VERIFY_WITH_TIMEOUT(watch.balloon, 15000);
        QVERIFY2(!watch.iconAtShow.topLeft().isNull(), "the balloon showed before the icon had its place");
        const QRect place = icon->geometry();
        const QRect tip = watch.balloon->geometry();
        QVERIFY2(tip.left() <= place.center().x() && tip.right() >= place.center().x()
                     && tip.top() >= place.top() && tip.top() <= place.bottom() + 10,
                 qPrintable(QStringLiteral("balloon at %1,%2, icon at %3,%4")
                                .arg(tip.x()).arg(tip.y()).arg(place.x()).arg(place.y())));
        watch.balloon->hide();
    }

    // A balloon asked for while the menu is open (a stick that mounted itself meanwhile) would
    // cover the menu's first rows and take their clicks: it shows, at the icon, once a real click
    // away from the menu has closed it.
    void balloonWaitsForTheMenuToClose()
    {
        QTemporaryDir icons;
        SystemTrayManager tray(icons.path());
        openMenuAtTheIcon(tray);
        if (QTest::currentTestFailed())
            return;
        QSystemTrayIcon *icon = tray.findChild<QSystemTrayIcon *>();
        QMenu *menu = tray.menu();

        BalloonWatch watch(icon, menu);
        // A placed icon shows its balloon within the call, unless it is held.
        tray.showTrayMessage(QStringLiteral("Mount disk"), QStringLiteral("Disk /dev/disk4s1 mounted successfully"), 10000);
        QVERIFY2(!watch.balloon, "the balloon showed over the open menu");

        // A click away from the menu closes it.
        xdotool({"mousemove", "5", "500", "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(watch.balloon, 10000);
        QVERIFY2(!watch.menuOpenAtShow, "the balloon showed before the menu had closed");
        const QRect place = icon->geometry();
        const QRect tip = watch.balloon->geometry();
        QVERIFY2(tip.left() <= place.center().x() && tip.right() >= place.center().x(),
                 qPrintable(QStringLiteral("balloon at %1,%2, icon at %3,%4")
                                .arg(tip.x()).arg(tip.y()).arg(place.x()).arg(place.y())));
        watch.balloon->hide();
    }

    // The menu is open when a volume with a long name comes and goes: it widens on the screen,
    // and narrows back to where it opened, at the icon.
    void openMenuGrowsAndShrinksAtTheIcon()
    {
        QTemporaryDir icons;
        SystemTrayManager tray(icons.path());
        openMenuAtTheIcon(tray);
        if (QTest::currentTestFailed())
            return;
        QMenu *menu = tray.menu();
        const QRect opened = menu->geometry();
        const auto where = [](const QRect &area) {
            return QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        };

        tray.handleDiskUpdate(update("disk6s1", QString(24, QLatin1Char('W')), "", "32.0 MB"));
        const QRect available = menu->screen()->availableGeometry();
        QVERIFY(menu->width() > opened.width() + 100);
        QVERIFY2(available.contains(menu->geometry()) && menu->geometry().right() == opened.right(),
                 qPrintable(QStringLiteral("opened at %1, grown to %2").arg(where(opened), where(menu->geometry()))));

        QJsonObject gone{{"action", "remove"}, {"name", "/dev/disk6s1"}};
        tray.handleDiskUpdate(QString::fromUtf8(QJsonDocument(gone).toJson()));
        QVERIFY2(menu->geometry() == opened,
                 qPrintable(QStringLiteral("opened at %1, at %2 once the volume is gone").arg(where(opened), where(menu->geometry()))));
        menu->hide();
    }

private:
    // The tray's balloon (the toolkit's own window) when it shows, where the icon was then and
    // whether the menu was open.
    struct BalloonWatch : QObject
    {
        explicit BalloonWatch(QSystemTrayIcon *icon, QMenu *menu = nullptr) : icon(icon), menu(menu)
        {
            qApp->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!balloon && event->type() == QEvent::Show && watched->inherits("QBalloonTip")) {
                balloon = static_cast<QWidget *>(watched);
                iconAtShow = icon->geometry();
                menuOpenAtShow = menu && menu->isVisible();
            }
            return false;
        }
        QSystemTrayIcon *icon;
        QMenu *menu;
        QWidget *balloon = nullptr;
        QRect iconAtShow;
        bool menuOpenAtShow = false;
    };

    static QStringList point(const QPoint &p) { return {QString::number(p.x()), QString::number(p.y())}; }

    // Once the icon has docked (it sits at 0,0 until then), a real right click on it opens its menu.
    void openMenuAtTheIcon(SystemTrayManager &tray)
    {
        QSystemTrayIcon *icon = tray.findChild<QSystemTrayIcon *>();
        QTRY_VERIFY_WITH_TIMEOUT(icon->geometry().isValid() && icon->geometry().x() > 0, 15000);
        xdotool(QStringList{"mousemove"} + point(icon->geometry().center()) + QStringList{"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(tray.menu()->isVisible(), 10000);
    }

    // Runs xdotool while this process keeps handling its events.
    void xdotool(const QStringList &args)
    {
        QProcess process;
        QSignalSpy done(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        process.start(m_xdotool, args);
        QVERIFY(done.wait(15000));
    }

    bool m_hosts;
    QString m_xdotool;
};

int main(int argc, char **argv)
{
    // The window manager and the tray host own the screen before the application connects.
    QProcess openbox;
    QProcess trayer;
    const bool hosts = XDesktop::startAndWait(openbox, "openbox", {"--sm-disable", "--startup", "echo openbox-ready"}, "openbox-ready")
        && XDesktop::startTrayHost(trayer);
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        TrayGuiTest test(hosts);
        status = QTest::qExec(&test, argc, argv);
    }
    trayer.kill();
    trayer.waitForFinished();
    openbox.kill();
    openbox.waitForFinished();
    return status;
}

#include "tst_tray_gui.moc"
