// The one simulated Mac of a test: lays out a sysroot, runs programs in it and cleans up after.
#include "TestSysroot.h"

#include "Unprivileged.h"
#include "platform/CodeSignature.h"
#include "sim/SimState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Lays out a throwaway machine under a temporary root, runs programs against it and undoes it all
// in the destructor. Mac paths become host paths by putting the root in front, and child processes
// learn that root from one environment variable. The runs that go to their end pass through
// withOwner(), which adds the unprivileged user where the root belongs to it, while start() keeps
// long-running programs in m_processes. A full set-up goes in a fixed order: init(),
// installProduct(), the client's copy, then its signature. The bool steps stop at the first
// failure, and the destructor relies on m_initialised and m_entered to know what to undo.
const char kSysrootVariable[] = "BRINDLEMOOR_SYSROOT";
// Ends in a slash, so file names are appended directly; path() then puts the root in front.
const char kInstallDir[] = "/usr/local/BrindlemoorNTFS/";
const char kClientExecutable[] = "/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS";
// Serves as both user and group id in giveToNobody().
constexpr uid_t kNobody = 65534;

// Changes this one path only, not what a folder contains, so files made later need their own call,
// as in image() and ntfsSample(). Giving a file away takes root.
bool giveToNobody(const QString &path)
{
    return ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

// A folder that cannot be examined counts as not allowing set-ID, so sysrootTemplate() moves on to
// the next one.
bool allowsSetId(const char *folder)
{
    struct statvfs fileSystem {};
    return ::statvfs(folder, &fileSystem) == 0 && !(fileSystem.f_flag & ST_NOSUID);
}

// Where the simulated Macs go: the installed client is set-group-ID, which a file system mounted
// nosuid (a tmpfs /tmp on newer Debian releases) ignores. /tmp when it allows set-ID, else
// /var/tmp; both short, as the service's socket path inside must fit 107 bytes. With neither,
// /tmp, and installProduct() says why it refuses.
QString sysrootTemplate()
{
    for (const char *folder : {"/tmp", "/var/tmp"})
        if (allowsSetId(folder))
            return QLatin1String(folder) + QStringLiteral("/bm.XXXXXX");
    return QStringLiteral("/tmp/bm.XXXXXX");
}

} // namespace

// QTemporaryDir creates its folder for the owner alone (0700), hence the wider mode. It replaces
// the X's of the template with random characters, which keeps tests running side by side apart.
TestSysroot::TestSysroot(Owner owner) : m_dir(sysrootTemplate()), m_owner(owner)
{
    // Unprivileged runs must be able to reach the programs inside.
    ::chmod(QFile::encodeName(root()).constData(), 0755);
    if (m_owner == Owner::Nobody)
        giveToNobody(root());
}

// The order matters: running programs stop first, then the disks are detached while the state file
// and the folder still exist, and the variable goes last. Only after this body does m_dir's own
// destructor delete the tree.
TestSysroot::~TestSysroot()
{
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            // A polite request first, so that the program can shut down by itself; one that
            // ignores it is killed after 5 seconds.
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    // Every whole disk still attached, however the test attached it; a disk the test detached
    // itself is no longer listed.
    if (m_initialised) {
        // Partitions are listed beside their disk, so only entries marked whole are detached. The
        // array is a copy read once, so macsim may rewrite the state file during the loop.
        for (const QJsonValue &disk : state().value(QLatin1String("disks")).toArray()) {
            const QJsonObject d = disk.toObject();
            if (d.value(QLatin1String("whole")).toBool())
                macsim({QStringLiteral("detach"), d.value(QLatin1String("bsdName")).toString()});
        }
    }
    // The variable is removed, not put back to an earlier value, so only one entered sysroot at a
    // time makes sense in a process.
    if (m_entered)
        qunsetenv(kSysrootVariable);
}

bool TestSysroot::init()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    const Run result = macsim({QStringLiteral("init")});
    if (result.exitCode != 0) {
        m_error = QStringLiteral("macsim init failed: ") + result.describe();
        return false;
    }
    // From here on the destructor asks macsim to detach disks, and enter() leaves the machine
    // state as it is.
    m_initialised = true;
    return true;
}

// The chain stops at the first failure and its order is needed: the copy replaces the executable
// that the installation put there, and putProgram() leaves it root:root with mode 0755, so signing
// has to come last.
bool TestSysroot::setUp(const QString &client)
{
    if (!init())
        return false;
    // A stand-in in place of the application's executable, with the client's code signature:
    // the service serves only that one.
    return installProduct() && putProgram(client, QString::fromLatin1(kClientExecutable))
           && signClient();
}

