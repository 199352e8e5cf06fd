// Header-only, for the desktop client's process tests and its benchmark: runs the client as a user
// with a home and a temporary folder of their own on a simulated Mac, with its trace hook on, and
// waits for lines of its output.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class ClientProcess
{
public:
    // The environment of a user whose files live under `home`, on the simulated Mac `sysroot`.
    static QProcessEnvironment environment(const QString &home, const QString &sysroot,
                                           QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        // The user's runtime folder (the client's single-instance name), private as the system
        // makes it.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("BRINDLEMOOR_SYSROOT"), sysroot);
        env.insert(QStringLiteral("BM_CLIENT_TRACE"), QStringLiteral("1"));
        QDir().mkpath(home + QStringLiteral("/tmp"));
        return env;
    }

    // With `outputFile` the output goes there, shared with a client that this one starts (a
    // restart), which outlives the pipes of this process.
    ClientProcess(const QString &program, const QProcessEnvironment &env,
                  const QStringList &arguments = QStringList(), const QString &outputFile = QString())
        : m_outputFile(outputFile)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (!outputFile.isEmpty())
            m_process.setStandardOutputFile(outputFile, QIODevice::Append);
        m_process.start(program, arguments);
    }
    ~ClientProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }

    QProcess &process() { return m_process; }

    // Everything the client printed so far (standard output and error).
    QString output()
    {
        if (m_outputFile.isEmpty()) {
            m_output += QString::fromUtf8(m_process.readAll());
        } else {
            QFile file(m_outputFile);
            if (file.open(QIODevice::ReadOnly))
                m_output = QString::fromUtf8(file.readAll());
        }
        return m_output;
    }

    bool waitForOutput(const QString &text, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return output().contains(text); }, timeoutMs);
    }

    bool waitForOutput(const QRegularExpression &pattern, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return pattern.match(output()).hasMatch(); }, timeoutMs);
    }

    // The end of the output for a failure message; the whole output goes to `file`.
    QByteArray failText(const QString &file = QStringLiteral("client-output.log"))
    {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(output().toUtf8());
        return output().right(700).toUtf8();
    }

    bool waitForExit(int timeoutMs = 15000) { return m_process.waitForFinished(timeoutMs); }

private:
    QProcess m_process;
    QString m_outputFile;
    QString m_output;
};
