// The one simulated Mac of a test: a fresh sysroot under /tmp (/var/tmp where /tmp is mounted
// nosuid) that the test lays out as far as it needs (machine state only, macsim init, or the
// product installed), with the ways to run programs in it. Everything it started is stopped,
// every disk macsim attached is detached (releasing its loop devices) and the sysroot removed
// when it goes away.
#pragma once

#include "RunResult.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class SimState;
namespace Sim {
struct Disk;
}

class TestSysroot
{
public:
    using Run = RunResult;
    enum class Owner { Root, Nobody };

    // With Owner::Nobody the sysroot belongs to the unprivileged user 65534 and every program
    // the fixture runs runs as that user.
    explicit TestSysroot(Owner owner = Owner::Root);
    ~TestSysroot();
    TestSysroot(const TestSysroot &) = delete;
    TestSysroot &operator=(const TestSysroot &) = delete;

    // Ways to lay the machine out; each is false with the reason in error().
    // `macsim init`: the macOS folders, the stand-in tools and a machine state.
    bool init();
    // init() and the product installed (`cmake --install` of this build), with `client`
    // (bm-client unless given) as the application's executable, signed as cmake --install signs
    // the client: root:<product group>, mode 2755.
    bool setUp(const QString &client = builtClient());
    // Signs the installed client as setUp does, after a test put another program there.
    bool signClient();
    // Makes the product group when the system lacks it, as cmake --install does.
    static bool makeProductGroup(QString *error = nullptr);
    // The product as this build installs it (`cmake --install` with the sysroot as prefix).
    // False with the reason when the sysroot lies on a file system mounted nosuid, where the
    // client's set-group-ID bit does nothing (neither /tmp nor /var/tmp allows set-ID).
    bool installProduct();
    // Replaces the product version in the install directory's Info.plist, where the service
    // reads it.
    bool setInstalledVersion(const QByteArray &version);
    // Names the sysroot in this process's environment, for code under test that runs in the
    // test itself, with an empty machine state (no macsim init) unless init() ran.
    bool enter();

    QString error() const { return m_error; }
    QString root() const { return m_dir.path(); }
    // The host path of a macOS path inside this machine.
    QString path(const QString &macPath) const { return root() + macPath; }
    // The environment programs run in: the sysroot named, its tools first on the PATH.
    QProcessEnvironment environment() const;

    QString installedService() const;
    QString installedClient() const;
    static QString builtClient();
    QString logFile() const;
    QString socketFile() const;

    // Points the service at a vendor web service (the "VendorBaseURL" of its preferences).
    // Until then it is http://127.0.0.1:9, where nothing listens, so no test reaches outside.
    bool setVendorBaseUrl(const QString &url);
    // Adds PEM certificates to the machine's trust store.
    bool trust(const QByteArray &pem);

    // Runs a program to its end.
    Run run(const QString &program, const QStringList &args, int timeoutMs = 60000,
            bool asNobody = false, const QProcessEnvironment *env = nullptr) const;
    Run run(const QString &program, const QStringList &args, const RunOptions &options) const;
    Run macsim(const QStringList &args) const;
    // A stand-in tool by its macOS path ("/usr/sbin/diskutil").
    Run tool(const QString &macPath, const QStringList &args, int timeoutMs = 30000) const;
    // A stand-in tool run by the unprivileged user from "/", as the client runs diskutil.
    Run userTool(const QString &macPath, const QStringList &args) const;
    // `macsim attach` with these arguments: the new disk's BSD name ("disk2"), or empty with the
    // reason in error().
    QString attach(const QStringList &args);

    // Starts the installed service with "start" and waits until it logs that it listens.
    QProcess *startService();
    // Starts a program and leaves it running until the sysroot goes away.
    QProcess *start(const QString &program, const QStringList &args);

    // The machine state file as JSON, and the stand-in tools' calls, one object per call.
    QJsonObject state() const;
    QList<QJsonObject> calls() const;
    // The machine state for direct changes by the test.
    SimState machine() const;
    // An external USB stick "diskN" with one partition "diskNs1" holding a volume of `kind`,
    // written into the machine state (no device behind it).
    void addStick(int number, const QString &label, const QString &kind = QStringLiteral("ntfs"),
                  const QString &serial = QStringLiteral("AA0011"));
    void setNtfsRegistered(bool registered);
    void setDisk(const QString &bsdName, const std::function<void(Sim::Disk &)> &change);

    // A sparse image file inside the sysroot, optionally starting with a boot sector.
    QString image(const QString &name, qint64 size, const QByteArray &bootSector = QByteArray()) const;
    // The sample NTFS volume of Debian's forensics samples, unpacked to `name` in the sysroot:
    // its path, or empty when it cannot be unpacked (forensics-samples-ntfs is not installed).
    QString ntfsSample(const QString &name) const;
    // A minimal boot sector that names the file system at offset 3, as NTFS and exFAT do.
    static QByteArray oemBootSector(const QByteArray &oem);

    // Whether the unprivileged user can run the built programs (the build tree may lie in a
    // directory closed to other users).
    static bool userCanRunTools();
    static bool loopDevicesUsable();
    static QString losetupList();

private:
    // Puts a copy of the program at the macOS path, owned by root and only changeable by root.
    bool putProgram(const QString &from, const QString &macPath);
    // The options with the run as nobody when the sysroot belongs to nobody.
    RunOptions withOwner(RunOptions options) const;

    QTemporaryDir m_dir;
    Owner m_owner;
    bool m_initialised = false;
    bool m_entered = false;
    QString m_error;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
