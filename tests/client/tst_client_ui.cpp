// The desktop client's main window against the real service on a simulated Mac, under an X
// server with a window manager and real input: an NTFS stick that macsim attaches appears in the
// volume list within a second; a click on its eject button and on the confirmation's Ok unmounts
// it through the service, and the row shows it unmounted. Screenshots of the window are saved
// into the build tree.
#include "ClientProcess.h"
#include "TestSysroot.h"
#include "XDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <unistd.h>

using namespace XDesktop;

class ClientUiTest : public QObject
{
    Q_OBJECT

    QString m_shots = QStringLiteral(BM_SHOT_DIR);

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("xdotool and openbox are needed");
    }

    void ejectByClick()
    {
        QProcess windowManager;
        windowManager.start(QStringLiteral("openbox"), QStringList());
        QVERIFY(windowManager.waitForStarted());

        TestSysroot mac;
        // The product as installed: the client in its bundle with the kit and its catalogues.
        QVERIFY2(mac.init() && mac.installProduct(), qPrintable(mac.error()));
        // A card is in already: the service sends its device list only when it has volumes.
        const QString cardImage = mac.root() + QStringLiteral("/card.img");
        QFile card(cardImage);
        QVERIFY(card.open(QIODevice::WriteOnly) && card.resize(32 * 1024 * 1024));
        card.close();
        QVERIFY2(!mac.attach({"--image", cardImage, "--fs", "msdos", "--name", "CARD", "--serial", "CARD01"}).isEmpty(),
                 qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString home = mac.root() + QStringLiteral("/Users/tester");
        ClientProcess client(mac.installedClient(),
                             ClientProcess::environment(home, mac.root(), mac.environment()));
        QVERIFY2(client.waitForOutput(QStringLiteral("trace: bDataLoading = false")), client.failText().constData());

        // The window, mapped and shown by the window manager.
        const QString window = waitForWindow(QStringLiteral("Brindlemoor NTFS"));
        QVERIFY(!window.isEmpty());

        // Attached: listed within a second of macsim's return.
        const QString image = mac.ntfsSample(QStringLiteral("stick.img"));
        QVERIFY2(!image.isEmpty(), "cannot unpack the NTFS sample (forensics-samples-ntfs)");
        QElapsedTimer sinceAttach;
        const QString disk = mac.attach({"--image", image, "--fs", "ntfs", "--name", "Stick",
                                         "--serial", "0792181A2BDD"});
        sinceAttach.start();
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QString node = QStringLiteral("/dev/%1s1").arg(disk);
        QVERIFY2(client.waitForOutput(QStringLiteral("add ntfs device: ") + node, 1000),
                 client.failText().constData());
        qInfo() << "listed" << sinceAttach.elapsed() << "ms after the attach returned";

        // Mounted as Finder would: the row shows the eject button.
        QCOMPARE(mac.macsim({"mount", disk + "s1"}).exitCode, 0);
        QVERIFY2(client.waitForOutput(QStringLiteral("mount ntfs device: ") + node), client.failText().constData());

        const QRect area = windowArea(window);
        QVERIFY2(area.width() >= 812 && area.height() >= 513, qPrintable(xdotool({"getwindowgeometry", window})));
        QTest::qWait(500); // the row's height animation and the first frame after the mount
        QVERIFY(shoot(QStringLiteral("ui-mounted.png"), area));

        // The eject button: 8 from the pane's right edge (275 wide), in the first NTFS row below
        // the 20-pixel title strip, the 43-high header bar and the 25.5-high "NTFS Disk" header.
        xdotool({"mousemove", "--window", window, "252", QString::number(20 + 43 + 25 + 23)});
        xdotool({"click", "1"});
        QTest::qWait(600); // the dialog fades in over 83 ms
        QVERIFY(shoot(QStringLiteral("ui-confirm.png"), area));

        const QPoint ok = dialogRightButton(area);
        QVERIFY2(!ok.isNull(), "no Ok button found in ui-confirm.png");
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
        xdotool({"click", "1"});

        // Unmounted through the service (its diskutil unmount), and shown so.
        QVERIFY2(client.waitForOutput(QStringLiteral("unmount ntfs device: ") + node),
                 client.failText().constData());
        bool unmountedByService = false;
        for (const QJsonObject &call : mac.calls()) {
            const QStringList argv = call.value("argv").toVariant().toStringList();
            unmountedByService |= call.value("tool").toString() == "diskutil" && argv.value(0) == "unmount"
                                  && (argv.contains(node) || argv.contains(disk + "s1"));
        }
        QVERIFY(unmountedByService);
        QTest::qWait(500);
        QVERIFY(shoot(QStringLiteral("ui-unmounted.png"), area));

        // The title bar's appearance toggle (the sun, 38 from the right edge of the 20-high bar):
        // the window turns dark behind the reveal, and the choice is saved.
        const QString ini = home + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/BrindlemoorNTFS.ini");
        xdotool({"mousemove", "--window", window, QString::number(area.width() - 38), "8"});
        xdotool({"click", "1"});
        QVERIFY2(QTest::qWaitFor([&] {
            QFile settings(ini);
            return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("darkMode=2");
        }, 5000), qPrintable(ini));
        QTest::qWait(800); // the reveal's 333 ms
        QVERIFY(shoot(QStringLiteral("ui-dark.png"), area));
        windowManager.terminate();
        windowManager.waitForFinished();
    }
};

QTEST_MAIN(ClientUiTest)
#include "tst_client_ui.moc"
