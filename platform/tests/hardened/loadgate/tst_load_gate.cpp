// The load gate as every library reaches it: Qt's QLibrary (whose dlopen reference in libQt5Core
// is versioned, dlopen@GLIBC_2.34) and a library's own dlopen and dlmopen bind to the
// executable's, which loads only root's libraries, and only into the process's own namespace,
// while the process holds a granted group.
#include "platform/hardened/HardenedRuntime.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <unistd.h>

extern "C" {
void *gateCallerOpen(const char *path);
void *gateCallerOpenIn(Lmid_t namespaceId, const char *path);
const char *gateCallerError();
}

namespace {

constexpr gid_t kProductGroup = 4242;

QStringList g_warnings;

void noteWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

enum class Caller { QtLibrary, Dlopen, Dlmopen };

} // namespace

Q_DECLARE_METATYPE(Caller)

class LoadGateTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root; // root's, in the sticky /tmp
    QString m_marker;

    // The planted library copied to `folder` below the fixture as `name`, owned by `owner`.
    QString plant(const QString &folder, const QString &name, uid_t owner)
    {
        const QString path = m_root.filePath(folder + QLatin1Char('/') + name);
        QDir().mkpath(m_root.filePath(folder));
        if (!QFile::copy(QStringLiteral(BM_GATE_PLANTED), path) || ::chown(QFile::encodeName(path), owner, owner) != 0
            || ::chown(QFile::encodeName(m_root.filePath(folder)), owner, owner) != 0)
            return QString();
        return path;
    }

    // Loads through the caller; the error the caller reads, or empty when loaded.
    static QString load(Caller caller, const QString &path)
    {
        const QByteArray file = QFile::encodeName(path);
        switch (caller) {
        case Caller::QtLibrary: {
            QLibrary library(path);
            return library.load() ? QString() : library.errorString();
        }
        case Caller::Dlopen:
            return gateCallerOpen(file) ? QString() : QString::fromLocal8Bit(gateCallerError());
        case Caller::Dlmopen:
            return gateCallerOpenIn(LM_ID_BASE, file) ? QString() : QString::fromLocal8Bit(gateCallerError());
        }
        return QString();
    }

    int markers() const
    {
        QFile file(m_marker);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("taking a group needs root");
        m_marker = m_root.filePath(QStringLiteral("marker"));
        qputenv("BM_GATE_MARKER", QFile::encodeName(m_marker));
        qInstallMessageHandler(noteWarning);
        QVERIFY(!Platform::enterHardenedRuntime());
        // As the set-group-ID client: the granted group effective and saved, the real one root's.
        QVERIFY(::setresgid(0, kProductGroup, kProductGroup) == 0);
        QVERIFY(Platform::holdsGrantedGroup());
    }

    void cleanupTestCase() { ::setresgid(0, 0, 0); }

    void loads_data()
    {
        QTest::addColumn<Caller>("caller");
        QTest::addColumn<QString>("name");
        QTest::newRow("QLibrary") << Caller::QtLibrary << QStringLiteral("qt");
        QTest::newRow("a library's dlopen") << Caller::Dlopen << QStringLiteral("dlopen");
        QTest::newRow("a library's dlmopen, the base namespace") << Caller::Dlmopen << QStringLiteral("dlmopen");
    }

    void loads()
    {
        QFETCH(Caller, caller);
        QFETCH(QString, name);
        const QString users = plant(QStringLiteral("user-") + name, QStringLiteral("libplanted.so"), 65534);
        const QString roots = plant(QStringLiteral("root-") + name, QStringLiteral("libplanted.so"), 0);
        QVERIFY(!users.isEmpty() && !roots.isEmpty());
        const int before = markers();
        g_warnings.clear();

        // Refused twice, logged once, never run; the caller reads why.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QString error = load(caller, users);
            QVERIFY2(error.contains(users + QStringLiteral(" (refused: ")) && error.contains(QStringLiteral("owned by uid 65534")),
                     qPrintable(error));
        }
        QCOMPARE(markers(), before);
        QCOMPARE(g_warnings.filter(users).size(), 1);
        // A name that resolves to nothing fails unlogged: loaders try several names for one.
        const QString missing = roots + QStringLiteral(".avx2");
        QVERIFY(!load(caller, missing).isEmpty());
        QCOMPARE(g_warnings.filter(missing), QStringList());

        // Root's loads.
        QCOMPARE(load(caller, roots), QString());
        QCOMPARE(markers(), before + 1);
    }

    // A graphics driver compiles code and reads the user's caches: refused though root's;
    // libglvnd's dispatcher, which Qt's libraries link, still loads.
    void graphicsDriversAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::newRow("GLX vendor") << QStringLiteral("libGLX_mesa.so.0") << false;
        QTest::newRow("EGL vendor") << QStringLiteral("libEGL_mesa.so.0") << false;
        QTest::newRow("DRI driver") << QStringLiteral("swrast_dri.so") << false;
        QTest::newRow("Gallium") << QStringLiteral("libgallium-24.2.8-1.so") << false;
        QTest::newRow("Mesa's dispatch table") << QStringLiteral("libglapi.so.0") << false;
        QTest::newRow("LLVM") << QStringLiteral("libLLVM-15.so.1") << false;
        QTest::newRow("Vulkan loader") << QStringLiteral("libvulkan.so.1") << false;
        QTest::newRow("Qt's GLX integration") << QStringLiteral("libqxcb-glx-integration.so") << false;
        QTest::newRow("libglvnd's dispatcher") << QStringLiteral("libGLdispatch.so.7") << true;
    }

    void graphicsDriversAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        const QString roots = plant(QStringLiteral("root-graphics"), name, 0);
        QVERIFY(!roots.isEmpty());
        const int before = markers();
        const QString error = load(Caller::Dlopen, roots);
        QCOMPARE(error.isEmpty(), loads);
        QCOMPARE(markers(), before + (loads ? 1 : 0));
        if (!loads)
            QVERIFY2(error.contains(QStringLiteral("no graphics driver runs")), qPrintable(error));
    }

    // Another namespace would have a C library of its own, whose dlopen is not the gate.
    void aNewNamespaceIsRefused()
    {
        const QString roots = plant(QStringLiteral("root-namespace"), QStringLiteral("libplanted.so"), 0);
        const int before = markers();
        QVERIFY(!gateCallerOpenIn(LM_ID_NEWLM, QFile::encodeName(roots)));
        const QString error = QString::fromLocal8Bit(gateCallerError());
        QVERIFY2(error.contains(QStringLiteral("a namespace of its own")), qPrintable(error));
        QCOMPARE(markers(), before);
    }

    // A library opened with RTLD_DEEPBIND would look up its own dlopen in its dependencies (the
    // C library) first: opened through the gate, its loads still pass the gate.
    void aDeepBoundLibraryStillOpensThroughTheGate()
    {
        const QString caller = m_root.filePath(QStringLiteral("root-deep/libgatecaller.so"));
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("root-deep"))));
        QVERIFY(QFile::copy(QStringLiteral(BM_GATE_CALLER), caller));
        void *deep = dlopen(QFile::encodeName(caller), RTLD_NOW | RTLD_DEEPBIND);
        QVERIFY2(deep, dlerror());
        const auto open = reinterpret_cast<void *(*)(const char *)>(dlsym(deep, "gateCallerOpen"));
        QVERIFY(open);
        const QString users = plant(QStringLiteral("user-deep"), QStringLiteral("libplanted.so"), 65534);
        const int before = markers();
        QVERIFY(!open(QFile::encodeName(users)));
        QCOMPARE(markers(), before);
    }

    // Without the granted group the process is the user's own, and so is what it loads.
    void userLibraryLoadsWithoutTheGroup()
    {
        const QString users = plant(QStringLiteral("user-nogroup"), QStringLiteral("libplanted.so"), 65534);
        QVERIFY(::setresgid(0, 0, 0) == 0);
        const int before = markers();
        QCOMPARE(load(Caller::Dlopen, users), QString());
        QCOMPARE(markers(), before + 1);
    }
};

QTEST_GUILESS_MAIN(LoadGateTest)
#include "tst_load_gate.moc"
