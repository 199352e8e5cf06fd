// The service on a Mac whose /tmp every user writes to: whatever another user left at the
// socket's name before the service started is moved aside and kept, and the service listens.
#include "TestSysroot.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class ServiceSocketPathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class. Root is also needed to run the shell step
        // below as nobody and to create a file owned by uid 0.
        if (geteuid() != 0)
            QSKIP("the service runs as root");
    }

    void whatAUserLeftIsMovedAsideAndTheServiceListens_data()
    {
        QTest::addColumn<QString>("leave"); // run by nobody; $0 is the socket path, $1 a file of root's
        // The words expected in the service's log line. They also pick the check at the end, where
        // anything but a link or a file is taken for a directory, so a new kind needs a branch
        // there.
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory") << "mkdir \"$0\"" << "a directory";
        QTest::newRow("file") << "echo mine > \"$0\"" << "a file";
        QTest::newRow("symbolic link to a file of root's") << "ln -s \"$1\" \"$0\"" << "a symbolic link";
    }

    void whatAUserLeftIsMovedAsideAndTheServiceListens()
    {
        QFETCH(QString, leave);
        QFETCH(QString, kind);
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        const QString tmp = mac.path(QStringLiteral("/tmp"));
        // World-writable with the sticky bit, so nobody can create the entry below; chmod sets
        // this mode exactly, whatever the umask.
        QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
        const QString rootsFile = mac.path(QStringLiteral("/Library/Preferences/root.plist"));
        QVERIFY(QDir().mkpath(QFileInfo(rootsFile).absolutePath()));
        {
            // The inner scope closes the file, so its 7 bytes are written out before the shell and
            // the service run.
            QFile file(rootsFile);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("root's\n") == 7);
        }
        // With sh -c the first argument after the script becomes $0 and the next $1. The final
        // true runs it as nobody, which gives the entry uid 65534.
        const TestSysroot::Run left = mac.run(QStringLiteral("/bin/sh"), {"-c", leave, mac.socketFile(), rootsFile},
                                              60000, true);
        QVERIFY2(left.exitCode == 0, qPrintable(left.describe()));

        QProcess *service = mac.startService();
        QCOMPARE(service->state(), QProcess::Running);
        const QString log = readAll(mac.logFile());
        QVERIFY2(log.contains(QStringLiteral("Local service start listen.")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Found %1 of uid 65534 at the socket path %2 and moved it to %2.moved-")
                                  .arg(kind, mac.socketFile())),
                 qPrintable(log));
        const TestSysroot::Run client = mac.run(mac.installedClient(), {});
        QVERIFY2(client.out.contains(QStringLiteral("received 2012")), qPrintable(client.describe()));

        // Kept as it was under its new name; nothing was done through it.
        const QFileInfoList aside = QDir(tmp).entryInfoList({QStringLiteral("zavntfs-loacl-socket.moved-*")},
                                                            QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        struct stat st {};
        // lstat looks at the entry itself; stat would follow the link and report root's file, uid
        // 0 instead of 65534.
        QCOMPARE(::lstat(QFile::encodeName(aside.first().filePath()).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        if (kind == QLatin1String("a symbolic link"))
            QCOMPARE(aside.first().symLinkTarget(), rootsFile);
        else if (kind == QLatin1String("a file"))
            QCOMPARE(readAll(aside.first().filePath()), QStringLiteral("mine\n"));
        else
            QVERIFY(aside.first().isDir());
        // Checked in all rows but telling for the link: a write through it would have changed this
        // text.
        QCOMPARE(readAll(rootsFile), QStringLiteral("root's\n"));
        QCOMPARE(QFileInfo(rootsFile).ownerId(), 0u);
    }
};

QTEST_GUILESS_MAIN(ServiceSocketPathTest)
#include "tst_service_socketpath.moc"
