// The desktop client against the real service on a simulated Mac, under a display: it connects,
// receives the device list and follows disks that macsim attaches, mounts and detaches. What the
// client's properties and device records say is read from its trace lines.
#include "TestSysroot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The installed client: the built BrindlemoorNTFS as the bundle's executable, root-owned, so the
// service serves it.
bool installClient(const TestSysroot &mac)
{
    const QString to = mac.installedClient();
    QFile::remove(to);
    if (!QFile::copy(QStringLiteral(BM_DESKTOP_CLIENT_BIN), to))
        return false;
    const QByteArray native = QFile::encodeName(to);
    return chown(native.constData(), 0, 0) == 0 && chmod(native.constData(), 0755) == 0;
}

} // namespace

class ClientServiceTest : public QObject
{
    Q_OBJECT

    QString m_output;
    QProcess m_client;

    QString output()
    {
        m_output += QString::fromUtf8(m_client.readAll());
        return m_output;
    }

    // The last lines of the client's output for a failure message; the whole output is kept in
    // client-output.log in the test's folder.
    QByteArray failText()
    {
        QFile file(QStringLiteral("client-output.log"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(output().toUtf8());
        return output().right(700).toUtf8();
    }

    // Waits until the client's output holds the text `count` times.
    bool waitFor(const QString &text, int count = 1, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return output().count(text) >= count; }, timeoutMs);
    }

    // Waits for a device record holding the key with this text value; the service sends some
    // records indented, some compact.
    bool waitForRecord(const QString &key, const QString &value)
    {
        const QRegularExpression field(QStringLiteral("\"%1\":\\s*\"%2\"")
                                           .arg(key, QRegularExpression::escape(value)));
        return QTest::qWaitFor([&] { return field.match(output()).hasMatch(); }, 20000);
    }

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

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
    }

    void followsDisks()
    {
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QVERIFY(installClient(mac));
        const QString first = attachVolume(mac, QStringLiteral("FIRST"));
        QVERIFY2(!first.isEmpty(), qPrintable(mac.error()));
        QCOMPARE(mac.startService()->state(), QProcess::Running);

        const QString home = mac.root() + QStringLiteral("/Users/tester");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/tmp")));
        QProcessEnvironment env = mac.environment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("BM_CLIENT_TRACE"), QStringLiteral("1"));
        m_client.setProcessEnvironment(env);
        m_client.setProcessChannelMode(QProcess::MergedChannels);
        m_client.start(mac.installedClient(), QStringList());

        // Connected, then the device list: loading starts and ends with the known disk.
        QVERIFY2(waitFor(QStringLiteral("trace: bConnectStatus = true")), failText().constData());
        QVERIFY2(waitFor(QStringLiteral("trace: bDataLoading = false")), failText().constData());
        const int listed = output().indexOf(QStringLiteral("\"name\":\"/dev/%1s1\"").arg(first));
        QVERIFY2(listed > 0, failText().constData());
        QVERIFY(output().lastIndexOf(QStringLiteral("trace: signalUpdateUSBList"), listed) > 0);
        QVERIFY(output().contains(QLatin1String("trace: strVersion = 26.1.7")));

        // A disk attached now arrives as a device record.
        const QString second = attachVolume(mac, QStringLiteral("SECOND"));
        QVERIFY2(!second.isEmpty(), qPrintable(mac.error()));
        QVERIFY2(waitForRecord("name", QStringLiteral("/dev/%1s1").arg(second)), failText().constData());

        // Mounted by macsim: the changed record carries its mount point.
        QCOMPARE(mac.macsim({"mount", second + "s1"}).exitCode, 0);
        QVERIFY2(waitForRecord("mountPath", "/Volumes/SECOND"), failText().constData());

        // Detached: the record says it went away.
        QCOMPARE(mac.macsim({"detach", second}).exitCode, 0);
        QVERIFY2(waitForRecord("action", "remove"), failText().constData());

        m_client.terminate();
        QVERIFY(m_client.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(ClientServiceTest)
#include "tst_client_service.moc"
