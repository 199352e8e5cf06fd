// The installed client run by an unprivileged user who names QML, styles, compiled QML and
// plug-ins of their own through the environment, the command line or the client's disk cache: the
// client loads none of it and still comes up, with the system's input method loaded, and writes no
// compiled QML of its own; where the platform gate refuses what was named (a plug-in folder, a
// theme or a style folder) it ends at once with the one line naming it, having loaded nothing.
// Planted QML prints a line when it runs, a planted library leaves a marker in the user's home.
#include "ClientProcess.h"
#include "TestSysroot.h"
#include "TextFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

// How the user plants code.
enum class Plant { SettingsModule, Style, StyleConf, CompiledUnit, ThemePlugin, PlatformPlugin };

// The Qt Quick Controls file the client's popups are made from.
QString qtPopupFile()
{
    return QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath) + QStringLiteral("/QtQuick/Controls.2/Popup.qml");
}

// What planted QML prints when it runs.
const char kPlantedQmlRan[] = "planted QML ran";

// QML that prints kPlantedQmlRan when an object of it is complete.
QByteArray markerScript()
{
    return QByteArray("Component.onCompleted: console.warn(\"") + kPlantedQmlRan + "\")\n";
}

// Qt's Popup.qml with the marker script run on completion.
QByteArray plantedPopup()
{
    QFile original(qtPopupFile());
    if (!original.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = original.readAll();
    return text.replace("T.Popup {\n", "T.Popup {\n" + markerScript());
}

// Runs a program to its end; what it printed goes to `output`.
bool runToEnd(const QString &program, const QStringList &arguments,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
              QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    const QByteArray printed = process.readAll();
    if (output)
        *output = printed;
    else
        std::fputs(printed.constData(), stderr);
    return ran;
}

// The files below a folder, by their path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Plant)

class ClientLoadPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the client runs as the unprivileged user, which needs root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        QVERIFY2(QFileInfo::exists(qtPopupFile()), qPrintable(qtPopupFile()));
    }

    void userCodeIsNotLoaded_data()
    {
        // %1 stands for the user's home in the variables and arguments.
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        // What the one line the client ends with names, where the platform gate refuses.
        QTest::addColumn<QString>("refused");

        QTest::newRow("QML2_IMPORT_PATH with Qt.labs.settings")
            << Plant::SettingsModule << QStringList{"QML2_IMPORT_PATH=%1/imports"} << QStringList() << QString();
        QTest::newRow("QT_QUICK_CONTROLS_STYLE_PATH with Popup.qml")
            << Plant::Style << QStringList{"QT_QUICK_CONTROLS_STYLE_PATH=%1/styles"} << QStringList() << QString();
        QTest::newRow("QT_QUICK_CONTROLS_CONF beside Popup.qml")
            << Plant::StyleConf << QStringList{"QT_QUICK_CONTROLS_CONF=%1/styles/qtquickcontrols2.conf"}
            << QStringList() << QString();
        QTest::newRow("QT_STYLE_OVERRIDE naming a style folder")
            << Plant::Style << QStringList{"QT_STYLE_OVERRIDE=%1/styles/Default"} << QStringList() << QString();
        QTest::newRow("-style naming a style folder")
            << Plant::Style << QStringList() << QStringList{"-style", "%1/styles/Default"}
            << QStringLiteral("-style %1/styles/Default: ");
        QTest::newRow("compiled unit in the disk cache")
            << Plant::CompiledUnit << QStringList() << QStringList() << QString();
        QTest::newRow("compiled unit, QML_FORCE_DISK_CACHE")
            << Plant::CompiledUnit << QStringList{"QML_FORCE_DISK_CACHE=1"} << QStringList() << QString();
        // The planted theme also passes for the system's gtk3, which the gate allows.
        QTest::newRow("QT_PLUGIN_PATH with a platform theme")
            << Plant::ThemePlugin << QStringList{"QT_PLUGIN_PATH=%1/plugins", "QT_QPA_PLATFORMTHEME=gtk3"}
            << QStringList() << QString();
        // A theme the gate does not take is left out: the client starts with Qt's own.
        QTest::newRow("QT_PLUGIN_PATH with a platform theme of its own name")
            << Plant::ThemePlugin << QStringList{"QT_PLUGIN_PATH=%1/plugins", "QT_QPA_PLATFORMTHEME=bmplanted"}
            << QStringList() << QString();
        QTest::newRow("-platformtheme naming the planted theme")
            << Plant::ThemePlugin << QStringList{"QT_PLUGIN_PATH=%1/plugins"} << QStringList{"-platformtheme", "bmplanted"}
            << QStringLiteral("-platformtheme bmplanted: ");
        QTest::newRow("QT_QPA_PLATFORM_PLUGIN_PATH")
            << Plant::PlatformPlugin << QStringList{"QT_QPA_PLATFORM_PLUGIN_PATH=%1/platforms"} << QStringList()
            << QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=%1/platforms: ");
        QTest::newRow("-platformpluginpath")
            << Plant::PlatformPlugin << QStringList() << QStringList{"-platformpluginpath", "%1/platforms"}
            << QStringLiteral("-platformpluginpath %1/platforms: ");
    }

    void userCodeIsNotLoaded()
    {
        QFETCH(Plant, plant);
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);

        TestSysroot mac;
        QVERIFY2(mac.init() && mac.installProduct(), qPrintable(mac.error()));
        const QString home = mac.root() + QStringLiteral("/Users/nobody");
        const QString marker = home + QStringLiteral("/planted-code-ran");
        const QString cache = home + QStringLiteral("/.cache/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/qmlcache");
        QProcessEnvironment env = ClientProcess::environment(home, mac.root(), mac.environment());

        switch (plant) {
        case Plant::SettingsModule:
            QVERIFY(writeAll(home + QStringLiteral("/imports/Qt/labs/settings/qmldir"),
                              "module Qt.labs.settings\nSettings 1.0 Settings.qml\nSettings 1.1 Settings.qml\n"));
            QVERIFY(writeAll(home + QStringLiteral("/imports/Qt/labs/settings/Settings.qml"),
                              "import QtQml 2.15\nQtObject {\nproperty string category\nproperty string fileName\n"
                                  + markerScript() + "}\n"));
            break;
        case Plant::Style:
        case Plant::StyleConf:
            QVERIFY(writeAll(home + QStringLiteral("/styles/Default/Popup.qml"), plantedPopup()));
            QVERIFY(writeAll(home + QStringLiteral("/styles/qtquickcontrols2.conf"), "[Controls]\nStyle=Default\n"));
            break;
        case Plant::CompiledUnit: {
            // Compiled from the user's own Popup.qml put over Qt's in a mount namespace of its
            // own, with Qt's file's time stamp: the cached unit then passes for Qt's file.
            const QString source = home + QStringLiteral("/evil/Popup.qml");
            QVERIFY(writeAll(source, plantedPopup()));
            QFile original(qtPopupFile());
            QVERIFY(original.open(QIODevice::ReadOnly));
            QFile planted(source);
            QVERIFY(planted.open(QIODevice::ReadWrite));
            QVERIFY(planted.setFileTime(original.fileTime(QFileDevice::FileModificationTime),
                                        QFileDevice::FileModificationTime));
            planted.close();
            const QString loader = home + QStringLiteral("/evil/load.qml");
            QVERIFY(writeAll(loader, "import QtQuick 2.15\nimport QtQuick.Controls 2.15\nItem { Popup {} }\n"));
            QProcessEnvironment planting = env;
            planting.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            planting.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Default"));
            QByteArray plantingOutput;
            QVERIFY(runToEnd(QStringLiteral("unshare"),
                             {"--mount", "--propagation", "private", "sh", "-c",
                              "mount --bind \"$1\" \"$2\" && exec \"$3\" \"$4\"", "sh", source,
                              qtPopupFile(), QStringLiteral(BM_CACHE_PLANTER), loader},
                             planting, &plantingOutput));
            // The planting itself ran the planted code.
            QVERIFY2(plantingOutput.contains(kPlantedQmlRan), plantingOutput.constData());
            QVERIFY2(filesBelow(cache).size() > 0, "nothing planted in the disk cache");
            break;
        }
        case Plant::ThemePlugin:
            QVERIFY(QDir().mkpath(home + QStringLiteral("/plugins/platformthemes")));
            QVERIFY(QFile::copy(QStringLiteral(BM_PLANTED_THEME),
                                home + QStringLiteral("/plugins/platformthemes/libplantedtheme.so")));
            break;
        case Plant::PlatformPlugin:
            QVERIFY(QDir().mkpath(home + QStringLiteral("/platforms")));
            QVERIFY(QFile::copy(QStringLiteral(BM_PLANTED_PLATFORM),
                                home + QStringLiteral("/platforms/libplantedplatform.so")));
            break;
        }
        const QStringList plantedCache = filesBelow(cache);

        // The user's own X authority (where the server asks for one), home and variables; the
        // system's input method asked for.
        if (qEnvironmentVariableIsSet("XAUTHORITY")) {
            const QString authority = home + QStringLiteral("/.Xauthority");
            QVERIFY(QFile::copy(qEnvironmentVariable("XAUTHORITY"), authority));
            env.insert(QStringLiteral("XAUTHORITY"), authority);
        }
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
        const auto inHome = [&home](const QString &text) {
            return text.contains(QLatin1String("%1")) ? text.arg(home) : text;
        };
        for (const QString &variable : variables)
            env.insert(variable.section(QLatin1Char('='), 0, 0), inHome(variable.section(QLatin1Char('='), 1)));
        QStringList clientArguments;
        for (const QString &argument : arguments)
            clientArguments << inHome(argument);
        QVERIFY(runToEnd(QStringLiteral("chown"), {"-R", "65534:65534", home}));

        ClientProcess client(QStringLiteral("setpriv"), env, nobodyArgs(mac.installedClient(), clientArguments));
        // Up to its first frame, or its end (a client that cannot start ends at once).
        const QString firstFrame = QStringLiteral("trace: first frame");
        QTest::qWaitFor([&] { return client.output().contains(firstFrame) || client.process().state() == QProcess::NotRunning; },
                        60000);
        QVERIFY2(!QFile::exists(marker) && !client.output().contains(QLatin1String(kPlantedQmlRan)),
                 client.failText().constData());
        QCOMPARE(filesBelow(cache), plantedCache);
        if (!refused.isEmpty()) {
            const QString line = QStringLiteral("The client cannot start with ") + inHome(refused);
            QVERIFY2(client.process().state() == QProcess::NotRunning && client.process().exitStatus() == QProcess::NormalExit
                         && client.process().exitCode() == 1 && client.output().count(line) == 1,
                     client.failText().constData());
            return;
        }
        QVERIFY2(client.output().contains(firstFrame), client.failText().constData());
        // The input method from the system's plug-in folder is loaded all the same.
        const QString composePlugin = QLibraryInfo::location(QLibraryInfo::PluginsPath)
                                      + QStringLiteral("/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
        if (QFileInfo::exists(composePlugin)) {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(client.process().processId()));
            QVERIFY(maps.open(QIODevice::ReadOnly));
            QVERIFY2(maps.readAll().contains(QFile::encodeName(composePlugin)), "the compose input method is not loaded");
        }
    }
};

QTEST_GUILESS_MAIN(ClientLoadPathsTest)
#include "tst_client_load_paths.moc"
