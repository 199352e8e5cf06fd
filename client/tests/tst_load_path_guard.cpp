// What the client's main takes away before the application exists, and the plug-in and QML import
// folders the application ends with: its own and Qt's.
#include "common/LoadPathGuard.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QtTest>
#include <vector>

namespace {

// The folders a user of this test names; they must not survive the guard.
const char kUserFolder[] = "/tmp/bm-user-folder";

// argv after the guard, from the words given.
QStringList guarded(const QStringList &words)
{
    // The bytes stay in storage for the whole call, because argv holds pointers into them and owns
    // nothing itself. The words left over are copied into QStrings before storage goes out of
    // scope.
    std::vector<QByteArray> storage;
    for (const QString &word : words)
        storage.push_back(word.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : storage)
        argv.push_back(word.data());
    // As in main(), argv[argc] is a null pointer that argc does not count, so {"app", "-x"} gives
    // argc 2 and three entries.
    argv.push_back(nullptr);
    int argc = int(words.size());
    LoadPathGuard::apply(argc, argv.data());
    QStringList left;
    for (int i = 0; i < argc; ++i)
        left << QString::fromLocal8Bit(argv[size_t(i)]);
    // The guard has to move the terminator along with the words. When four words shrink to two,
    // argv[2] must be null. Otherwise the helper returns a list that matches none of the expected
    // rows, and the comparison fails.
    return argv[size_t(argc)] == nullptr ? left : QStringList{QStringLiteral("argv not terminated")};
}

} // namespace

// Feeds command lines and environment variables through LoadPathGuard and compares what is left.
// The first two tests call the guard again for each of their rows. The last one looks at the
// lasting effect of the call in main(), so it depends on what main() did before this object
// existed.
class LoadPathGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        const QString user = QString::fromLatin1(kUserFolder);
        // The option takes the next word with it, so both go and "-x" moves from index 3 to index
        // 1. The word after the value shows that no more than the value is taken.
        QTest::newRow("plug-in folder") << QStringList{"app", "-platformpluginpath", user, "-x"}
                                        << QStringList{"app", "-x"};
        QTest::newRow("plug-in folder, two dashes and =")
            << QStringList{"app", "--platformpluginpath=" + user} << QStringList{"app"};
        QTest::newRow("QML debugger") << QStringList{"app", "-qmljsdebugger=port:3768,block"}
                                      << QStringList{"app"};
        QTest::newRow("QML debugger, separate value")
            << QStringList{"app", "-qmljsdebugger", "port:3768"} << QStringList{"app"};
        // For -style the value decides: a folder is removed together with the option, while a
        // plain name such as "fusion" stays.
        QTest::newRow("style folder") << QStringList{"app", "-style", user} << QStringList{"app"};
        QTest::newRow("style folder with =") << QStringList{"app", "-style=" + user} << QStringList{"app"};
        QTest::newRow("style by name") << QStringList{"app", "-style", "fusion"}
                                       << QStringList{"app", "-style", "fusion"};
        // "-stylesheet" begins with "-style", and "-platformtheme" shares its start with
        // "-platformpluginpath". A guard matching by prefix would take these words too, so this
        // row fails if the options are not compared whole.
        QTest::newRow("style sheet, platform, theme")
            << QStringList{"app", "-stylesheet", "a.qss", "-platform", "xcb", "-platformtheme", "gtk3"}
            << QStringList{"app", "-stylesheet", "a.qss", "-platform", "xcb", "-platformtheme", "gtk3"};
        // With the option as the last word there is no value to take. The guard must stop at the
        // end of argv rather than step over the terminator.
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
        // The rows come from the guard's own list, so a variable added there is tested without a
        // change here. Names with STYLE in them are left to the rows below, because their value
        // decides, except those ending in _PATH, which must go like the rest.
        for (const QByteArray &name : LoadPathGuard::ignoredVariables()) {
            if (!name.contains("STYLE") || name.endsWith("_PATH"))
                QTest::newRow(name.constData()) << name << user << false;
        }
        QTest::newRow("style folder") << QByteArray("QT_QUICK_CONTROLS_STYLE") << user << false;
        QTest::newRow("fallback style folder") << QByteArray("QT_QUICK_CONTROLS_FALLBACK_STYLE") << user << false;
        QTest::newRow("widget style folder") << QByteArray("QT_STYLE_OVERRIDE") << user + "/Default" << false;
        QTest::newRow("style by name") << QByteArray("QT_QUICK_CONTROLS_STYLE") << QByteArray("Material") << true;
        QTest::newRow("widget style by name") << QByteArray("QT_STYLE_OVERRIDE") << QByteArray("fusion") << true;
        QTest::newRow("input method") << QByteArray("QT_IM_MODULE") << QByteArray("fcitx") << true;
        QTest::newRow("platform theme") << QByteArray("QT_QPA_PLATFORMTHEME") << QByteArray("gtk3") << true;
        QTest::newRow("platform") << QByteArray("QT_QPA_PLATFORM") << QByteArray("xcb") << true;
        QTest::newRow("scaling") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << true;
    }

    void variables()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, kept);
        const QByteArray before = qgetenv(name.constData());
        qputenv(name.constData(), value);
        // The command line holds just the program name, so whatever changes comes from the
        // environment.
        guarded({QStringLiteral("app")});
        // A removed variable reads as a null array, which compares equal to an empty one. A kept
        // variable must come back byte for byte.
        QCOMPARE(qgetenv(name.constData()), kept ? value : QByteArray());
        // The guard sets this variable on each call, whichever row is running.
        QCOMPARE(qgetenv("QML_DISABLE_DISK_CACHE"), QByteArray("1"));
        qputenv(name.constData(), before);
    }

    // main() named the user's folders in every variable before the guard ran.
    void foldersAreTheApplicationsAndQts()
    {
        const QString application = QCoreApplication::applicationDirPath();
        // This compares the whole list and its order: Qt's plug-in folder first, then the
        // application's. One folder more would fail it.
        QCOMPARE(QCoreApplication::libraryPaths(),
                 (QStringList{QLibraryInfo::location(QLibraryInfo::PluginsPath), application}));
        // The engine builds its import list from the environment when it is constructed, so it has
        // to be made after the guard has run.
        QQmlEngine engine;
        const QStringList allowed{application, QStringLiteral("qrc:/qt-project.org/imports"),
                                  QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)};
        // The order is left open here. A path outside the allowed three fails the test and is
        // printed as the message.
        for (const QString &path : engine.importPathList())
            QVERIFY2(allowed.contains(path), qPrintable(path));
    }
};

// The order carries the last test: fill the variables, run the guard, then create the application.
// QGuiApplication loads its platform plug-in in its constructor, so a guard called after it would
// be too late. The guard changes argc and argv in place, and both the application and the test
// runner get the shortened command line.
int main(int argc, char *argv[])
{
    for (const QByteArray &name : LoadPathGuard::ignoredVariables())
        qputenv(name.constData(), kUserFolder);
    LoadPathGuard::apply(argc, argv);
    QGuiApplication app(argc, argv);
    LoadPathGuardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_load_path_guard.moc"
