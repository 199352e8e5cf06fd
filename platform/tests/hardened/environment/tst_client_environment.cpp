// What the client's main keeps of its environment before the application exists, the platform
// gate's decisions on every source of the platform, its options, theme and plug-ins and on each
// form of Qt's command-line options, and the plug-in and QML import folders the application ends
// with: its own and Qt's.
#include "platform/hardened/ClientEnvironment.h"
#include "platform/hardened/PlatformGate.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QtTest>
#include <vector>

// POSIX leaves it to the program to declare this variable. It is used to walk the complete
// environment, which qgetenv cannot do because it needs a name.
extern char **environ;

namespace {

// The folders a user of this test names; they must not survive the guard.
const char kUserFolder[] = "/tmp/bm-user-folder";

// Why the gate refuses the command line of these words, empty when it allows them.
QByteArray argumentsRefusal(const QStringList &words)
{
    // Owns the bytes that argv points into, so it has to live until the gate has answered.
    std::vector<QByteArray> storage;
    for (const QString &word : words)
        storage.push_back(word.toLocal8Bit());
    // Pointers are taken in a second pass, once storage no longer grows. They are non-const
    // because the gate takes the arguments in the form main() receives them.
    std::vector<char *> argv;
    for (QByteArray &word : storage)
        argv.push_back(word.data());
    // Ends the array with null as main()'s argv does; the count passed to the gate leaves it out.
    argv.push_back(nullptr);
    return Platform::PlatformGate::argumentsRefusal(int(words.size()), argv.data());
}

} // namespace