// Needs the client in place already and the product group known to the system; makeProductGroup()
// can create the latter. Changing the owner takes root.
bool TestSysroot::signClient()
{
    const QByteArray client = QFile::encodeName(installedClient());
    const Platform::CodeSignature signature;
    if (!signature.known()) {
        m_error = QStringLiteral("the product group %1 is missing").arg(signature.identity());
        return false;
    }
    // As cmake --install leaves it; chown clears the set-group-ID bit, so the mode comes after.
    if (::chown(client.constData(), 0, gid_t(signature.gid())) != 0
        || ::chmod(client.constData(), 02755) != 0) {
        m_error = QStringLiteral("cannot make %1 set-group-ID").arg(installedClient());
        return false;
    }
    return true;
}

// Success is judged by whether the group exists at the end, not by groupadd's exit code. A run
// that loses the race fails, but the next check finds the group and ends the loop. The error text
// may therefore be filled in although the result is true.
bool TestSysroot::makeProductGroup(QString *error)
{
    const QString group = Platform::CodeSignature::identity();
    // Tests at the same time may all find it missing: only the first groupadd makes it.
    for (int attempt = 0; attempt < 5 && !Platform::CodeSignature().known(); ++attempt) {
        const RunResult added = runProgram(QStringLiteral("groupadd"), {QStringLiteral("--system"), group},
                                           QProcessEnvironment::systemEnvironment());
        if (added.exitCode != 0 && error)
            *error = added.all();
    }
    return Platform::CodeSignature().known();
}

// Can be used without init(), as it needs only the folder. The preferences are written after the
// installation, so every installed product starts with the unreachable vendor address.
bool TestSysroot::installProduct()
{
    // The installed client is set-group-ID; where that bit does nothing the service would
    // refuse it without a word.
    if (!allowsSetId(QFile::encodeName(root()).constData())) {
        m_error = QStringLiteral("%1 lies on a file system mounted nosuid: the client's "
                                 "set-group-ID bit does nothing there and the service would serve "
                                 "no client; give /tmp or /var/tmp a file system without nosuid")
                      .arg(root());
        return false;
    }
    const Run installed = run(QStringLiteral(BM_CMAKE_COMMAND),
                              {QStringLiteral("--install"), QStringLiteral(BM_BUILD_DIR),
                               QStringLiteral("--prefix"), root()});
    if (installed.exitCode != 0) {
        m_error = QStringLiteral("cmake --install failed: ") + installed.describe();
        return false;
    }
    if (!setVendorBaseUrl(QStringLiteral("http://127.0.0.1:9"))) {
        m_error = QStringLiteral("cannot write the service's preferences");
        return false;
    }
    return true;
}

// Changes the environment of the whole test process, so call it before the code under test looks
// up the root. Unlike init() it runs no program.
bool TestSysroot::enter()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    qputenv(kSysrootVariable, QFile::encodeName(root()));
    m_entered = true;
    // Without macsim's layout, the volumes folder is made here, and a change that alters nothing
    // passes through SimState to give the machine its state.
    if (!m_initialised) {
        QDir().mkpath(path(QStringLiteral("/Volumes")));
        machine().modify([](Sim::State &) { return true; });
    }
    return true;
}

// Rewrites the whole file with just the identifier and the version, so other keys from the
// installation are gone. The folder is not created here, so the product must be installed first.
// The version goes into the XML as given, without escaping.
bool TestSysroot::setInstalledVersion(const QByteArray &version)
{
    QFile plist(path(QString::fromLatin1(kInstallDir) + QStringLiteral("BrindlemoorNTFS.app/Contents/Info.plist")));
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "\t<key>CFBundleIdentifier</key>\n\t<string>com.tallowmere.ui</string>\n"
                            "\t<key>CFBundleVersion</key>\n\t<string>"
                            + version + "</string>\n</dict>\n</plist>\n";
    if (!plist.open(QIODevice::WriteOnly | QIODevice::Truncate) || plist.write(text) != text.size()) {
        m_error = QStringLiteral("cannot write ") + plist.fileName();
        return false;
    }
    return true;
}

QString TestSysroot::builtClient() { return QStringLiteral(BM_CLIENT_BIN); }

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

// A Unix socket address has room for few bytes. With the longer template the root takes 18 and
// this path 25, so 43 in all, well below 107.
QString TestSysroot::socketFile() const
{
    return path(QStringLiteral("/tmp/zavntfs-loacl-socket"));
}

// Starts from the test's own environment and replaces two entries. One arg() call fills in every
// %1, so a root of /tmp/bm.abc gives /tmp/bm.abc/usr/sbin and so on, with the host's /usr/bin and
// /bin last for commands the machine lacks.
QProcessEnvironment TestSysroot::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSysrootVariable), root());
    env.insert(QStringLiteral("PATH"),
               QStringLiteral("%1/usr/sbin:%1/usr/bin:%1/bin:%1/sbin:/usr/bin:/bin").arg(root()));
    return env;
}

