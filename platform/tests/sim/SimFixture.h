#pragma once

// A throw-away simulated Mac for one test: its own short sysroot under /tmp, set up with macsim
// init, with helpers to run macsim and the stand-in tools in it. The destructor detaches every
// disk (releasing loop devices) and removes the sysroot.
#include "Unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

struct Run {
    int exitCode = -1;
    bool crashed = false;
    bool finished = false;
    QString out;
    QString err;
};

class SimFixture
{
public:
    // With `asUser`, every command runs as the unprivileged user 65534, which owns the sysroot.
    explicit SimFixture(bool asUser = false)
        : m_dir(QStringLiteral("/tmp/bm.XXXXXX")), m_asUser(asUser)
    {
        if (m_asUser) {
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther);
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), m_dir.path()});
        }
        m_ready = macsim({QStringLiteral("init")}).exitCode == 0;
    }
    ~SimFixture()
    {
        const QJsonObject state = QJsonDocument::fromJson(macsim({QStringLiteral("list")}).out.toUtf8()).object();
        for (const QJsonValue &d : state.value(QLatin1String("disks")).toArray())
            if (d.toObject().value(QLatin1String("whole")).toBool())
                macsim({QStringLiteral("detach"), d.toObject().value(QLatin1String("bsdName")).toString()});
    }

    bool ready() const { return m_ready; }
    QString root() const { return m_dir.path(); }
    QString host(const QString &macPath) const { return m_dir.path() + macPath; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRINDLEMOOR_SYSROOT"), root());
        env.insert(QStringLiteral("PATH"), QStringLiteral("%1/usr/sbin:%1/usr/bin:%1/bin:%1/sbin:/usr/bin:/bin").arg(root()));
        return env;
    }

    Run run(const QString &program, const QStringList &args, int timeoutMs = 30000,
            const QString &workingDir = QString(), bool asUser = false) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        if (m_asUser || asUser)
            p.start(QStringLiteral("setpriv"), nobodyArgs(program, args));
        else
            p.start(program, args);
        Run r;
        r.finished = p.waitForFinished(timeoutMs);
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
        }
        r.exitCode = p.exitCode();
        r.crashed = p.exitStatus() == QProcess::CrashExit;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Run macsim(const QStringList &args) const { return run(QStringLiteral(BM_MACSIM), args); }
    // A stand-in tool by its macOS path ("/usr/sbin/diskutil").
    Run tool(const QString &macPath, const QStringList &args, int timeoutMs = 30000) const
    {
        return run(host(macPath), args, timeoutMs);
    }

    // A stand-in tool run by the unprivileged user, as the client runs diskutil.
    Run userTool(const QString &macPath, const QStringList &args) const
    {
        return run(host(macPath), args, 30000, QStringLiteral("/"), true);
    }

    QJsonObject state() const
    {
        QFile f(host(QStringLiteral("/.macsim/state.json")));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    QList<QJsonObject> calls() const
    {
        QList<QJsonObject> out;
        QFile f(host(QStringLiteral("/.macsim/calls.jsonl")));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out << QJsonDocument::fromJson(line).object();
        return out;
    }

    // A sparse image file inside the sysroot, optionally with a file-system signature.
    QString image(const QString &name, qint64 size, const QByteArray &bootSector = QByteArray()) const
    {
        const QString path = root() + QStringLiteral("/") + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.resize(size);
        if (!bootSector.isEmpty())
            f.write(bootSector);
        f.close();
        if (m_asUser)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), path});
        return path;
    }

    // A minimal boot sector that names the file system at offset 3, as NTFS and exFAT do.
    static QByteArray oemBootSector(const QByteArray &oem)
    {
        QByteArray s(512, '\0');
        s.replace(3, oem.size(), oem);
        s[510] = char(0x55);
        s[511] = char(0xAA);
        return s;
    }

    // Whether the unprivileged user can run the built programs (the build tree may lie in a
    // directory closed to other users).
    static bool userCanRunTools()
    {
        if (::geteuid() != 0)
            return false;
        QProcess p;
        p.start(QStringLiteral("setpriv"), nobodyArgs(QStringLiteral(BM_MACSIM)));
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 2;
    }

    static bool loopDevicesUsable() { return ::geteuid() == 0 && QFile::exists(QStringLiteral("/dev/loop-control")); }

    static QString losetupList()
    {
        QProcess p;
        p.start(QStringLiteral("losetup"), {QStringLiteral("-a")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    QTemporaryDir m_dir;
    bool m_asUser = false;
    bool m_ready = false;
};