class ClientEnvironmentTest : public QObject
{
    Q_OBJECT

private slots:
    void gateArguments_data()
    {
        // The refusal starts with the words refused; empty when the gate allows the line.
        QTest::addColumn<QStringList>("arguments");
        // Holds only the beginning of the expected refusal, so the explanation after it can be
        // reworded without touching these rows.
        QTest::addColumn<QString>("refused");
        const QString user = QString::fromLatin1(kUserFolder);
        // Puts a program name in front, because the first word of a command line is not an option.
        const auto allowed = [](const char *tag, const QStringList &arguments) {
            QTest::newRow(tag) << (QStringList{"app"} + arguments) << QString();
        };
        const auto refused = [](const char *tag, const QStringList &arguments, const QString &words) {
            QTest::newRow(tag) << (QStringList{"app"} + arguments) << words;
        };
        allowed("nothing", {});
        allowed("words that are no option", {"volume", "x"});
        allowed("xcb", {"-platform", "xcb"});
        allowed("offscreen, two dashes", {"--platform", "offscreen"});
        // An option and its value may be one word joined by '='; inside the value, colons separate
        // the platform from its own options.
        allowed("minimal with its font options, joined by =", {"-platform=minimal:enable_fonts:freetype:fontconfig"});
        // Semicolons separate platforms, and the line passes only because both entries are
        // allowed.
        allowed("a list of allowed platforms", {"-platform", "wayland;xcb"});
        allowed("upper case, as Qt lowers it", {"-platform", "XCB"});
        allowed("a desktop's theme", {"-platformtheme", "gtk3", "--platformtheme", "xdgdesktopportal"});
        // The values here are ordinary words such as ":0" and "0x21"; options that take no value,
        // like -nograb, stand alone between them.
        allowed("xcb's options", {"-display", ":0", "-name", "drives", "-visual", "0x21", "-nograb", "--dograb"});
        allowed("window options", {"-qwindowgeometry", "640x480+0+0", "-geometry", "640x480", "-qwindowtitle", "Drives",
                                   "-title", "Drives", "-qwindowicon", "drive-harddisk", "--icon", "drive-harddisk"});
        allowed("style by name, with = and apart", {"-style", "fusion", "--style=Windows"});
        allowed("session and flags", {"-session", "1a2b_3c", "-reverse", "-widgetcount", "-qdevel", "--qdebug"});

        // The options after the colon do not matter for these: "vnc" is refused bare, with a port
        // and in upper case. The last two resemble the allowed "wayland", so a comparison by
        // prefix would wrongly let them pass.
        for (const char *platform : {"vnc", "vnc:port=0", "vnc:size=800x600:port=0", "VNC", "eglfs", "linuxfb",
                                     "linuxfb:fb=/dev/fb0", "minimalegl", "wayland-egl", "wayland-xcomposite-glx"}) {
            refused(qPrintable(QStringLiteral("platform %1").arg(platform)), {"-platform", platform},
                    QStringLiteral("-platform %1: the platform").arg(platform));
        }
        // Names the platform in quotes without its options, while the words in front repeat the
        // command line as typed.
        refused("vnc, two dashes and =", {"--platform=vnc:port=0"}, "--platform=vnc:port=0: the platform \"vnc\"");
        // Qt tries the platforms of a list in turn, so the second could be loaded if xcb failed.
        // One bad entry refuses the whole list.
        refused("vnc after an allowed platform", {"-platform", "xcb;vnc"}, "-platform xcb;vnc: the platform \"vnc\"");
        // The trailing semicolon makes a second, empty entry, which is judged like any other.
        refused("an empty platform in a list", {"-platform", "xcb;"}, "-platform xcb;: the platform \"\"");
        refused("an unknown option of xcb", {"-platform", "xcb:port=0"}, "-platform xcb:port=0: the option \"port=0\"");
        // The first option is allowed and the second is not, so the refusal names just "port=0".
        refused("an unknown option of minimal", {"-platform", "minimal:enable_fonts:port=0"},
                "-platform minimal:enable_fonts:port=0: the option \"port=0\"");
        refused("offscreen with an option", {"-platform", "offscreen:x"}, "-platform offscreen:x: the option \"x\"");
        // Unlike platforms, generic plug-ins have no allowed names: the refusal is the same for
        // real ones and for an invented one.
        for (const char *plugin : {"tuiotouch", "tuiotouch:udpport=3333", "evdevtouch", "evdevkeyboard", "evdevmouse",
                                   "evdevtablet", "libinput", "bmplanted"})
            refused(qPrintable(QStringLiteral("plug-in %1").arg(plugin)), {"-plugin", plugin},
                    QStringLiteral("-plugin %1: no generic plug-in").arg(plugin));
        refused("plug-in, two dashes and =", {"--plugin=tuiotouch"}, "--plugin=tuiotouch: no generic plug-in");
        refused("plug-in after an allowed platform", {"-platform", "xcb", "-plugin", "evdevtouch:/dev/input/event0"},
                "-plugin evdevtouch:/dev/input/event0: no generic plug-in");
        // The separator is refused itself, so the words behind it cannot slip through unjudged.
        refused("plug-in after --", {"--", "-plugin", "tuiotouch"}, "--: not an option");
        refused("plug-in folder", {"-platformpluginpath", user}, "-platformpluginpath " + user + ": platform plug-ins");
        refused("plug-in folder, two dashes and =", {"--platformpluginpath=" + user},
                "--platformpluginpath=" + user + ": platform plug-ins");
        refused("a theme of the user's", {"-platformtheme", "bmplanted"}, "-platformtheme bmplanted: the platform theme");
        // An allowed theme does not help once something follows the colon: theme names take no
        // options here.
        refused("a theme with an option", {"-platformtheme", "gtk3:x"}, "-platformtheme gtk3:x: the platform theme");
        refused("QML debugger", {"-qmljsdebugger=port:3768,block"}, "-qmljsdebugger=port:3768,block: not an option");
        // With the value in a word of its own, the refusal names only the option. In the row
        // above, the value is part of the word and is repeated.
        refused("QML debugger, value apart", {"--qmljsdebugger", "port:3768"}, "--qmljsdebugger: not an option");
        refused("testability", {"-testability"}, "-testability: not an option");
        refused("style sheet", {"-stylesheet", "a.qss"}, "-stylesheet: not an option");
        refused("style sheet with =", {"-stylesheet=a.qss"}, "-stylesheet=a.qss: not an option");
        // The same option passes with "fusion": what decides is whether the value is a plain name
        // or a path.
        refused("style folder", {"-style", user}, "-style " + user + ": it names a path");
        refused("style folder with =", {"-style=" + user}, "-style=" + user + ": it names a path");
        refused("window icon file", {"-qwindowicon", user + "/a.png"}, "-qwindowicon " + user + "/a.png: it names a path");
        refused("unknown option", {"-foo"}, "-foo: not an option");
        // One or two dashes are treated alike, but a third is not stripped.
        refused("three dashes", {"---platform", "xcb"}, "---platform: not an option");
        refused("a lone dash", {"-"}, "-: not an option");
        // Values are compared without regard to case, as "XCB" above shows, but option names are
        // not.
        refused("option names are Qt's case", {"-PLATFORM", "vnc"}, "-PLATFORM: not an option");
        refused("no value at the end", {"-platform"}, "-platform: the option needs a value");
        // One reader takes "-platform" as the session's value, while another sees an option with
        // the value "vnc". Refusing a value that starts with '-' leaves no room for the two
        // readings.
        refused("a value that is an option to another stage of Qt", {"-session", "-platform", "vnc"},
                "-session -platform: the value starts with '-'");
        refused("a title that is an option", {"-qwindowtitle", "-plugin", "tuiotouch"},
                "-qwindowtitle -plugin: the value starts with '-'");
        // The mirror image of the missing value: -reverse is allowed above, but only alone.
        refused("a flag with a value", {"-reverse=1"}, "-reverse=1: the option takes no value");
    }

