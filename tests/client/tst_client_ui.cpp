// The desktop client's main window against the real service on a simulated Mac, under an X
// server with a window manager and real input: an NTFS stick that macsim attaches appears in the
// volume list within a second; a click on its eject button and on the confirmation's Ok unmounts
// it through the service, and the row shows it unmounted. Screenshots of the window are saved
// into the build tree.
#include "ClientProcess.h"
#include "TestSysroot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sample NTFS volume of Debian's forensics samples.
bool unpackNtfsSample(const QString &image)
{
    QProcess xz;
    xz.setStandardOutputFile(image);
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz")});
    return xz.waitForFinished(30000) && xz.exitCode() == 0;
}

bool installClient(const TestSysroot &mac)
{
    const QString to = mac.installedClient();
    QFile::remove(to);
    if (!QFile::copy(QStringLiteral(BM_DESKTOP_CLIENT_BIN), to))
        return false;
    const QByteArray native = QFile::encodeName(to);
    return chown(native.constData(), 0, 0) == 0 && chmod(native.constData(), 0755) == 0;
}

// The catalogues beside the installed executable, as the bundle carries them.
bool installCatalogues(const TestSysroot &mac)
{
    const QString to = QFileInfo(mac.installedClient()).absolutePath() + QStringLiteral("/i18n");
    QDir().mkpath(to);
    const QDir from(QStringLiteral(BM_CLIENT_I18N_DIR));
    for (const QString &name : from.entryList({QStringLiteral("*.qm")})) {
        QFile::remove(to + QLatin1Char('/') + name);
        if (!QFile::copy(from.filePath(name), to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

QString xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class ClientUiTest : public QObject
{
    Q_OBJECT

    QString m_shots = QStringLiteral(BM_SHOT_DIR);

    void shoot(const QString &name, const QRect &area)
    {
        QDir().mkpath(m_shots);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                          area.width(), area.height());
        QVERIFY(shot.save(m_shots + QLatin1Char('/') + name));
    }

    // The window's geometry on the screen, as the X server reports it.
    static QRect windowArea(const QString &window)
    {
        const QStringList lines = xdotool({"getwindowgeometry", "--shell", window}).split('\n');
        QMap<QString, int> values;
        for (const QString &line : lines)
            values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
        return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    }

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
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QVERIFY(installClient(mac));
        QVERIFY(installCatalogues(mac));
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString home = mac.root() + QStringLiteral("/Users/tester");
        ClientProcess client(mac.installedClient(),
                             ClientProcess::environment(home, mac.root(), mac.environment()));
        QVERIFY2(client.waitForOutput(QStringLiteral("trace: bDataLoading = false")), client.failText().constData());

        // The window, mapped and shown by the window manager.
        QString window;
        QVERIFY(QTest::qWaitFor([&] {
            window = xdotool({"search", "--onlyvisible", "--name", "Brindlemoor NTFS"}).section('\n', 0, 0);
            return !window.isEmpty();
        }, 15000));

        // Attached: listed within a second of macsim's return.
        const QString image = mac.root() + QStringLiteral("/stick.img");
        QVERIFY2(unpackNtfsSample(image), "cannot unpack the NTFS sample (forensics-samples-ntfs)");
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
        shoot(QStringLiteral("ui-mounted.png"), area);

        // The eject button: 8 from the pane's right edge (275 wide), in the first NTFS row below
        // the 20-pixel title strip, the 43-high header bar and the 25.5-high "NTFS Disk" header.
        xdotool({"mousemove", "--window", window, "252", QString::number(20 + 43 + 25 + 23)});
        xdotool({"click", "1"});
        QTest::qWait(600); // the dialog fades in over 83 ms
        shoot(QStringLiteral("ui-confirm.png"), area);

        // Ok, the right of the confirmation's two buttons: the dialog is 400 wide and centred.
        const QPoint ok = okButton(area);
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
        shoot(QStringLiteral("ui-unmounted.png"), area);
        windowManager.terminate();
        windowManager.waitForFinished();
    }

private:
    // The centre of the dialog's Ok button: the lowest run of the accent colour in the column of
    // the dialog's right button, found on the screen.
    QPoint okButton(const QRect &area)
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const int dialogLeft = area.x() + (area.width() - 400) / 2;
        const int cell = (400 - 20 - 20) / 4;
        const int x = dialogLeft + 10 + 3 * cell + 20 + cell / 2;
        int runEnd = -1;
        int runLength = 0;
        for (int y = area.bottom(); y > area.top(); --y) {
            const QColor c = screen.pixelColor(x, y);
            // The filled button: a saturated colour, unlike the grey and white around it.
            const bool accent = c.saturation() > 120 && c.value() > 80;
            if (accent) {
                if (runEnd < 0)
                    runEnd = y;
                ++runLength;
            } else if (runLength >= 20) {
                return QPoint(x, runEnd - runLength / 2);
            } else {
                runEnd = -1;
                runLength = 0;
            }
        }
        return QPoint();
    }
};

QTEST_MAIN(ClientUiTest)
#include "tst_client_ui.moc"
