// libproc of the simulated Mac: the processes running and the executable of each, as the
// kernel knows it, in the machine's own paths.
#include <libproc.h>

#include "TestSysroot.h"

#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// The path proc_pidpath gives for the process, or the errno it sets prefixed with "errno ".
QString pathOf(int pid)
{
    char path[PROC_PIDPATHINFO_MAXSIZE];
    errno = 0;
    const int length = proc_pidpath(pid, path, sizeof path);
    if (length <= 0)
        return QStringLiteral("errno %1").arg(errno);
    return int(qstrlen(path)) == length ? QFile::decodeName(path) : QStringLiteral("length %1").arg(length);
}

std::vector<int> allPids()
{
    std::vector<int> pids(size_t(proc_listallpids(nullptr, 0)) + 64);
    const int count = proc_listallpids(pids.data(), int(pids.size() * sizeof(int)));
    pids.resize(size_t(std::max(count, 0)));
    return pids;
}

// A copy of sleep at the macOS path inside the machine, ready to run.
QString putSleep(const TestSysroot &mac, const QString &macPath)
{
    const QString host = mac.path(macPath);
    QDir().mkpath(QFileInfo(host).absolutePath());
    if (!QFile::copy(QStringLiteral("/bin/sleep"), host)
        || !QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return host;
}

} // namespace

class TestBsdLibproc : public QObject
{
    Q_OBJECT
private slots:
    void executablesInTheMachineHaveTheirMacPath_data()
    {
        QTest::addColumn<QString>("macPath");
        QTest::newRow("service") << QStringLiteral("/usr/local/BrindlemoorNTFS/BrindlemoorNTFS.d");
        // Only the kernel's mark of a removed file is taken off, never a real name that ends so.
        QTest::newRow("name with the removal mark") << QStringLiteral("/Users/Shared/odd (deleted)");
    }

    void executablesInTheMachineHaveTheirMacPath()
    {
        QFETCH(QString, macPath);
        TestSysroot mac;
        QVERIFY(mac.enter());
        const QString host = putSleep(mac, macPath);
        QVERIFY(!host.isEmpty());
        QProcess process;
        process.start(host, {QStringLiteral("600")});
        QVERIFY(process.waitForStarted());
        const int pid = int(process.processId());

        QCOMPARE(pathOf(pid), macPath);
        const std::vector<int> pids = allPids();
        QVERIFY(std::find(pids.begin(), pids.end(), pid) != pids.end());
        QVERIFY(std::find(pids.begin(), pids.end(), int(::getpid())) != pids.end());

        // Removed while it runs, as the uninstall does: the path it had.
        QVERIFY(QFile::remove(host));
        QCOMPARE(pathOf(pid), macPath);
        process.kill();
        process.waitForFinished();
    }

    void processesOutsideTheMachineKeepTheHostPath()
    {
        TestSysroot mac;
        QVERIFY(mac.enter());
        QCOMPARE(pathOf(int(::getpid())), QCoreApplication::applicationFilePath());
    }

    void failures()
    {
        // No process ever has an id above the kernel's limit.
        QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
        QVERIFY(limit.open(QIODevice::ReadOnly));
        const int beyond = limit.readAll().trimmed().toInt() + 1;
        QVERIFY(beyond > 1);
        QCOMPARE(pathOf(beyond), QStringLiteral("errno %1").arg(ESRCH));
        QCOMPARE(pathOf(0), QStringLiteral("errno %1").arg(ESRCH));
        QCOMPARE(pathOf(-1), QStringLiteral("errno %1").arg(ESRCH));

        char path[PROC_PIDPATHINFO_MAXSIZE + 1];
        errno = 0;
        QCOMPARE(proc_pidpath(int(::getpid()), path, PROC_PIDPATHINFO_SIZE - 1), 0);
        QCOMPARE(errno, ENOMEM);
        QCOMPARE(proc_pidpath(int(::getpid()), path, sizeof path), 0);
        QCOMPARE(errno, EOVERFLOW);

        // A buffer with room for two ids gets two.
        int two[2] = {0, 0};
        QCOMPARE(proc_listallpids(two, int(sizeof two)), 2);
        QVERIFY(two[0] > 0 && two[1] > 0);
    }
};

QTEST_GUILESS_MAIN(TestBsdLibproc)
#include "tst_bsd_libproc.moc"
