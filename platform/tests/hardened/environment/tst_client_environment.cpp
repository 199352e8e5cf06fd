// What the client's main keeps of its environment and command line before the application exists,
// and the plug-in and QML import folders the application ends with: its own and Qt's.
#include "platform/hardened/ClientEnvironment.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QtTest>
#include <vector>

extern char **environ;

namespace {

// The folders a user of this test names; they must not survive the guard.
const char kUserFolder[] = "/tmp/bm-user-folder";

// argv after the guard, from the words given.
QStringList guarded(const QStringList &words)
{
    std::vector<QByteArray> storage;
    for (const QString &word : words)
        storage.push_back(word.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : storage)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = int(words.size());
    Platform::ClientEnvironment::apply(argc, argv.data());
    QStringList left;
    for (int i = 0; i < argc; ++i)
        left << QString::fromLocal8Bit(argv[size_t(i)]);
    return argv[size_t(argc)] == nullptr ? left : QStringList{QStringLiteral("argv not terminated")};
}

} // namespace

class ClientEnvironmentTest : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        const QString user = QString::fromLatin1(kUserFolder);
        QTest::newRow("plug-in folder") << QStringList{"app", "-platformpluginpath", user, "-x"}
                                        << QStringList{"app", "-x"};
        QTest::newRow("plug-in folder, two dashes and =")
            << QStringList{"app", "--platformpluginpath=" + user} << QStringList{"app"};
        QTest::newRow("QML debugger") << QStringList{"app", "-qmljsdebugger=port:3768,block"}
                                      << QStringList{"app"};
        QTest::newRow("QML debugger, separate value")
            << QStringList{"app", "-qmljsdebugger", "port:3768"} << QStringList{"app"};
        QTest::newRow("style folder") << QStringList{"app", "-style", user} << QStringList{"app"};
        QTest::newRow("style folder with =") << QStringList{"app", "-style=" + user} << QStringList{"app"};
        QTest::newRow("style by name") << QStringList{"app", "-style", "fusion"}
                                       << QStringList{"app", "-style", "fusion"};
        QTest::newRow("style sheet, platform, theme")
            << QStringList{"app", "-stylesheet", "a.qss", "-platform", "xcb", "-platformtheme", "gtk3"}
            << QStringList{"app", "-stylesheet", "a.qss", "-platform", "xcb", "-platformtheme", "gtk3"};
        QTest::newRow("option without its value at the end")
            << QStringList{"app", "-platformpluginpath"} << QStringList{"app"};
    }

    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        QCOMPARE(guarded(arguments), left);
    }

    void variables_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("kept");
        const QByteArray user(kUserFolder);
        QTest::newRow("display") << QByteArray("DISPLAY") << QByteArray(":0") << true;
        QTest::newRow("X authority file") << QByteArray("XAUTHORITY") << user + "/.Xauthority" << true;
        QTest::newRow("Wayland socket path") << QByteArray("WAYLAND_DISPLAY") << user + "/wayland-0" << true;
        QTest::newRow("home") << QByteArray("HOME") << user << true;
        QTest::newRow("language") << QByteArray("LANG") << QByteArray("zh_CN.UTF-8") << true;
        QTest::newRow("locale category") << QByteArray("LC_MESSAGES") << QByteArray("de_DE.UTF-8") << true;
        QTest::newRow("locale as a path") << QByteArray("LC_ALL") << user + "/locale" << false;
        QTest::newRow("input method") << QByteArray("QT_IM_MODULE") << QByteArray("fcitx") << true;
        QTest::newRow("input method as a path") << QByteArray("QT_IM_MODULE") << user + "/im.so" << false;
        QTest::newRow("platform theme") << QByteArray("QT_QPA_PLATFORMTHEME") << QByteArray("gtk3") << true;
        QTest::newRow("platform theme as a path") << QByteArray("QT_QPA_PLATFORMTHEME") << user << false;
        QTest::newRow("platform") << QByteArray("QT_QPA_PLATFORM") << QByteArray("xcb") << true;
        QTest::newRow("scaling") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << true;
        // The scene graph is the software one while the group is held; GL variables only reach drivers.
        QTest::newRow("OpenGL scene graph") << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << false;
        QTest::newRow("scene graph backend") << QByteArray("QT_QUICK_BACKEND") << QByteArray("software") << false;
        QTest::newRow("GL integration") << QByteArray("QT_XCB_GL_INTEGRATION") << QByteArray("xcb_egl") << false;
        QTest::newRow("style by name") << QByteArray("QT_QUICK_CONTROLS_STYLE") << QByteArray("Material") << true;
        QTest::newRow("style folder") << QByteArray("QT_QUICK_CONTROLS_STYLE") << user << false;
        QTest::newRow("widget style folder") << QByteArray("QT_STYLE_OVERRIDE") << user + "/Default" << false;
        QTest::newRow("trace") << QByteArray("BM_CLIENT_TRACE") << QByteArray("1") << true;
        // Named by no list: dropped whatever they hold.
        for (const char *name : {"QT_PLUGIN_PATH", "QML2_IMPORT_PATH", "LIBGL_DRIVERS_PATH", "LD_LIBRARY_PATH",
                                 "GTK_MODULES", "GIO_MODULE_DIR", "FONTCONFIG_FILE", "XDG_CONFIG_HOME",
                                 "IBUS_ADDRESS", "PATH", "QML_XHR_ALLOW_FILE_WRITE"})
            QTest::newRow(name) << QByteArray(name) << user << false;
        QTest::newRow("bus: unix path, abstract and tcp")
            << QByteArray("DBUS_SESSION_BUS_ADDRESS")
            << QByteArray("unix:path=/run/user/0/bus;unix:abstract=/tmp/dbus-1,guid=ab;tcp:host=localhost,port=4") << true;
        QTest::newRow("bus: unixexec") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << "unixexec:path=" + user + "/sh" << false;
        QTest::newRow("bus: unixexec after a socket")
            << QByteArray("DBUS_SESSION_BUS_ADDRESS") << "unix:path=/run/bus;unixexec:path=" + user + "/sh" << false;
        QTest::newRow("bus: autolaunch") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << QByteArray("autolaunch:") << false;
        QTest::newRow("bus: launchd") << QByteArray("DBUS_SESSION_BUS_ADDRESS") << QByteArray("launchd:env=X") << false;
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
        for (char **entry = environ; *entry; ++entry) {
            const QByteArray variable(*entry);
            const QByteArray name = variable.left(variable.indexOf('='));
            QVERIFY2(Platform::ClientEnvironment::keeps(name, variable.mid(variable.indexOf('=') + 1))
                         || name == "PATH" || name == "QML_DISABLE_DISK_CACHE"
                         // The test library's own, set after main.
                         || name == "QT_QTESTLIB_RUNNING",
                     variable.constData());
        }
        QCOMPARE(qgetenv("PATH"), QByteArray(Platform::ClientEnvironment::searchPath()));
        QCOMPARE(qgetenv("QML_DISABLE_DISK_CACHE"), QByteArray("1"));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    }

    // main() named the user's folders in every variable before the guard ran.
    void foldersAreTheApplicationsAndQts()
    {
        const QString application = QCoreApplication::applicationDirPath();
        QCOMPARE(QCoreApplication::libraryPaths(),
                 (QStringList{QLibraryInfo::location(QLibraryInfo::PluginsPath), application}));
        QQmlEngine engine;
        const QStringList allowed{application, QStringLiteral("qrc:/qt-project.org/imports"),
                                  QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)};
        for (const QString &path : engine.importPathList())
            QVERIFY2(allowed.contains(path), qPrintable(path));
    }
};

int main(int argc, char *argv[])
{
    for (const char *name : {"QML2_IMPORT_PATH", "QML_IMPORT_PATH", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                             "QT_QUICK_CONTROLS_STYLE_PATH", "QT_QUICK_CONTROLS_CONF", "QML_FORCE_DISK_CACHE",
                             "QT_QUICK_CONTROLS_STYLE", "QT_STYLE_OVERRIDE"})
        qputenv(name, kUserFolder);
    // As the client does while it holds the product group, which this test does not.
    Platform::ClientEnvironment::keepOnlyNeeded();
    Platform::ClientEnvironment::apply(argc, argv);
    QGuiApplication app(argc, argv);
    ClientEnvironmentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_client_environment.moc"