    void gateArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        const QString refusal = QString::fromLocal8Bit(argumentsRefusal(arguments));
        // An allowed line must give an empty refusal. A refused one must begin as the row says and
        // stay on a single line, since it is shown as one message.
        if (refused.isEmpty())
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        else
            QVERIFY2(refusal.startsWith(refused) && !refusal.contains(QLatin1Char('\n')), qPrintable(refusal));
    }

    void gateVariables_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("refused");
        const QByteArray user(kUserFolder);
        // The tag is built from name and value, so a failure shows the complete setting, for
        // instance "QT_QPA_PLATFORM=eglfs".
        const auto row = [](const QByteArray &name, const QByteArray &value, const QString &refused) {
            QTest::addRow("%s=%s", name.constData(), value.constData()) << name << value << refused;
        };
        for (const char *platform : {"", "xcb", "wayland", "offscreen", "minimal", "minimal:fontconfig", "Wayland;xcb"})
            row("QT_QPA_PLATFORM", platform, QString());
        // The expected text stops after "the " because two kinds of refusal share this loop: the
        // platform for "vnc" and the option for "xcb:x".
        for (const char *platform : {"vnc", "vnc:port=0", "xcb;vnc:port=0", "eglfs", "linuxfb", "minimalegl", "xcb:x"})
            row("QT_QPA_PLATFORM", platform, QStringLiteral("QT_QPA_PLATFORM=%1: the ").arg(platform));
        // A folder in place of a name is treated as one more platform that is not allowed.
        row("QT_QPA_PLATFORM", user, QString::fromLatin1("QT_QPA_PLATFORM=" + user + ": the platform"));
        for (const char *theme : {"", "gtk3", "gnome", "kde", "generic", "xdgdesktopportal"})
            row("QT_QPA_PLATFORMTHEME", theme, QString());
        // The invented name, the allowed theme with an option and the folder fail for the same
        // reason, so one expected text serves the three.
        for (const QByteArray &theme : {QByteArray("bmplanted"), QByteArray("gtk3:x"), user})
            row("QT_QPA_PLATFORMTHEME", theme, QString::fromLatin1("QT_QPA_PLATFORMTHEME=" + theme + ": the platform theme"));
        row("QT_QPA_GENERIC_PLUGINS", "", QString());
        // The list form with a comma and the form with an argument are refused as a whole, and the
        // value is repeated unchanged.
        for (const char *plugins : {"tuiotouch", "evdevtouch:/dev/input/event0", "evdevkeyboard,evdevmouse", "libinput"})
            row("QT_QPA_GENERIC_PLUGINS", plugins, QStringLiteral("QT_QPA_GENERIC_PLUGINS=%1: no generic plug-in").arg(plugins));
        row("QT_QPA_PLATFORM_PLUGIN_PATH", "", QString());
        row("QT_QPA_PLATFORM_PLUGIN_PATH", user, QString::fromLatin1("QT_QPA_PLATFORM_PLUGIN_PATH=" + user + ": platform plug-ins"));
    }

    // The gate judges each variable, and the variable allow-list keeps just what it allows.
    void gateVariables()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(QString, refused);
        // The name must be one the gate knows; otherwise an empty refusal below could just mean
        // that it did not look.
        QVERIFY(Platform::PlatformGate::judges(name));
        const QString refusal = QString::fromLocal8Bit(Platform::PlatformGate::variableRefusal(name, value));
        if (refused.isEmpty())
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        else
            QVERIFY2(refusal.startsWith(refused) && !refusal.contains(QLatin1Char('\n')), qPrintable(refusal));
        // Ties two classes together: what the gate refuses, the allow-list drops, and what it
        // accepts is kept. A change to the allowed names has to hold in both.
        QCOMPARE(Platform::ClientEnvironment::keeps(name, value), refused.isEmpty());
    }

    // The one line names the variable before the command line, and says why.
    void gateLine()
    {
        // Writable arrays, because argv is an array of char pointers and string literals are
        // const.
        char app[] = "app", plugin[] = "-plugin", evdev[] = "evdevtouch";
        char *argv[] = {app, plugin, evdev, nullptr};
        // Checked in full here, while the table rows only look at the beginning of the reason.
        QCOMPARE(Platform::PlatformGate::refusal(3, argv),
                 QByteArray("The client cannot start with -plugin evdevtouch: no generic plug-in is loaded (they read "
                            "input from the network or from input devices), while it holds the product group"));
        // Both sources are now bad, and the variable has to be the one reported.
        qputenv("QT_QPA_GENERIC_PLUGINS", "tuiotouch");
        const QByteArray line = Platform::PlatformGate::refusal(3, argv);
        // Removed before the check: a failing QVERIFY2 leaves the function at once, and the
        // variable would stay set for the later tests.
        qunsetenv("QT_QPA_GENERIC_PLUGINS");
        QVERIFY2(line.startsWith("The client cannot start with QT_QPA_GENERIC_PLUGINS=tuiotouch: no generic plug-in"),
                 line.constData());
        // With a count of 1 the gate sees only the program name, although the array still holds
        // the plug-in words.
        QCOMPARE(Platform::PlatformGate::refusal(1, argv), QByteArray());
    }

    // A theme the desktop names for every program, and the gate does not take, is left out with a
    // line; the client still starts. Asked for on the command line, it ends the client.
    void gateIgnoresTheDesktopsTheme()
    {
        char app[] = "app", option[] = "-platformtheme", theme[] = "qt5ct";
        char *argv[] = {app, option, theme, nullptr};
        // With no theme set there is nothing to ignore, and this also shows that the test starts
        // from a clear variable.
        QCOMPARE(Platform::PlatformGate::ignoredTheme(), QByteArray());
        qputenv("QT_QPA_PLATFORMTHEME", "qt5ct");
        // The same value of the variable is put to the gate in two ways. The three results are
        // collected first and checked later, so the variable is gone again before a check can end
        // the test.
        const QByteArray ignored = Platform::PlatformGate::ignoredTheme();
        // A count of 1 leaves the option out, so only the variable is in play, and it must not
        // stop the client.
        const QByteArray started = Platform::PlatformGate::refusal(1, argv);
        const QByteArray asked = Platform::PlatformGate::refusal(3, argv);
        // An allowed theme must not be reported as ignored.
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
        const QByteArray allowed = Platform::PlatformGate::ignoredTheme();
        qunsetenv("QT_QPA_PLATFORMTHEME");
        QVERIFY2(ignored.startsWith("Ignoring QT_QPA_PLATFORMTHEME=qt5ct: the platform theme \"qt5ct\" is not one")
                     && ignored.endsWith("the client uses Qt's own theme"),
                 ignored.constData());
        QCOMPARE(started, QByteArray());
        // The reason names the option and not the variable, although both ask for qt5ct at this
        // point.
        QVERIFY2(asked.startsWith("The client cannot start with -platformtheme qt5ct: the platform theme"), asked.constData());
        QCOMPARE(allowed, QByteArray());
    }

    // Rows with the same name and different results show that the value is judged too, not the
    // name alone.
    void variables_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("kept");
        const QByteArray user(kUserFolder);
        QTest::newRow("display") << QByteArray("DISPLAY") << QByteArray(":0") << true;
        // A path is acceptable where the variable is meant to hold one, as in this row and the
        // next two.
        QTest::newRow("X authority file") << QByteArray("XAUTHORITY") << user + "/.Xauthority" << true;
        QTest::newRow("Wayland socket path") << QByteArray("WAYLAND_DISPLAY") << user + "/wayland-0" << true;
        QTest::newRow("home") << QByteArray("HOME") << user << true;
        QTest::newRow("language") << QByteArray("LANG") << QByteArray("zh_CN.UTF-8") << true;
        QTest::newRow("locale category") << QByteArray("LC_MESSAGES") << QByteArray("de_DE.UTF-8") << true;
        // For a locale, a name passes and a path does not; the input method rows below follow the
        // same pattern.
        QTest::newRow("locale as a path") << QByteArray("LC_ALL") << user + "/locale" << false;
        QTest::newRow("input method") << QByteArray("QT_IM_MODULE") << QByteArray("fcitx") << true;
        QTest::newRow("input method as a path") << QByteArray("QT_IM_MODULE") << user + "/im.so" << false;
        QTest::newRow("scaling") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << true;
        // The scene graph is the software one while the group is held; GL variables only reach drivers.
        QTest::newRow("OpenGL scene graph") << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << false;
        // Dropped even for the value "software", so this variable goes by its name and not by what
        // it asks for.
        QTest::newRow("scene graph backend") << QByteArray("QT_QUICK_BACKEND") << QByteArray("software") << false;
        QTest::newRow("GL integration") << QByteArray("QT_XCB_GL_INTEGRATION") << QByteArray("xcb_egl") << false;
        // Kept as a style name, but dropped in the next row, where the same variable holds a
        // folder.
        QTest::newRow("style by name") << QByteArray("QT_QUICK_CONTROLS_STYLE") << QByteArray("Material") << true;
        QTest::newRow("style folder") << QByteArray("QT_QUICK_CONTROLS_STYLE") << user << false;
        QTest::newRow("widget style folder") << QByteArray("QT_STYLE_OVERRIDE") << user + "/Default" << false;
        QTest::newRow("trace") << QByteArray("BM_CLIENT_TRACE") << QByteArray("1") << true;
        // Named by no list: dropped whatever they hold.
        for (const char *name : {"QT_PLUGIN_PATH", "QML2_IMPORT_PATH", "LIBGL_DRIVERS_PATH", "LD_LIBRARY_PATH",
                                 "GTK_MODULES", "GIO_MODULE_DIR", "FONTCONFIG_FILE", "XDG_CONFIG_HOME",
                                 "IBUS_ADDRESS", "PATH", "QML_XHR_ALLOW_FILE_WRITE"})
            QTest::newRow(name) << QByteArray(name) << user << false;
        // An address list is split at semicolons, and each of these three entries uses an accepted
        // transport. The guid after the comma is a parameter of its entry and does not disturb the
        // check.
        QTest::newRow("bus: unix path, abstract and tcp")
            << QByteArray("DBUS_SESSION_BUS_ADDRESS")
            << QByteArray("unix:path=/run/user/0/bus;unix:abstract=/tmp/dbus-1,guid=ab;tcp:host=localhost,port=4") << true;
        // This D-Bus transport starts a program and talks to it through a socket, so the address
        // would decide what gets executed.
        QTest::newRow("bus: unixexec") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << "unixexec:path=" + user + "/sh" << false;
        // A good first entry does not save the list, because a client may go on to the next
        // address when one fails.
        QTest::newRow("bus: unixexec after a socket")
            << QByteArray("DBUS_SESSION_BUS_ADDRESS") << "unix:path=/run/bus;unixexec:path=" + user + "/sh" << false;
        // Autolaunch finds or starts a bus by other means and names no socket, so it is not
        // accepted.
        QTest::newRow("bus: autolaunch") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << QByteArray("autolaunch:") << false;
        QTest::newRow("bus: launchd") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << QByteArray("launchd:env=X") << false;
        // Without a colon there is no transport to judge, and the value is dropped.
        QTest::newRow("bus: no transport") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << user << false;
    }

    void variables()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, kept);
        QCOMPARE(Platform::ClientEnvironment::keeps(name, value), kept);
    }

    // main() named the user's folders in variables before keeping only the needed ones.
    void onlyNeededVariablesAreLeft()
    {
        // Goes through the real environment and not a list of known names, so an unexpected
        // variable cannot go unnoticed.
        for (char **entry = environ; *entry; ++entry) {
            const QByteArray variable(*entry);
            // Cut at the first '=', since a value may contain more of them, as bus addresses do.
            const QByteArray name = variable.left(variable.indexOf('='));
            // PATH and QML_DISABLE_DISK_CACHE are exceptions because the allow-list does not cover
            // them; their exact values are checked after the loop instead.
            QVERIFY2(Platform::ClientEnvironment::keeps(name, variable.mid(variable.indexOf('=') + 1))
                         || name == "PATH" || name == "QML_DISABLE_DISK_CACHE"
                         // The test library's own, set after main.
                         || name == "QT_QTESTLIB_RUNNING",
                     variable.constData());
        }
        // The variables test shows that a PATH from outside is dropped, so the one present now
        // must be the client's fixed search path.
        QCOMPARE(qgetenv("PATH"), QByteArray(Platform::ClientEnvironment::searchPath()));
        QCOMPARE(qgetenv("QML_DISABLE_DISK_CACHE"), QByteArray("1"));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    }

    // main() named the user's folders in every variable before the guard ran.
    void foldersAreTheApplicationsAndQts()
    {
        const QString application = QCoreApplication::applicationDirPath();
        // Compares the exact list including its order: Qt's plug-in folder is searched before the
        // application's. An extra entry from QT_PLUGIN_PATH would fail here.
        QCOMPARE(QCoreApplication::libraryPaths(),
                 (QStringList{QLibraryInfo::location(QLibraryInfo::PluginsPath), application}));
        // A new engine collects its import folders from the environment, so a QML2_IMPORT_PATH
        // that survived would show up in its list.
        QQmlEngine engine;
        const QStringList allowed{application, QStringLiteral("qrc:/qt-project.org/imports"),
                                  QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)};
        // Only membership is checked, not order: a path outside the three allowed ones fails, and
        // its name is printed.
        for (const QString &path : engine.importPathList())
            QVERIFY2(allowed.contains(path), qPrintable(path));
    }
};

// Written out in place of a QTest main macro, because the environment has to be prepared before
// the application object exists; Qt reads several of these variables while constructing it.
int main(int argc, char *argv[])
{
    // Most of these are dropped by name. The last two may be kept when they hold a style name, so
    // it is the folder as their value that must get them removed.
    for (const char *name : {"QML2_IMPORT_PATH", "QML_IMPORT_PATH", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                             "QT_QUICK_CONTROLS_STYLE_PATH", "QT_QUICK_CONTROLS_CONF", "QML_FORCE_DISK_CACHE",
                             "QT_QUICK_CONTROLS_STYLE", "QT_STYLE_OVERRIDE"})
        qputenv(name, kUserFolder);
    // As the client does while it holds the product group, which this test does not.
    Platform::ClientEnvironment::keepOnlyNeeded();
    // Runs after the filtering and before QGuiApplication, since it settles the folders the
    // application starts with. On failure the program ends with 1 and no test runs.
    if (!Platform::ClientEnvironment::apply(argc, argv))
        return 1;
    QGuiApplication app(argc, argv);
    ClientEnvironmentTest test;
    // The test object is made only after the application, so its checks see the environment and
    // folders the application really ended up with.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_client_environment.moc"