bool TestSysroot::putProgram(const QString &from, const QString &macPath)
{
    const QString to = path(macPath);
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy() refuses to overwrite, so an earlier program at this path has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        m_error = QStringLiteral("cannot put %1 at %2").arg(from, to);
        return false;
    }
    // Installed programs belong to root and only root may change them.
    const QByteArray native = QFile::encodeName(to);
    if (::chown(native.constData(), 0, 0) != 0 || ::chmod(native.constData(), 0755) != 0) {
        m_error = QStringLiteral("cannot make %1 root-owned").arg(to);
        return false;
    }
    return true;
}

// Replaces the whole preferences file, so a later call wins over the address set by
// installProduct(). It leaves error() untouched; the caller has to report a false result.
bool TestSysroot::setVendorBaseUrl(const QString &url)
{
    const QByteArray plist = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n")
        + "\t<key>VendorBaseURL</key>\n\t<string>" + url.toUtf8() + "</string>\n</dict>\n</plist>\n";
    QFile file(path(QStringLiteral("/Library/Preferences/com.tallowmere.d.plist")));
    QDir().mkpath(QFileInfo(file).absolutePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(plist) == plist.size();
}

// Appends, so certificates from several calls are all kept.
bool TestSysroot::trust(const QByteArray &pem)
{
    QFile store(path(QStringLiteral("/etc/ssl/cert.pem")));
    QDir().mkpath(QFileInfo(store).absolutePath());
    return store.open(QIODevice::WriteOnly | QIODevice::Append) && store.write(pem) == pem.size();
}

// A given environment is used exactly as it is: environment() is not merged in, so it must name
// the sysroot itself if the program needs it. Without one, the other overload supplies the usual
// environment.
TestSysroot::Run TestSysroot::run(const QString &program, const QStringList &args, int timeoutMs,
                                  bool asNobody, const QProcessEnvironment *env) const
{
    RunOptions options;
    options.timeoutMs = timeoutMs;
    options.asNobody = asNobody;
    return env ? runProgram(program, args, *env, withOwner(options)) : run(program, args, options);
}

TestSysroot::Run TestSysroot::run(const QString &program, const QStringList &args,
                                  const RunOptions &options) const
{
    return runProgram(program, args, environment(), withOwner(options));
}

// Can only add the unprivileged user, never take it away: a root-owned sysroot may still run
// single programs as nobody, but one owned by nobody runs none as root.
RunOptions TestSysroot::withOwner(RunOptions options) const
{
    options.asNobody = options.asNobody || m_owner == Owner::Nobody;
    return options;
}

// The program is the one from the build tree, not a copy inside the sysroot. Its arguments do not
// say which machine is meant; the environment does.
TestSysroot::Run TestSysroot::macsim(const QStringList &args) const
{
    return run(QStringLiteral(BM_MACSIM_BIN), args, 30000);
}

TestSysroot::Run TestSysroot::tool(const QString &macPath, const QStringList &args, int timeoutMs) const
{
    return run(path(macPath), args, timeoutMs);
}

TestSysroot::Run TestSysroot::userTool(const QString &macPath, const QStringList &args) const
{
    RunOptions options;
    options.timeoutMs = 30000;
    options.workingDirectory = QStringLiteral("/");
    options.asNobody = true;
    return run(path(macPath), args, options);
}

// Both a zero exit code and a name beginning with "disk" are required, so unexpected output is
// never passed on as a device name.
QString TestSysroot::attach(const QStringList &args)
{
    const Run result = macsim(QStringList{QStringLiteral("attach")} + args);
    const QString disk = result.out.trimmed();
    if (result.exitCode != 0 || !disk.startsWith(QLatin1String("disk"))) {
        m_error = result.all();
        return QString();
    }
    return disk;
}

// The returned pointer stays owned by m_processes and must not be deleted. It remains valid when
// the list grows, as the list moves only the unique_ptr. A program that failed to start is
// returned too, with state() NotRunning.
QProcess *TestSysroot::start(const QString &program, const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    // Nobody reads these outputs, so they are discarded instead of piling up in QProcess's
    // buffers.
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
    // Also ends when the service exits or after 30 seconds, so a returned process does not prove
    // that it listens; the caller can check its state.
    while (!listening() && service->state() == QProcess::Running && clock.elapsed() < 30000)
        QThread::msleep(20);
    return service;
}

// A missing or unparsable file gives an empty object, so lookups in it yield defaults. The file is
// read afresh on each call.
QJsonObject TestSysroot::state() const
{
    QFile file(path(QStringLiteral("/.macsim/state.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The file holds one JSON object per line. The text after the last newline is empty and is
// skipped, so it does not count as a call.
QList<QJsonObject> TestSysroot::calls() const
{
    QList<QJsonObject> out;
    QFile file(path(QStringLiteral("/.macsim/calls.jsonl")));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                out << QJsonDocument::fromJson(line).object();
    return out;
}

SimState TestSysroot::machine() const
{
    return SimState(root());
}

// Only the state changes, in a single modify() that adds the disk and its partition together. The
// number must not be in use already, as no check is made here.
void TestSysroot::addStick(int number, const QString &label, const QString &kind, const QString &serial)
{
    machine().modify([&](Sim::State &s) {
        const QString whole = QStringLiteral("disk%1").arg(number);
        Sim::Disk d;
        d.bsdName = whole;
        d.deviceNode = QStringLiteral("/dev/") + whole;
        d.parent = whole;
        d.whole = true;
        d.mediaName = QStringLiteral("Flash Disk");
        d.usbSerial = serial;
        d.protocol = QStringLiteral("USB");
        d.size = 64023257088;
        d.content = QStringLiteral("FDisk_partition_scheme");
        s.disks.append(d);

        // A copy of the whole disk, so the parent name, serial number and protocol carry over and
        // only what differs is set below.
        Sim::Disk p = d;
        p.bsdName = whole + QStringLiteral("s1");
        p.deviceNode = QStringLiteral("/dev/") + p.bsdName;
        p.whole = false;
        p.partitionIndex = 1;
        // The partition starts 1 MiB (1048576 bytes) into the disk and fills the rest: 64022208512
        // + 1048576 = 64023257088, the size of the disk.
        p.size = 64022208512;
        p.offset = 1048576;
        p.fsKind = kind;
        p.volumeName = label;
        p.content = kind == QLatin1String("ntfs") ? QStringLiteral("Windows_NTFS") : QStringLiteral("DOS_FAT_32");
        s.disks.append(p);
        return true;
    });
}

void TestSysroot::setNtfsRegistered(bool registered)
{
    machine().setNtfsRegistered(registered);
}

void TestSysroot::setDisk(const QString &bsdName, const std::function<void(Sim::Disk &)> &change)
{
    machine().updateDisk(bsdName, change);
}

// An existing file of that name is overwritten.
QString TestSysroot::image(const QString &name, qint64 size, const QByteArray &bootSector) const
{
    const QString file = root() + QStringLiteral("/") + name;
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Growing the file first leaves a hole that takes up no disk space. The position stays at
        // 0, so the boot sector then lands on the first bytes without changing the size, provided
        // it is no longer than the image.
        f.resize(size);
        if (!bootSector.isEmpty())
            f.write(bootSector);
        f.close();
    }
    if (m_owner == Owner::Nobody)
        giveToNobody(file);
    return file;
}

// xz writes straight into the file and runs as the test's own user, not through run(), so the
// result is handed to nobody afterwards.
QString TestSysroot::ntfsSample(const QString &name) const
{
    const QString file = root() + QStringLiteral("/") + name;
    QProcess xz;
    xz.setStandardOutputFile(file);
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), QStringLiteral("/usr/share/forensics-samples/fs.ntfs.xz")});
    if (!xz.waitForFinished(60000) || xz.exitCode() != 0)
        return QString();
    if (m_owner == Owner::Nobody)
        giveToNobody(file);
    return file;
}

// The name replaces as many bytes as it has, so the sector stays 512 long: an 8-byte name fills
// offsets 3 to 10. The last two bytes are the usual 55 AA boot signature.
QByteArray TestSysroot::oemBootSector(const QByteArray &oem)
{
    QByteArray sector(512, '\0');
    sector.replace(3, oem.size(), oem);
    sector[510] = char(0x55);
    sector[511] = char(0xAA);
    return sector;
}

// Switching to another user takes root, so without it the answer is no and nothing is run. A
// program that cannot be started leaves exitCode at -1, which differs from the 2 expected here.
bool TestSysroot::userCanRunTools()
{
    if (::geteuid() != 0)
        return false;
    RunOptions options;
    options.timeoutMs = 10000;
    options.asNobody = true;
    // macsim without arguments prints its usage and exits with 2.
    return runProgram(QStringLiteral(BM_MACSIM_BIN), {}, QProcessEnvironment::systemEnvironment(), options)
               .exitCode
           == 2;
}

// Looks only for root and the control device; no loop device is set up to try it out.
bool TestSysroot::loopDevicesUsable()
{
    return ::geteuid() == 0 && QFile::exists(QStringLiteral("/dev/loop-control"));
}

// Covers the loop devices of the whole host, including those that other programs or tests have set
// up.
QString TestSysroot::losetupList()
{
    return runProgram(QStringLiteral("losetup"), {QStringLiteral("-a")},
                      QProcessEnvironment::systemEnvironment())
        .out;
}
