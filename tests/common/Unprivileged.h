// Header-only, so test programs of any component can use it without linking the simulated Mac.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The arguments of setpriv that run PROGRAM ARGS as the unprivileged user and group 65534
// ("nobody") with no supplementary groups, so root's groups cannot grant access.
inline QStringList nobodyArgs(const QString &program, const QStringList &args = QStringList())
{
    return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), program}
           + args;
}

// Gives `path` and everything below it to the unprivileged user and group 65534.
inline bool chownToUser(const QString &path)
{
    QProcess chown;
    chown.start(QStringLiteral("chown"), {"-R", "65534:65534", path});
    return chown.waitForFinished(60000) && chown.exitCode() == 0;
}
