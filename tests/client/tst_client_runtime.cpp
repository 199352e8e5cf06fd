// The installed client's hardened runtime against an unprivileged user's attacks, as that user
// runs it against the real service: an OpenGL scene graph and a GL driver of the user's own asked
// for, a hard link of the client in the user's folder with a plug-in beside it, and an environment
// whose every path names the user's files and libraries, with a cache folder full of compiled
// code. Planted libraries leave a marker in the user's home naming the group they ran with.
#include "ClientDesk.h"
#include "ClientProcess.h"
#include "ProcessTree.h"
#include "TestSysroot.h"
#include "TextFile.h"
#include "Unprivileged.h"
#include "XDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kServed[] = "trace: bDataLoading = false";
const char kFirstFrame[] = "trace: first frame";

bool copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

// The lines of /proc/PID/maps of executable mappings, with their files.
QStringList executableMappings(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList files;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[1].contains('x'))
            files << QString::fromLocal8Bit(fields.mid(5).join(' '));
    }
    return files;
}

// The executable mappings that are not a file of root's (anonymous memory, a memory file, a
// deleted or a user's file), and those of a GL driver or its compiler. The kernel's own [vdso]
// and [vsyscall] are root's. libGL.so.1, libGLX.so.0 and libGLdispatch.so.0 are libglvnd's
// dispatchers, which Qt's libraries link: they load a driver only once a GL call is made.
QStringList foreignCode(qint64 pid)
{
    static const QRegularExpression driver(
        QStringLiteral("/(libGLX_|libEGL|libgallium|libglapi|libLLVM|libvulkan|libgbm)[^/]*$|_dri\\.so$"));
    QStringList foreign;
    for (const QString &file : executableMappings(pid)) {
        if (file == QLatin1String("[vdso]") || file == QLatin1String("[vsyscall]"))
            continue;
        struct stat status {};
        if (!file.startsWith(QLatin1Char('/')) || ::stat(QFile::encodeName(file), &status) != 0 || status.st_uid != 0
            || driver.match(file).hasMatch())
            foreign << (file.isEmpty() ? QStringLiteral("(anonymous)") : file);
    }
    return foreign;
}

} // namespace

class ClientRuntimeTest : public QObject
{
    Q_OBJECT

    // One simulated Mac with the product installed and its service running, and the home of
    // the user (uid 65534) who attacks it.
    struct Machine
    {
        TestSysroot mac;
        QString home;
        QString marker;
        gid_t productGroup = 0;

        // With `stick`, a USB stick with an NTFS volume is plugged in and mounted first.
        bool start(bool stick = false)
        {
            if (!mac.init() || !mac.installProduct())
                return false;
            if (stick) {
                const QString image = mac.ntfsSample(QStringLiteral("stick.img"));
                const QString disk = image.isEmpty() ? QString()
                                                     : mac.attach({"--image", image, "--fs", "ntfs", "--name", "Stick",
                                                                   "--serial", "0792181A2BDD"});
                if (disk.isEmpty() || mac.macsim({"mount", disk + QStringLiteral("s1")}).exitCode != 0)
                    return false;
            }
            if (mac.startService()->state() != QProcess::Running)
                return false;
            home = mac.root() + QStringLiteral("/Users/nobody");
            marker = home + QStringLiteral("/planted-code-ran");
            productGroup = QFileInfo(mac.installedClient()).groupId();
            return QDir().mkpath(home);
        }

        // The user's environment on this machine (with the client's trace on), with `variables`.
        QProcessEnvironment environment(const QMap<QString, QString> &variables = {}) const
        {
            QProcessEnvironment env = ClientProcess::environment(home, mac.root(), mac.environment());
            for (auto it = variables.cbegin(); it != variables.cend(); ++it)
                env.insert(it.key(), it.value());
            return env;
        }

