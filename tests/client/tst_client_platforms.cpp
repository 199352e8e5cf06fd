// The installed client started by root and by an unprivileged user on every platform plug-in the
// system has, and on some it has not: where the platform can run here and the platform gate allows
// it the client runs (without its tray icon where the platform has no tray); where it cannot, the
// client ends with one line naming the platform and why, and where the gate refuses the platform,
// its options, a plug-in or an option, with one line naming that; never by a signal; light, dark
// and in Chinese. Asked to listen on the network or read input devices, the client started by the
// unprivileged user holds no socket or device another user could reach, and is not served.
#include "ClientProcess.h"
#include "ProcessSockets.h"
#include "TestSysroot.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <unistd.h>

namespace {

const char kServed[] = "trace: bDataLoading = false";
// The start of the client's one line when it does not start, and its two kinds.
const char kNoStart[] = "The client cannot start ";
const char kCannotStart[] = "The client cannot start on the platform ";
const char kRefused[] = "The client cannot start with ";

// How a start ends here.
enum class Outcome { Runs, CannotStart, Refused };

// What another user reads from each TCP port on 127.0.0.1 and ::1 ("tcp/host/port: connected"
// and the first bytes the port sends, one a line, for each that took the connection), and the
// datagrams it sends to each UDP port there.
QString otherUserReaches(const QList<int> &tcpPorts, const QList<int> &udpPorts)
{
    QStringList targets;
    for (const char *host : {"127.0.0.1", "::1"}) {
        for (int port : tcpPorts)
            targets << QStringLiteral("tcp/%1/%2").arg(QLatin1String(host)).arg(port);
        for (int port : udpPorts)
            targets << QStringLiteral("udp/%1/%2").arg(QLatin1String(host)).arg(port);
    }
    const QString script = QStringLiteral(
        "for t in \"$@\"; do\n"
        "  case $t in\n"
        "  tcp/*) r=$(timeout 3 bash -c 'exec 3<>/dev/$1 && echo connected && head -c 12 <&3' sh \"$t\" 2>/dev/null)\n"
        "         [ -n \"$r\" ] && echo \"$t: $r\" ;;\n"
        "  udp/*) timeout 3 bash -c 'printf \"/tuio/2Dcur\\0\" > /dev/$1' sh \"$t\" 2>/dev/null ;;\n"
        "  esac\n"
        "done\n");
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // Another unprivileged user than the client's ("daemon").
    probe.start(QStringLiteral("setpriv"), QStringList{"--reuid=1", "--regid=1", "--clear-groups", "bash", "-c", script, "probe"}
                                               + targets);
    if (!probe.waitForFinished(120000))
        return QStringLiteral("the other user's probe did not end");
    return QString::fromUtf8(probe.readAll());
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class ClientPlatformsTest : public QObject
{
    Q_OBJECT

    // One simulated Mac with the product installed and its service running, for every start.
    TestSysroot m_mac;

    // The client as `user` ("root" or "nobody") in the given look, with the variables changed
    // (an empty value unsets one) and the arguments given.
    std::unique_ptr<ClientProcess> start(const QString &user, const QMap<QString, QString> &variables,
                                         const QStringList &arguments, bool dark, const QString &language)
    {
        const QString home = m_mac.root() + QStringLiteral("/Users/") + user;
        QProcessEnvironment env = ClientProcess::environment(home, m_mac.root(), m_mac.environment());
        env.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
            if (variable.value().isEmpty())
                env.remove(variable.key());
            else
                env.insert(variable.key(), variable.value());
        }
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
            return std::make_unique<ClientProcess>(QStringLiteral("setpriv"), env, nobodyArgs(m_mac.installedClient(), arguments));
        }
        return std::make_unique<ClientProcess>(m_mac.installedClient(), env, arguments);
    }

    // Waits for the client to be served or to end.
    static bool servedOrEnded(ClientProcess &client)
    {
        return QTest::qWaitFor([&] {
            return client.output().contains(kServed) || client.process().state() == QProcess::NotRunning;
        }, 60000);
    }

