// The installed client started by root and by an unprivileged user on every platform plug-in the
// system has, and on some it has not: where the platform can run here the client runs (without
// its tray icon where the platform has no tray), and where it cannot the client ends with one line
// naming the platform and why, never by a signal; light, dark and in Chinese.
#include "ClientProcess.h"
#include "TestSysroot.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <unistd.h>

namespace {

const char kServed[] = "trace: bDataLoading = false";
const char kCannotStart[] = "The client cannot start on the platform ";

} // namespace

class ClientPlatformsTest : public QObject
{
    Q_OBJECT

    // One simulated Mac with the product installed and its service running, for every start.
    TestSysroot m_mac;

    // The client as `user` ("root" or "nobody") in the look of the current row, with `platform`
    // as QT_QPA_PLATFORM and `display` as DISPLAY (unset when empty).
    std::unique_ptr<ClientProcess> start(const QString &user, const QString &platform, const QString &display)
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const QString home = m_mac.root() + QStringLiteral("/Users/") + user;
        QProcessEnvironment env = ClientProcess::environment(home, m_mac.root(), m_mac.environment());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        if (display.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), display);
        // A fresh home for each start, with the row's settings: no earlier start answers in its
        // place, and none of its files is in the way.
        QDir(home).removeRecursively();
        const QString settings = home + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/BrindlemoorNTFS.ini");
        QDir().mkpath(QFileInfo(settings).absolutePath());
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("[General]\ndarkMode=%1\nlanguage=%2\n").arg(dark ? 2 : 1).arg(language).toUtf8()) < 0)
            return nullptr;
        file.close();
        if (user == QLatin1String("nobody")) {
            if (!chownToNobody(home))
                return nullptr;
            return std::make_unique<ClientProcess>(QStringLiteral("setpriv"), env, nobodyArgs(m_mac.installedClient()));
        }
        return std::make_unique<ClientProcess>(m_mac.installedClient(), env);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        QVERIFY2(m_mac.init() && m_mac.installProduct(), qPrintable(m_mac.error()));
        QVERIFY2(m_mac.startService()->state() == QProcess::Running, qPrintable(m_mac.error()));
    }

    void runsOrSaysWhyNot_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        // Whether the platform can run in this test's machine: without a GPU, a frame buffer or
        // a Wayland compositor, under an X server of its own.
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        struct Platform
        {
            const char *tag;
            const char *name;
            bool withDisplay;
            bool runs;
        };
        const Platform platforms[] = {
            {"minimal", "minimal", true, true},
            {"offscreen", "offscreen", true, true},
            // Any free port, not the fixed 5900 another test's client may hold.
            {"vnc", "vnc:port=0", true, true},
            {"minimalegl", "minimalegl", true, false},
            {"eglfs", "eglfs", true, false},
            {"linuxfb", "linuxfb", true, false},
            {"xcb-without-display", "xcb", false, false},
            {"xcb-display-gone", "xcb", true, false},
            {"wayland-not-installed", "wayland", true, false},
        };
        const struct
        {
            const char *tag;
            bool dark;
            const char *language;
        } looks[] = {{"light", false, "en_US"}, {"dark", true, "en_US"}, {"zh_CN", false, "zh_CN"}};
        const QString display = qEnvironmentVariable("DISPLAY");
        for (const char *user : {"root", "nobody"}) {
            for (const Platform &platform : platforms) {
                for (const auto &look : looks) {
                    const QString shown = QString::fromLatin1(platform.tag) == QLatin1String("xcb-display-gone")
                                              ? QStringLiteral(":7919")
                                              : platform.withDisplay ? display : QString();
                    QTest::addRow("%s-%s-%s", user, platform.tag, look.tag)
                        << QString::fromLatin1(user) << QString::fromLatin1(platform.name) << shown << platform.runs
                        << look.dark << QString::fromLatin1(look.language);
                }
            }
        }
    }

    // Runs until served by the service, or ends at once with exit code 1 and the one line; a
    // platform that may run on another machine (eglfs with a DRM device) may run here too.
    void runsOrSaysWhyNot()
    {
        QFETCH(QString, user);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(bool, runs);
        const auto client = start(user, platform, display);
        QVERIFY(client);
        QVERIFY2(QTest::qWaitFor([&] {
            return client->output().contains(kServed) || client->process().state() == QProcess::NotRunning;
        }, 60000), client->failText().constData());

        if (client->process().state() != QProcess::NotRunning) {
            QVERIFY2(!client->output().contains(kCannotStart), client->failText().constData());
            // Where the platform shows no tray, the client says it runs without its icon.
            const QString platformName = platform.section(QLatin1Char(':'), 0, 0);
            QVERIFY2(platformName == QLatin1String("xcb")
                         || client->output().contains(QStringLiteral("No tray on the platform \"%1\"").arg(platformName)),
                     client->failText().constData());
            return;
        }
        QVERIFY2(!runs, client->failText().constData());
        QVERIFY2(client->process().exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("ended by a signal:\n") + QString::fromUtf8(client->failText())));
        QCOMPARE(client->process().exitCode(), 1);
        const QString output = client->output();
        QCOMPARE(output.count(QLatin1String(kCannotStart)), 1);
        const QString line = output.mid(output.indexOf(QLatin1String(kCannotStart))).section(QLatin1Char('\n'), 0, 0);
        // The platform as it was asked for, and a reason after it.
        QVERIFY2(line.startsWith(QStringLiteral("%1\"%2\": ").arg(QLatin1String(kCannotStart), platform))
                     && line.length() > int(qstrlen(kCannotStart)) + platform.length() + 6,
                 qPrintable(line));
        QVERIFY2(!output.contains(QLatin1String("[Fatal]")), qPrintable(output.right(700)));
        qInfo("%s", qPrintable(line));
    }
};

QTEST_MAIN(ClientPlatformsTest)
#include "tst_client_platforms.moc"