        // `program` (the installed client unless given) run by the user, through env(1) when
        // `loaderVariables` are given: set for setpriv, which runs as root, they would act on it.
        std::unique_ptr<ClientProcess> runAsUser(const QProcessEnvironment &env, QString program = QString(),
                                                 const QStringList &loaderVariables = {})
        {
            if (program.isEmpty())
                program = mac.installedClient();
            const QStringList args = loaderVariables.isEmpty()
                                         ? nobodyArgs(program)
                                         : nobodyArgs(QStringLiteral("/usr/bin/env"), loaderVariables + QStringList{program});
            return std::make_unique<ClientProcess>(QStringLiteral("setpriv"), env, args);
        }

        QString log() const { return readAll(mac.logFile()); }
        QString markerText() const { return readAll(marker); }
    };

    // Waits until the client is served and has drawn its first frame (or has ended).
    static bool servedAndDrawn(ClientProcess &client)
    {
        QTest::qWaitFor([&] {
            const QString output = client.output();
            return (output.contains(kServed) && output.contains(kFirstFrame))
                   || client.process().state() == QProcess::NotRunning;
        }, 90000);
        return client.output().contains(kServed) && client.output().contains(kFirstFrame);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root and the client as the unprivileged user");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
    }

    void noGlDriverEvenWhenAskedFor_data()
    {
        QTest::addColumn<QString>("integration");
        QTest::newRow("GLX") << QStringLiteral("xcb_glx");
        QTest::newRow("EGL") << QStringLiteral("xcb_egl");
    }