    // The client ended by itself with code 1 and exactly one line saying it cannot start, which
    // starts with `line`; false with the reason in `why`.
    static bool endedWithOneLine(ClientProcess &client, const QString &line, QString *why)
    {
        if (client.process().state() != QProcess::NotRunning)
            *why = QStringLiteral("still runs");
        else if (client.process().exitStatus() != QProcess::NormalExit)
            *why = QStringLiteral("ended by a signal");
        else if (client.process().exitCode() != 1)
            *why = QStringLiteral("exit code %1").arg(client.process().exitCode());
        const QString output = client.output();
        const int start = output.indexOf(QLatin1String(kNoStart));
        const QString said = output.mid(start).section(QLatin1Char('\n'), 0, 0);
        if (why->isEmpty() && (output.count(QLatin1String(kNoStart)) != 1 || !said.startsWith(line)))
            *why = QStringLiteral("not one line starting with: ") + line;
        else if (why->isEmpty() && output.contains(QLatin1String("[Fatal]")))
            *why = QStringLiteral("a fatal message");
        if (!why->isEmpty())
            *why += QStringLiteral("\n") + QString::fromUtf8(client.failText());
        else
            qInfo("%s", qPrintable(said));
        return why->isEmpty();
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
        // Whether the platform can run in this test's machine (without a GPU, a frame buffer or
        // a Wayland compositor, under an X server of its own) and the gate allows it.
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        struct Platform
        {
            const char *tag;
            const char *name;
            bool withDisplay;
            Outcome outcome;
        };
        // The gate refuses vnc (it listens on the network), eglfs and linuxfb (they read input
        // devices) and minimalegl (EGL), whoever starts the installed client.
        const Platform platforms[] = {
            {"minimal", "minimal", true, Outcome::Runs},
            {"offscreen", "offscreen", true, Outcome::Runs},
            {"vnc", "vnc:port=0", true, Outcome::Refused},
            {"minimalegl", "minimalegl", true, Outcome::Refused},
            {"eglfs", "eglfs", true, Outcome::Refused},
            {"linuxfb", "linuxfb", true, Outcome::Refused},
            {"xcb-without-display", "xcb", false, Outcome::CannotStart},
            {"xcb-display-gone", "xcb", true, Outcome::CannotStart},
            {"wayland-not-installed", "wayland", true, Outcome::CannotStart},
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
                        << QString::fromLatin1(user) << QString::fromLatin1(platform.name) << shown << platform.outcome
                        << look.dark << QString::fromLatin1(look.language);
                }
            }
        }
    }

    // Runs until served by the service, or ends at once with exit code 1 and the one line; a
    // platform that may run on another machine (wayland with a compositor) may run here too.
    void runsOrSaysWhyNot()
    {
        QFETCH(QString, user);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(Outcome, outcome);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const auto client = start(user, {{"QT_QPA_PLATFORM", platform}, {"DISPLAY", display}}, {}, dark, language);
        QVERIFY(client);
        QVERIFY2(servedOrEnded(*client), client->failText().constData());

        if (client->process().state() != QProcess::NotRunning) {
            QVERIFY2(outcome != Outcome::Refused && !client->output().contains(kNoStart), client->failText().constData());
            // Where the platform shows no tray, the client says it runs without its icon.
            const QString platformName = platform.section(QLatin1Char(':'), 0, 0);
            QVERIFY2(platformName == QLatin1String("xcb")
                         || client->output().contains(QStringLiteral("No tray on the platform \"%1\"").arg(platformName)),
                     client->failText().constData());
            return;
        }
        QVERIFY2(outcome != Outcome::Runs, client->failText().constData());
        // The platform as it was asked for, and a reason after it.
        const QString line = outcome == Outcome::Refused
                                 ? QStringLiteral("%1QT_QPA_PLATFORM=%2: the platform \"").arg(QLatin1String(kRefused), platform)
                                 : QStringLiteral("%1\"%2\": ").arg(QLatin1String(kCannotStart), platform);
        QString why;
        QVERIFY2(endedWithOneLine(*client, line, &why), qPrintable(why));
    }

    void reachesNoOne_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        // What the one line names, after kRefused.
        QTest::addColumn<QString>("refused");
        const QString qtPlatforms = QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
        const auto row = [](const char *tag, const QStringList &variables, const QStringList &arguments,
                            const QString &refused) { QTest::newRow(tag) << variables << arguments << refused; };
        row("vnc by variable", {"QT_QPA_PLATFORM=vnc:port=0"}, {}, "QT_QPA_PLATFORM=vnc:port=0: ");
        row("vnc by variable on its own port", {"QT_QPA_PLATFORM=vnc"}, {}, "QT_QPA_PLATFORM=vnc: ");
        row("vnc after a platform that cannot start", {"QT_QPA_PLATFORM=wayland;vnc:port=0"}, {},
            "QT_QPA_PLATFORM=wayland;vnc:port=0: ");
        row("-platform vnc with options", {}, {"-platform", "vnc:port=0:size=800x600"}, "-platform vnc:port=0:size=800x600: ");
        row("--platform vnc in upper case", {}, {"--platform", "VNC:port=0"}, "--platform VNC:port=0: ");
        row("-platform=vnc", {}, {"-platform=vnc:port=0"}, "-platform=vnc:port=0: ");
        row("vnc beside an allowed theme", {}, {"-platformtheme", "gtk3", "-platform", "vnc:port=0"}, "-platform vnc:port=0: ");
        row("linuxfb with its input", {}, {"-platform", "linuxfb:fb=/dev/fb0"}, "-platform linuxfb:fb=/dev/fb0: ");
        row("-plugin tuiotouch", {}, {"-plugin", "tuiotouch"}, "-plugin tuiotouch: ");
        row("--plugin tuiotouch on another port", {}, {"--plugin", "tuiotouch:udpport=40333"},
            "--plugin tuiotouch:udpport=40333: ");
        row("tuiotouch by variable", {"QT_QPA_GENERIC_PLUGINS=tuiotouch"}, {}, "QT_QPA_GENERIC_PLUGINS=tuiotouch: ");
        for (const char *plugin : {"evdevtouch", "evdevkeyboard", "evdevmouse", "evdevtablet", "libinput"})
            row(qPrintable(QStringLiteral("-plugin %1").arg(plugin)), {}, {"-plugin", plugin},
                QStringLiteral("-plugin %1: ").arg(plugin));
        row("device plug-ins by variable", {"QT_QPA_GENERIC_PLUGINS=evdevkeyboard,libinput"}, {},
            "QT_QPA_GENERIC_PLUGINS=evdevkeyboard,libinput: ");
        row("-plugin hidden behind -session", {}, {"-session", "-plugin", "tuiotouch"}, "-session -plugin: ");
        row("-platformpluginpath with vnc", {}, {"-platformpluginpath", qtPlatforms, "-platform", "vnc"},
            "-platformpluginpath " + qtPlatforms + ": ");
        row("platform plug-in folder by variable", {"QT_QPA_PLATFORM_PLUGIN_PATH=" + qtPlatforms}, {},
            "QT_QPA_PLATFORM_PLUGIN_PATH=" + qtPlatforms + ": ");
        row("QML debugger", {}, {"-qmljsdebugger=port:3768"}, "-qmljsdebugger=port:3768: ");
    }

    // Started by the unprivileged user with a platform, plug-in or option that listens on the
    // network or reads input devices, the client holds no TCP or UDP socket and no input device,
    // another user reaches nothing of it over 127.0.0.1 or ::1 (the VNC port, any port the client
    // holds, the TUIO port), the service serves it nothing and formats nothing, and it ends with
    // the one line naming what was refused.
    void reachesNoOne()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        QMap<QString, QString> changes;
        for (const QString &variable : variables)
            changes.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        const auto client = start(QStringLiteral("nobody"), changes, arguments, false, QStringLiteral("en_US"));
        QVERIFY(client);
        QVERIFY(client->process().waitForStarted());
        const qint64 pid = client->process().processId();
        QVERIFY2(servedOrEnded(*client), client->failText().constData());

        const QStringList sockets = ProcessSockets::inetSockets(pid);
        const QStringList devices = ProcessSockets::openFiles(pid).filter(QRegularExpression(QStringLiteral("^/dev/(input|fb|dri)")));
        QList<int> tcpPorts{5900};
        QList<int> udpPorts{3333};
        for (const QString &socket : sockets) {
            QList<int> &ports = socket.startsWith(QLatin1String("tcp")) ? tcpPorts : udpPorts;
            if (!ports.contains(ProcessSockets::port(socket)))
                ports << ProcessSockets::port(socket);
        }
        const QString reached = otherUserReaches(tcpPorts, udpPorts);
        QVERIFY2(sockets.isEmpty(), qPrintable(QStringLiteral("the client's sockets:\n") + sockets.join(QLatin1Char('\n'))
                                               + QStringLiteral("\nanother user read:\n") + reached));
        QVERIFY2(devices.isEmpty(), qPrintable(devices.join(QLatin1Char('\n'))));
        QVERIFY2(!reached.contains(QLatin1String("RFB")), qPrintable(reached));
        QVERIFY2(!client->output().contains(kServed), client->failText().constData());
        QFile log(m_mac.logFile());
        QVERIFY2(!log.open(QIODevice::ReadOnly) || !log.readAll().contains("Format successful"), "the service formatted");
        QString why;
        QVERIFY2(endedWithOneLine(*client, QLatin1String(kRefused) + refused, &why), qPrintable(why));
    }
};

QTEST_MAIN(ClientPlatformsTest)
#include "tst_client_platforms.moc"
