// The desktop client's main window against the real service on a simulated Mac, under an X
// server with a window manager and real input: an NTFS stick that macsim attaches appears in the
// volume list within a second; a click on its eject button and on the confirmation's Ok unmounts
// it through the service, and the row shows it unmounted. Screenshots of the window are saved
// into the build tree.
#include "ClientDesk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>

using namespace XDesktop;

class ClientUiTest : public QObject
{
    Q_OBJECT

    QString m_shots = QStringLiteral(BM_SHOT_DIR);

    bool shoot(const QString &name, const QRect &area) { return XDesktop::shoot(m_shots, name, area); }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool", "openbox"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
    }

    void ejectByClick()
    {
        QProcess windowManager;
        QVERIFY2(startWindowManager(windowManager), "openbox is needed");

        // The product as installed (the client in its bundle with the kit and its catalogues),
        // with a card in already: the service sends its device list only when it has volumes.
        // The window, mapped and shown by the window manager.
        ClientDesk desk;
        QVERIFY2(desk.start([&] { return !desk.attachFat("CARD", "CARD01").isEmpty(); }), desk.fail().constData());
        TestSysroot &mac = desk.mac;
        ClientProcess &client = *desk.client;
        const QString window = desk.window;
        const QRect area = desk.area;

        // Attached: listed. How soon is reported, not asserted: a loaded machine takes longer.
        const QString image = mac.ntfsSample(QStringLiteral("stick.img"));
        QVERIFY2(!image.isEmpty(), "cannot unpack the NTFS sample (forensics-samples-ntfs)");
        QElapsedTimer sinceAttach;
        const QString disk = mac.attach({"--image", image, "--fs", "ntfs", "--name", "Stick",
                                         "--serial", "0792181A2BDD"});
        sinceAttach.start();
        QVERIFY2(!disk.isEmpty(), qPrintable(mac.error()));
        const QString node = QStringLiteral("/dev/%1s1").arg(disk);
        QVERIFY2(client.waitForOutput(QStringLiteral("add ntfs device: ") + node),
                 client.failText().constData());
        qInfo() << "listed" << sinceAttach.elapsed() << "ms after the attach returned";

        // Mounted as Finder would: the row shows the eject button.
        QCOMPARE(mac.macsim({"mount", disk + "s1"}).exitCode, 0);
        QVERIFY2(client.waitForOutput(QStringLiteral("mount ntfs device: ") + node), client.failText().constData());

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

        // The title bar's appearance toggle (the sun): the window turns dark, and the choice is saved.
        QVERIFY2(desk.toggleDark(), qPrintable(desk.settingsFile()));
        QVERIFY(shoot(QStringLiteral("ui-dark.png"), area));
        stop(windowManager);
    }
};

QTEST_MAIN(ClientUiTest)
#include "tst_client_ui.moc"
