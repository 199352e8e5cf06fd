// The desktop client against the real service on a simulated Mac, under a display: it connects,
// receives the device list and follows disks that macsim attaches, mounts and detaches. What the
// client's properties and device records say is read from its trace lines.
#include "ClientProcess.h"
#include "TestSysroot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

class ClientServiceTest : public QObject
{
    Q_OBJECT

    // An empty FAT volume on a disk of its own.
    static QString attachVolume(TestSysroot &mac, const QString &name)
    {
        const QString image = mac.root() + QStringLiteral("/%1.img").arg(name);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024))
            return QString();
        file.close();
        return mac.attach({"--image", image, "--fs", "msdos", "--name", name, "--serial", name + "SN"});
    }

    // A device record holding the key with this text value; the service sends some records
    // indented, some compact.
    static QRegularExpression recordWith(const QString &key, const QString &value)
    {
        return QRegularExpression(
            QStringLiteral("\"%1\":\\s*\"%2\"").arg(key, QRegularExpression::escape(value)));
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
    }

    void followsDisks()
    {
        TestSysroot mac;
        // The product as installed, the built BrindlemoorNTFS as the bundle's executable.
        QVERIFY2(mac.init() && mac.installProduct() && mac.setInstalledVersion("26.1.7"), qPrintable(mac.error()));
        const QString first = attachVolume(mac, QStringLiteral("FIRST"));
        QVERIFY2(!first.isEmpty(), qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString home = mac.root() + QStringLiteral("/Users/tester");
        ClientProcess client(mac.installedClient(),
                             ClientProcess::environment(home, mac.root(), mac.environment()));

        // Connected, then the device list: loading starts and ends with the known disk.
        QVERIFY2(client.waitForOutput(QStringLiteral("trace: bConnectStatus = true")), client.failText().constData());
        QVERIFY2(client.waitForOutput(QStringLiteral("trace: bDataLoading = false")), client.failText().constData());
        const int listed = client.output().indexOf(QStringLiteral("\"name\":\"/dev/%1s1\"").arg(first));
        QVERIFY2(listed > 0, client.failText().constData());
        QVERIFY(client.output().lastIndexOf(QStringLiteral("trace: signalUpdateUSBList"), listed) > 0);
        QVERIFY(QRegularExpression(QStringLiteral("trace: strVersion = \\d")).match(client.output()).hasMatch());

        // A disk attached now arrives as a device record.
        const QString second = attachVolume(mac, QStringLiteral("SECOND"));
        QVERIFY2(!second.isEmpty(), qPrintable(mac.error()));
        QVERIFY2(client.waitForOutput(recordWith("name", QStringLiteral("/dev/%1s1").arg(second))),
                 client.failText().constData());

        // Mounted by macsim: the changed record carries its mount point.
        QCOMPARE(mac.macsim({"mount", second + "s1"}).exitCode, 0);
        QVERIFY2(client.waitForOutput(recordWith("mountPath", "/Volumes/SECOND")), client.failText().constData());

        // Detached: the record says it went away.
        QCOMPARE(mac.macsim({"detach", second}).exitCode, 0);
        QVERIFY2(client.waitForOutput(recordWith("action", "remove")), client.failText().constData());
    }
};

QTEST_GUILESS_MAIN(ClientServiceTest)
#include "tst_client_service.moc"