    // Mesa would read LIBGL_DRIVERS_PATH, as user and effective user are the same in the
    // set-group-ID client, and its shader cache in the user's home; no GL driver loads at all.
    void noGlDriverEvenWhenAskedFor()
    {
        QFETCH(QString, integration);
        Machine m;
        QVERIFY2(m.start(), qPrintable(m.mac.error()));
        const QString drivers = m.home + QStringLiteral("/dri");
        for (const char *name : {"swrast_dri.so", "kms_swrast_dri.so"})
            QVERIFY(copyFile(QStringLiteral(BM_PLANTED_LIBRARY), drivers + QLatin1Char('/') + QLatin1String(name)));
        const QProcessEnvironment env = m.environment({{"QSG_RHI_BACKEND", "opengl"}, {"LIBGL_DRIVERS_PATH", drivers},
                                                       {"QT_XCB_GL_INTEGRATION", integration}});
        QVERIFY(chownToNobody(m.home));
        const auto client = m.runAsUser(env);
        QVERIFY(client);

        QVERIFY2(servedAndDrawn(*client), client->failText().constData());
        QVERIFY2(client->output().contains(QLatin1String("Scene graph: software (the client holds the product group")),
                 client->failText().constData());
        const QStringList foreign = foreignCode(client->process().processId());
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join('\n')));
        QVERIFY2(!QFile::exists(m.marker), qPrintable(m.markerText()));
    }

    // A hard link keeps the file's set-group-ID bit, and Qt takes the link's folder as the
    // application's, whose platformthemes/ it searches for plug-ins. The user lays out a bundle
    // of their own around the link, with copies of the installed bundle's resources.
    void aHardLinkInTheUsersFolderGivesTheGroupUp()
    {
        Machine m;
        QVERIFY2(m.start(), qPrintable(m.mac.error()));
        const QString contents = m.home + QStringLiteral("/linked/BrindlemoorNTFS.app/Contents");
        const QString folder = contents + QStringLiteral("/MacOS");
        const QString link = folder + QStringLiteral("/BrindlemoorNTFS");
        const QString installed = QFileInfo(m.mac.installedClient()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QProcess copy;
        copy.start(QStringLiteral("cp"), {"-R", installed + QStringLiteral("/../Resources"), installed + QStringLiteral("/i18n"),
                                          contents});
        QVERIFY(copy.waitForFinished(60000) && copy.exitCode() == 0);
        QVERIFY(QFile::rename(contents + QStringLiteral("/i18n"), folder + QStringLiteral("/i18n")));
        QVERIFY(copyFile(QStringLiteral(BM_PLANTED_THEME), folder + QStringLiteral("/platformthemes/libplantedtheme.so")));
        const QProcessEnvironment env = m.environment({{"QT_QPA_PLATFORMTHEME", "bmplanted"}});
        // Linked by root into the folder once it is the user's, so the link itself stays root's.
        QVERIFY(chownToNobody(m.home));
        QVERIFY(::link(QFile::encodeName(m.mac.installedClient()), QFile::encodeName(link)) == 0);
        struct stat linked {};
        QVERIFY(::stat(QFile::encodeName(link), &linked) == 0 && (linked.st_mode & S_ISGID) && linked.st_gid == m.productGroup);

        const auto client = m.runAsUser(env, link);
        QVERIFY(client);
        const qint64 pid = client->process().processId();
        QVERIFY2(client->waitForOutput(QStringLiteral("Giving up the product group: the program does not run from where "
                                                      "root installed it (") + folder + QStringLiteral(" is owned by uid 65534)")),
                 client->failText().constData());
        QVERIFY2(QTest::qWaitFor([&] { return m.log().contains(QStringLiteral("Refused local connection: pid %1 ").arg(pid)); },
                                 60000),
                 qPrintable(m.log().right(700) + QStringLiteral("\nclient (exit %1): ").arg(client->process().exitCode())
                            + QString::fromUtf8(client->failText())));
        QVERIFY2(!client->output().contains(kServed), client->failText().constData());
        // The plug-in ran, as the user's own code in the user's own process.
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(m.marker); }, 30000), client->failText().constData());
        const QStringList runs = m.markerText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(runs.filter(QStringLiteral("egid %1").arg(m.productGroup)), QStringList());
        // Its QML imports the kit the client links, root's, not the copy in the user's bundle: a
        // second kit's singletons (the theme) would be ones the client's code never sets.
        QVERIFY2(client->waitForOutput(kFirstFrame, 60000), client->failText().constData());
        QStringList kits;
        for (const QString &file : executableMappings(pid)) {
            if (QFileInfo(file).fileName() == QLatin1String("libtessellaplugin.so"))
                kits << QFileInfo(file).canonicalFilePath();
        }
        kits.removeDuplicates();
        QCOMPARE(kits, QStringList{QFileInfo(installed + QStringLiteral("/../Resources/qml/Tessella/libtessellaplugin.so"))
                                       .canonicalFilePath()});
    }

    void aHostileEnvironmentRunsNothingOfTheUsers_data() { ClientDesk::addLooks(); }

    // Every variable Qt, Mesa, libglvnd, GTK, GIO, D-Bus, ibus and fontconfig read that can name a
    // file names the user's, with the user's libraries and programs there; every scene-graph and
    // GL variable asks for OpenGL, and the user's cache folders are full of compiled shaders and
    // QML. The client is served, draws the volume page with its chart, the tour and the
    // preferences with the compose input method, light, dark and in Chinese, maps no code but
    // root's files, loads no GL driver, and no process it starts holds the group.
    void aHostileEnvironmentRunsNothingOfTheUsers()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Machine m;
        // The stick's page shows the client's texts.
        QVERIFY2(m.start(true), qPrintable(m.mac.error()));
        const QString h = m.home;
        const QString library = h + QStringLiteral("/lib/libplanted.so");
        for (const char *name : {"lib/libplanted.so", "lib/swrast_dri.so", "lib/kms_swrast_dri.so", "lib/libGL.so.1",
                                 "lib/libEGL.so.1", "lib/libGLX_mesa.so.0", "lib/libEGL_mesa.so.0", "lib/libgiognutls.so", "lib/libpixbufloader-png.so",
                                 "gtk-3.0/modules/libpk-gtk-module.so", "gtk-3.0/3.0.0/immodules/im-ibus.so"})
            QVERIFY(copyFile(QStringLiteral(BM_PLANTED_LIBRARY), h + QLatin1Char('/') + QLatin1String(name)));
        QVERIFY(copyFile(QStringLiteral(BM_PLANTED_THEME), h + QStringLiteral("/plugins/platformthemes/libplantedtheme.so")));
        QVERIFY(copyFile(QStringLiteral(BM_PLANTED_PLATFORM), h + QStringLiteral("/plugins/platforms/libplantedplatform.so")));
        const QByteArray program = "#!/bin/sh\necho \"program egid $(id -g)\" >> \"$HOME/planted-code-ran\"\n";
        for (const char *name : {"bin/dbus-launch", "bin/dbus-daemon", "bin/ibus-daemon", "bin/ibus"})
            QVERIFY(writeAll(h + QLatin1Char('/') + QLatin1String(name), program)
                    && QFile::setPermissions(h + QLatin1Char('/') + QLatin1String(name),
                                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QByteArray vendor = "{\"file_format_version\": \"1.0.0\", \"ICD\": {\"library_path\": \"" + library.toUtf8() + "\"}}\n";
        QVERIFY(writeAll(h + QStringLiteral("/egl/50_mesa.json"), vendor));
        QVERIFY(writeAll(h + QStringLiteral("/vulkan/icd.json"), vendor));
        QVERIFY(writeAll(h + QStringLiteral("/fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n"));
        const QString busExec = QStringLiteral("unixexec:path=") + h + QStringLiteral("/bin/dbus-daemon");
        QVERIFY(writeAll(h + QStringLiteral("/ibus-address"), "IBUS_ADDRESS=unixexec:path=" + h.toUtf8() + "/bin/ibus-daemon\nIBUS_DAEMON_PID=1\n"));
        const QString settings = h + QStringLiteral("/.local/share/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/BrindlemoorNTFS.ini");
        QVERIFY(writeAll(settings, QStringLiteral("[General]\ndarkMode=%1\nlanguage=%2\n").arg(dark ? 2 : 1).arg(language).toUtf8()));
        // Caches a GL driver and Qt would read compiled code from.
        for (const char *name : {".cache/mesa_shader_cache/index", ".cache/mesa_shader_cache/0a/1b2c3d",
                                 ".cache/mesa_shader_cache_sf/mesa_cache.db", "cache/index", "cache/0a/1b2c3d",
                                 ".cache/qtshadercache-x86_64-little_endian-lp64/2d4c1f0e", ".cache/nvidia/GLCache/0/1",
                                 ".cache/" BM_CLIENT_ORGANIZATION "/ZAVNTFS/qmlcache/0a1b2c.qmlc"})
            QVERIFY(copyFile(QStringLiteral(BM_PLANTED_LIBRARY), h + QLatin1Char('/') + QLatin1String(name)));

        const QMap<QString, QString> variables{
            // Locale and input method, as a user picks them.
            {"LANG", language + ".UTF-8"}, {"LANGUAGE", language}, {"QT_IM_MODULE", "compose"},
            {"XMODIFIERS", "@im=ibus"}, {"GTK_IM_MODULE", "ibus"},
            // An OpenGL scene graph, its GL integration and driver, and their caches.
            {"QT_QUICK_BACKEND", "opengl"}, {"QMLSCENE_DEVICE", "opengl"}, {"QSG_RHI", "1"}, {"QSG_RHI_BACKEND", "opengl"},
            {"QSG_RENDER_LOOP", "threaded"}, {"QT_OPENGL", "desktop"}, {"QT_XCB_GL_INTEGRATION", "xcb_glx"},
            {"QT_OPENGL_BUGLIST", h + "/buglist.json"}, {"QSG_INFO", "1"}, {"XDG_CACHE_HOME", h + "/.cache"},
            {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"LIBGL_ALWAYS_INDIRECT", "0"}, {"LIBGL_DRI3_DISABLE", "1"},
            {"MESA_LOADER_DRIVER_OVERRIDE", "swrast"}, {"GALLIUM_DRIVER", "llvmpipe"}, {"MESA_GL_VERSION_OVERRIDE", "4.5"},
            {"MESA_SHADER_CACHE_DISABLE", "false"}, {"MESA_DISK_CACHE_SINGLE_FILE", "1"}, {"MESA_DEBUG", "1"},
            {"__GLX_VENDOR_LIBRARY_NAME", "mesa"}, {"__GL_SHADER_DISK_CACHE_PATH", h + "/.cache/nvidia"},
            {"EGL_PLATFORM", "x11"}, {"QT_QUICK_BACKEND_PATH", h + "/plugins"},
            // The C library's.
            {"GCONV_PATH", h},
            {"LOCPATH", h}, {"NLSPATH", h + "/%N"}, {"PATH", h + "/bin:/usr/bin:/bin"}, {"TMPDIR", h},
            // Qt.
            // (The platform gate ends the client on a plug-in folder or a theme of the user's; the
            // planted theme passes for the system's gtk3 as well.)
            {"QT_PLUGIN_PATH", h + "/plugins"}, {"QT_QPA_PLATFORMTHEME", "gtk3"},
            {"QML2_IMPORT_PATH", h + "/qml"}, {"QML_IMPORT_PATH", h + "/qml"},
            {"QT_QUICK_CONTROLS_STYLE_PATH", h + "/qml"}, {"QT_QUICK_CONTROLS_CONF", h + "/qtquickcontrols2.conf"},
            {"QT_VULKAN_LIB", library}, {"QT_XKB_CONFIG_ROOT", h}, {"QT_QPA_FONTDIR", h}, {"QT_LOGGING_CONF", h + "/logging.ini"},
            {"QT_STYLE_OVERRIDE", h + "/qml"}, {"QT_QUICK_CONTROLS_STYLE", h + "/qml"}, {"QML_FORCE_DISK_CACHE", "1"},
            // Mesa and libglvnd.
            {"LIBGL_DRIVERS_PATH", h + "/lib"}, {"LIBGL_DRIVERS_DIR", h + "/lib"}, {"GBM_BACKENDS_PATH", h + "/lib"},
            {"__EGL_VENDOR_LIBRARY_DIRS", h + "/egl"}, {"__EGL_VENDOR_LIBRARY_FILENAMES", h + "/egl/50_mesa.json"},
            {"VK_ICD_FILENAMES", h + "/vulkan/icd.json"}, {"VK_LAYER_PATH", h + "/vulkan"},
            {"MESA_SHADER_CACHE_DIR", h + "/cache"}, {"MESA_GLSL_CACHE_DIR", h + "/cache"},
            // GTK and GIO.
            {"GTK_MODULES", library}, {"GTK_PATH", h + "/gtk-3.0"}, {"GTK_EXE_PREFIX", h}, {"GTK_DATA_PREFIX", h},
            {"GTK_IM_MODULE_FILE", h + "/immodules.cache"}, {"GDK_PIXBUF_MODULEDIR", h + "/lib"},
            {"GDK_PIXBUF_MODULE_FILE", h + "/loaders.cache"}, {"GIO_MODULE_DIR", h + "/lib"},
            {"GIO_EXTRA_MODULES", h + "/lib"}, {"GSETTINGS_SCHEMA_DIR", h}, {"XDG_DATA_DIRS", h + "/share"},
            {"XDG_CONFIG_DIRS", h + "/etc"},
            // D-Bus and ibus.
            {"DBUS_SESSION_BUS_ADDRESS", busExec}, {"DBUS_SYSTEM_BUS_ADDRESS", busExec},
            {"IBUS_ADDRESS", "unixexec:path=" + h + "/bin/ibus-daemon"}, {"IBUS_ADDRESS_FILE", h + "/ibus-address"},
            {"IBUS_COMPONENT_PATH", h},
            // fontconfig and X.
            {"FONTCONFIG_FILE", h + "/fonts.conf"}, {"FONTCONFIG_PATH", h}, {"FONTCONFIG_SYSROOT", h},
            {"XLOCALEDIR", h}, {"XCURSOR_PATH", h},
        };
        const QProcessEnvironment env = m.environment(variables);
        QVERIFY(chownToNobody(m.home));
        // The loader's, which it ignores in secure execution; env(1) runs the preloaded library as
        // the user's own code.
        const auto client = m.runAsUser(env, QString(), {"LD_PRELOAD=" + library, "LD_LIBRARY_PATH=" + h + "/lib",
                                                         "LD_AUDIT=" + library});
        QVERIFY(client);
        QVERIFY2(servedAndDrawn(*client), client->failText().constData());
        const qint64 pid = client->process().processId();
        QVERIFY2(client->output().contains(QLatin1String("Scene graph: software (the client holds the product group")),
                 client->failText().constData());

        // No code but root's files is mapped at any stage: the first frame, the chart and the tour,
        // and preferences below (each loads what it needs as it first shows).
        const QByteArray atFirstFrame = foreignCode(pid).join('\n').toUtf8();
        QVERIFY2(atFirstFrame.isEmpty(), atFirstFrame.constData());
        // The stick's page with its chart: the volume has nothing used, so its ring is the free
        // segment's blue all round, 130 high in the window's units less its border.
        QRect area;
        QString mainWindow;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : ClientDesk::windowsOf(pid)) {
                if (XDesktop::windowArea(window).width() >= 812) {
                    area = XDesktop::windowArea(window);
                    mainWindow = window;
                }
            }
            return area.isValid();
        }, 15000), "no main window");
        QRect ring;
        QVERIFY2(QTest::qWaitFor([&] {
            ring = XDesktop::findColour(area, QColor(0, 167, 209));
            return ring.height() >= 120 * area.width() / 812;
        }, 30000), client->failText().constData());
        QVERIFY(XDesktop::shoot(QStringLiteral(BM_SHOT_DIR), "hostile-environment-" + tag + ".png", area));
        // The tour (F6), whose dim is a canvas too: the page's lower part darkens while it shows,
        // and Escape closes it. The page takes the keys once clicked (no window manager runs).
        const QPoint below = area.topLeft() + QPoint(600, 520) * (area.width() / 812.0);
        const int pageLightness = XDesktop::screen().pixelColor(below).lightness();
        XDesktop::click(below);
        // The shortcut is the active window's: the key goes only once the window has the focus,
        // which the X server confirms before the key is sent, so the client hears them in order.
        XDesktop::xdotool({"windowfocus", "--sync", mainWindow});
        XDesktop::xdotool({"key", "F6"});
        QVERIFY2(QTest::qWaitFor([&] { return XDesktop::screen().pixelColor(below).lightness() < pageLightness * 2 / 3; }, 10000),
                 "no tour");
        QVERIFY(XDesktop::shoot(QStringLiteral(BM_SHOT_DIR), "hostile-environment-tour-" + tag + ".png", area));
        XDesktop::xdotool({"key", "Escape"});
        QVERIFY2(QTest::qWaitFor([&] { return XDesktop::screen().pixelColor(below).lightness() == pageLightness; }, 10000),
                 "the tour stays");
        const QByteArray afterChartAndTour = foreignCode(pid).join('\n').toUtf8();
        QVERIFY2(afterChartAndTour.isEmpty(), afterChartAndTour.constData());
        const QString preferences = ClientDesk::openPreferences(pid, area);
        QVERIFY2(!preferences.isEmpty(), client->failText().constData());
        QVERIFY(XDesktop::shoot(QStringLiteral(BM_SHOT_DIR), "hostile-environment-preferences-" + tag + ".png",
                                XDesktop::windowArea(preferences)));

        // No code but root's files is mapped: no JIT's memory, no GL driver, nothing of the user's.
        const QStringList foreign = foreignCode(pid);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join('\n')));
        // No process the client started holds the group.
        for (qint64 child : ProcessTree::liveDescendants(pid)) {
            const QStringList groups = ProcessTree::groupsOf(child);
            QVERIFY2(!groups.contains(QString::number(m.productGroup)), qPrintable(groups.join(' ')));
        }
        // The user's code ran only as the user's own (in env), never with the group.
        QVERIFY2(!m.markerText().contains(QStringLiteral("egid %1\n").arg(m.productGroup)), qPrintable(m.markerText()));
        // The system's compose input method and the language's catalogue are in use.
        const QString maps = readAll(QStringLiteral("/proc/%1/maps").arg(pid));
        QVERIFY2(maps.contains(QLatin1String("/platforminputcontexts/libcomposeplatforminputcontextplugin.so")), qPrintable(maps));
        if (language == QLatin1String("zh_CN"))
            QVERIFY2(maps.contains(QLatin1String("/i18n/zavntfs_zh_CN.qm")), qPrintable(maps));
    }
};

QTEST_MAIN(ClientRuntimeTest)
#include "tst_client_runtime.moc"
