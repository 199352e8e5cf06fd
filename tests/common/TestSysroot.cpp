#include "TestSysroot.h"

#include "Unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kInstallDir[] = "/usr/local/BrindlemoorNTFS/";
const char kClientExecutable[] = "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";

const char kVersionPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>CFBundleIdentifier</key>\n\t<string>com.tallowmere.ui</string>\n"
    "\t<key>CFBundleVersion</key>\n\t<string>26.1.7</string>\n"
    "</dict>\n</plist>\n";

const char kKextPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>CFBundleIdentifier</key>\n\t<string>com.tallowmere.kext</string>\n"
    "</dict>\n</plist>\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

TestSysroot::TestSysroot() : m_dir(QStringLiteral("/tmp/bm.XXXXXX")) {}

TestSysroot::~TestSysroot()
{
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    // A disk detached by the test already makes macsim say so, which changes nothing.
    for (const QString &disk : qAsConst(m_disks))
        macsim({QStringLiteral("detach"), disk});
}

QString TestSysroot::builtService() { return QStringLiteral(BM_SERVICE_BIN); }
QString TestSysroot::builtClient() { return QStringLiteral(BM_CLIENT_BIN); }

QString TestSysroot::path(const QString &macPath) const
{
    return m_dir.path() + macPath;
}

QString TestSysroot::installedService() const
{
    return path(QString::fromLatin1(kInstallDir) + QStringLiteral("BrindlemoorNTFS.d"));
}

QString TestSysroot::installedClient() const
{
    return path(QString::fromLatin1(kClientExecutable));
}

QString TestSysroot::logFile() const
{
    return path(QString::fromLatin1(kInstallDir) + QStringLiteral("BrindlemoorNTFS.log"));
}

QString TestSysroot::socketFile() const
{
    return path(QStringLiteral("/tmp/zavntfs-loacl-socket"));
}

QProcessEnvironment TestSysroot::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDLEMOOR_SYSROOT"), m_dir.path());
    return env;
}

bool TestSysroot::install(const QString &from, const QString &macPath)
{
    const QString to = path(macPath);
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        m_error = QStringLiteral("cannot install %1 at %2").arg(from, to);
        return false;
    }
    // Installed programs belong to root and only root may change them.
    const QByteArray native = QFile::encodeName(to);
    if (chown(native.constData(), 0, 0) != 0 || chmod(native.constData(), 0755) != 0) {
        m_error = QStringLiteral("cannot make %1 root-owned").arg(to);
        return false;
    }
    return true;
}

bool TestSysroot::setUp()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    // Unprivileged test runs must be able to reach the programs inside.
    chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    const Run init = macsim({QStringLiteral("init")});
    if (init.exitCode != 0) {
        m_error = QStringLiteral("macsim init failed: ") + init.all();
        return false;
    }
    const QString installDir = QString::fromLatin1(kInstallDir);
    if (!install(builtService(), installDir + QStringLiteral("BrindlemoorNTFS.d"))
        || !install(builtClient(), QString::fromLatin1(kClientExecutable)))
        return false;
    if (!writeFile(path(installDir + QStringLiteral("BrindlemoorNTFS.app/Contents/Info.plist")),
                   kVersionPlist)
        || !writeFile(path(installDir + QStringLiteral("ntfs.kext/Contents/Info.plist")), kKextPlist)) {
        m_error = QStringLiteral("cannot write the bundles");
        return false;
    }
    return true;
}

TestSysroot::Run TestSysroot::run(const QString &program, const QStringList &args, int timeoutMs,
                                  bool asNobody, const QProcessEnvironment *env) const
{
    QProcess process;
    process.setProcessEnvironment(env ? *env : environment());
    if (asNobody)
        process.start(QStringLiteral("setpriv"), nobodyArgs(program, args));
    else
        process.start(program, args);
    Run result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TestSysroot::Run TestSysroot::macsim(const QStringList &args) const
{
    return run(QStringLiteral(BM_MACSIM_BIN), QStringList{QStringLiteral("--sysroot"), m_dir.path()} + args);
}

QString TestSysroot::attach(const QStringList &args)
{
    const Run result = macsim(QStringList{QStringLiteral("attach")} + args);
    const QString disk = result.out.trimmed();
    if (result.exitCode != 0 || !disk.startsWith(QLatin1String("disk"))) {
        m_error = result.all();
        return QString();
    }
    m_disks << disk;
    return disk;
}

QProcess *TestSysroot::start(const QString &program, const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, args);
    process->waitForStarted(10000);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QProcess *TestSysroot::startService()
{
    QProcess *service = start(installedService(), {QStringLiteral("start")});
    QElapsedTimer clock;
    clock.start();
    // Listening is the last step of start-up, and the service logs it.
    auto listening = [this] {
        QFile log(logFile());
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Local service start listen.");
    };
    while (!listening() && service->state() == QProcess::Running && clock.elapsed() < 30000)
        QThread::msleep(20);
    return service;
}
