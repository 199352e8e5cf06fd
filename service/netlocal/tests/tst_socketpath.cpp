// The socket name in a sticky folder every user writes to: what another user left there is moved
// aside under a new name and kept as it was, the own stale socket is replaced, and the server
// listens either way.
#include "ZAVListener.h"
#include "ZAVSocketPath.h"

#include "RunResult.h"
#include "TestSysroot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QLocalSocket>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What is at a path, without following it: "dir", "file:CONTENT", "link:TARGET", "socket", or
// "" when nothing is.
QString whatIs(const QString &path)
{
    // The link test comes first because isDir() follows links: a link to a folder would otherwise
    // be reported as "dir".
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link:") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("dir");
    // A socket has to be recognised before the open below, which fails on one and would make it
    // look like nothing at all.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    QFile file(path);
    // An entry that cannot be opened gives "" as well, so "" alone does not prove that the path is
    // free.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QStringLiteral("file:") + QString::fromUtf8(file.readAll());
}

// A socket file at the path with nobody listening, owned by `uid`.
bool leaveSocket(const QString &path, uid_t uid)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrcpy() knows no bound, so the length is checked first; a name exactly as long as sun_path
    // is refused too, as its closing zero would not fit.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() creates the socket file, and closing the descriptor does not remove it. That leaves a
    // name on disk which nobody serves.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    // lchown() changes the entry itself. Giving it to another uid needs root, which initTestCase()
    // has made sure of.
    return bound && ::lchown(name.constData(), uid, uid) == 0;
}

} // namespace

// Each test makes a folder of its own, leaves something at the socket name, lets ZAVSocketPath
// start a ZAVListener there, and then checks both that a client gets through and what the folder
// holds afterwards.
class SocketPathTest : public QObject
{
    Q_OBJECT
private slots:
    // A skip in initTestCase() skips the whole class, so the test of the own stale socket does not
    // run without root either.
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("another user leaves things at the socket path (setpriv), as root");
    }

    void leftThingsAreMovedAside_data()
    {
        QTest::addColumn<QString>("leave"); // shell command run by nobody, $0 being the socket path
        QTest::addColumn<QString>("kind");  // what the warning calls it
        QTest::addColumn<QString>("kept");  // what stays under the new name
        QTest::newRow("directory") << "mkdir \"$0\" && echo mine > \"$0/inside\"" << "a directory" << "dir";
        QTest::newRow("file") << "echo mine > \"$0\"" << "a file" << "file:mine\n";
        // Pointing at root's file: neither followed nor replaced through the link.
        QTest::newRow("symbolic link") << "ln -s \"$1\" \"$0\"" << "a symbolic link" << "link:%1";
        QTest::newRow("dangling symbolic link") << "ln -s \"$0.none\" \"$0\"" << "a symbolic link" << "link:%2.none";
        // An empty command makes the test call leaveSocket() with uid 65534 instead of running a
        // shell.
        QTest::newRow("socket of another user") << "" << "a socket" << "socket";
    }

    void leftThingsAreMovedAside()
    {
        QFETCH(QString, leave);
        QFETCH(QString, kind);
        QFETCH(QString, kept);
        TestSysroot mac;
        const QString tmp = mac.path(QStringLiteral("/tmp"));
        QVERIFY(QDir().mkpath(tmp));
        // mkpath() is subject to the umask, so the mode is set explicitly. With the sticky bit
        // nobody can create entries here, while root can still rename them.
        QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
        const QString socket = tmp + QStringLiteral("/zavntfs-loacl-socket");
        const QString rootsFile = mac.path(QStringLiteral("/etc-passwd"));
        {
            QFile file(rootsFile);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("root's\n") == 7);
        }
        // The data rows are built before the folder exists, so they carry placeholders:
        // "link:%2.none" becomes "link:" followed by the socket path and ".none".
        kept.replace(QStringLiteral("%1"), rootsFile).replace(QStringLiteral("%2"), socket);

        if (leave.isEmpty()) {
            QVERIFY(leaveSocket(socket, 65534));
        } else {
            RunOptions asNobody;
            asNobody.asNobody = true;
            // With sh -c the arguments after the command become $0 and $1, here the socket path
            // and root's file.
            const RunResult made = runProgram(QStringLiteral("/bin/sh"), {"-c", leave, socket, rootsFile},
                                              QProcessEnvironment::systemEnvironment(), asNobody);
            QVERIFY2(made.exitCode == 0, qPrintable(made.describe()));
        }

        ZAVListener server;
        QSignalSpy accepted(&server, &ZAVListener::accepted);
        // This has to be set up before listen(). It also demands the warning: the test fails if no
        // matching message arrives. The path is escaped because its dots would match any
        // character.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Found %1 of uid 65534 at the socket path %2 and moved it to %2\\.moved-\\w{8}$")
                                                    .arg(kind, QRegularExpression::escape(socket))));
        QVERIFY2(ZAVSocketPath(socket).listen(server), qPrintable(server.errorString()));
        QLocalSocket client;
        client.connectToServer(socket);
        QVERIFY(client.waitForConnected(10000));
        // The kernel completes a connect from the listen queue, so the client can be connected
        // before the server accepts. The signal's first argument is the accepted descriptor, which
        // the test closes itself.
        QVERIFY(accepted.wait(10000));
        ::close(accepted.first().first().toInt());

        // QDir::System is needed for sockets and dangling links, which entryList() otherwise
        // leaves out.
        const QStringList aside = QDir(tmp).entryList({QStringLiteral("zavntfs-loacl-socket.moved-*")},
                                                      QDir::AllEntries | QDir::System | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(whatIs(tmp + QLatin1Char('/') + aside.first()), kept);
        if (kind == QLatin1String("a directory"))
            QCOMPARE(whatIs(tmp + QLatin1Char('/') + aside.first() + QStringLiteral("/inside")),
                     QStringLiteral("file:mine\n"));
        // Content and owner together show that the link was not followed, neither by a write nor
        // by a change of owner.
        QCOMPARE(whatIs(rootsFile), QStringLiteral("file:root's\n"));
        QCOMPARE(QFileInfo(rootsFile).ownerId(), 0u);
    }

    void theOwnStaleSocketIsReplaced()
    {
        TestSysroot mac;
        const QString tmp = mac.path(QStringLiteral("/tmp"));
        QVERIFY(QDir().mkpath(tmp));
        const QString socket = tmp + QStringLiteral("/zavntfs-loacl-socket");
        QVERIFY(leaveSocket(socket, ::geteuid()));

        ZAVListener server;
        QVERIFY2(ZAVSocketPath(socket).listen(server), qPrintable(server.errorString()));
        QLocalSocket client;
        client.connectToServer(socket);
        QVERIFY(client.waitForConnected(10000));
        // The socket is the only entry, so the stale one was not kept under a ".moved-" name.
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zavntfs-loacl-socket")});
    }
};

QTEST_GUILESS_MAIN(SocketPathTest)
#include "tst_socketpath.moc"
