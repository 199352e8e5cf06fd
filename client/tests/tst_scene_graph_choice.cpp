// The client's choice of scene graph: the decision on the machine's facts, and the facts read from
// the environment, a device folder and the X server (this test runs under Xvfb).
#include "common/SceneGraphChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Backend = SceneGraphChoice::Backend;
// QFETCH and addColumn carry values through QVariant, which needs the enum declared as a metatype.
// Without this the backend column does not compile.
Q_DECLARE_METATYPE(SceneGraphChoice::Backend)

class SceneGraphChoiceTest : public QObject
{
    Q_OBJECT

    const QList<QByteArray> m_variables{"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI", "QSG_RHI_BACKEND",
                                        "LIBGL_ALWAYS_SOFTWARE"};

private slots:
    // QtTest calls init() before each test function and each data row. Neither the caller's
    // environment nor a variable set by an earlier test can therefore reach the next one.
    void init()
    {
        for (const QByteArray &name : m_variables)
            qunsetenv(name.constData());
    }

    // The rows follow the order of precedence. Holding the group comes first, then a setting in
    // the environment, then the machine. OpenGL needs a GPU device, a display that offers it, and
    // no forced software rendering; if one of these is missing the choice is software.
    void decide_data()
    {
        QTest::addColumn<bool>("holdsGroup");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<bool>("display");
        QTest::addColumn<Backend>("backend");
        QTest::newRow("no GPU") << false << QString() << false << false << true << Backend::Software;
        QTest::newRow("GPU") << false << QString() << false << true << true << Backend::OpenGL;
        QTest::newRow("GPU, Mesa forced to software") << false << QString() << true << true << true << Backend::Software;
        QTest::newRow("GPU, X server without direct rendering") << false << QString() << false << true << false
                                                                << Backend::Software;
        QTest::newRow("environment, no GPU") << false << "QT_QUICK_BACKEND=opengl" << false << false << true
                                             << Backend::Environment;
        // A setting in the environment wins even when every fact about the machine speaks for
        // software.
        QTest::newRow("environment, forced") << false << "QSG_RHI=1" << true << false << false << Backend::Environment;
        QTest::newRow("environment, GPU") << false << "QT_QUICK_BACKEND=software" << false << true << true
                                          << Backend::Environment;
        // The installed client holding the group: no GL driver, whatever the machine or the user say.
        QTest::newRow("holding the group, GPU") << true << QString() << false << true << true << Backend::Software;
        QTest::newRow("holding the group, environment") << true << "QSG_RHI_BACKEND=opengl" << false << true << true
                                                        << Backend::Software;
    }

    void decide()
    {
        QFETCH(bool, holdsGroup);
        QFETCH(QString, environment);
        QFETCH(bool, forced);
        QFETCH(bool, gpu);
        QFETCH(bool, display);
        QFETCH(Backend, backend);
        // decide() gets its facts in a plain struct, so every combination can be tried on a
        // machine with or without a GPU.
        SceneGraphChoice::Facts facts;
        facts.holdsGroup = holdsGroup;
        facts.environmentBackend = environment;
        facts.softwareGlForced = forced;
        facts.gpuDevice = gpu;
        facts.displayGpu = display;
        QCOMPARE(SceneGraphChoice::decide(facts), backend);
        // The log line names the choice, and the environment's own setting when that decides.
        const QString line = SceneGraphChoice::describe(facts);
        QVERIFY(line.startsWith(QLatin1String("Scene graph: ")));
        // The bracket matters. The row with QT_QUICK_BACKEND=software has the word "software" in
        // its line too, but its backend is Environment, so the line must not contain "software (".
        QCOMPARE(line.contains(QLatin1String("software (")), backend == Backend::Software);
        if (backend == Backend::Environment)
            QVERIFY(line.contains(environment));
    }

    void devices_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("gpu");
        QTest::newRow("nothing") << QStringList() << false;
        // A card node alone is not enough; the render node beside it is what counts. In the same
        // way nvidiactl needs a numbered device such as nvidia0.
        QTest::newRow("display card without render node") << QStringList{"dri/card0"} << false;
        QTest::newRow("render node") << QStringList{"dri/card0", "dri/renderD128"} << true;
        QTest::newRow("NVIDIA device") << QStringList{"nvidiactl", "nvidia0"} << true;
        QTest::newRow("NVIDIA control only") << QStringList{"nvidiactl", "nvidia-modeset"} << false;
    }

    void devices()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, gpu);
        // A temporary folder takes the place of the device folder, and its entries are empty
        // ordinary files. Detection therefore has to work from the names, without opening a real
        // device.
        QTemporaryDir dev;
        for (const QString &entry : entries) {
            // For "dri/card0" the path part is "dri", which has to exist before the file can be
            // created. For "nvidia0" it is ".", which is already there.
            QVERIFY(QDir(dev.path()).mkpath(QFileInfo(entry).path()));
            QFile file(dev.filePath(entry));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Only this fact is compared, because the others that gather() collects do not come from
        // the folder.
        QCOMPARE(SceneGraphChoice::gather(dev.path()).gpuDevice, gpu);
    }

    void environment()
    {
        QTemporaryDir dev;
        QVERIFY(SceneGraphChoice::gather(dev.path()).environmentBackend.isEmpty());
        qputenv("QSG_RHI_BACKEND", "vulkan");
        QCOMPARE(SceneGraphChoice::gather(dev.path()).environmentBackend, QStringLiteral("QSG_RHI_BACKEND=vulkan"));
        // QSG_RHI_BACKEND is still set at this point. The expected text shows that
        // QT_QUICK_BACKEND goes first and that a single setting is reported, as name=value.
        qputenv("QT_QUICK_BACKEND", "software");
        QCOMPARE(SceneGraphChoice::gather(dev.path()).environmentBackend, QStringLiteral("QT_QUICK_BACKEND=software"));

        // LIBGL_ALWAYS_SOFTWARE counts as Mesa does: set to anything but "0" or "false".
        for (const auto &value : {std::make_pair("1", true), std::make_pair("true", true), std::make_pair("0", false),
                                  std::make_pair("false", false), std::make_pair("", false)}) {
            // The last pair is an empty value, which counts as not forced, just like "0" and
            // "false".
            qputenv("LIBGL_ALWAYS_SOFTWARE", value.first);
            QVERIFY2(SceneGraphChoice::gather(dev.path()).softwareGlForced == value.second, value.first);
        }
    }

    // Xvfb renders OpenGL with Mesa's software rasteriser only: no DRI3, DRI2 or NVIDIA GLX. A
    // display that cannot be reached is not taken for one without a GPU.
    void xServer()
    {
        // Without DISPLAY the next check would not be asking the X server the test runs under.
        QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
        QVERIFY(!SceneGraphChoice::xServerOffersGpu(qgetenv("DISPLAY")));
        // A failed connection gives true, so the false above has to be an answer from a server
        // that was reached.
        QVERIFY(SceneGraphChoice::xServerOffersGpu(":4999"));
    }
};

// No Qt platform plug-in is needed: the X server is asked directly by display name.
QTEST_GUILESS_MAIN(SceneGraphChoiceTest)
#include "tst_scene_graph_choice.moc"
