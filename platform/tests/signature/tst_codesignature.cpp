/*
 * Each test makes a socket as root, lets a forked child with altered ids send or connect on it,
 * and checks in the parent what arrived. asSetgidChild waits for the child to exit before the
 * parent reads, so the bytes, their credentials and a pending connection have to stay queued in
 * the kernel after the sender is gone. Only the exit status comes back from the child, so a step
 * returns 0 for success. receive then collects the sender that Platform::receiveChunk reports.
 */
#include "platform/CodeSignature.h"

#include <QtTest>
#include <cstddef>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// What the kernel names as the sender on a local socket, for a process whose effective group is
// not its real one, as in the set-group-ID client.
class CodeSignatureTest : public QObject
{
    Q_OBJECT

    static constexpr gid_t kUser = 65534;
    static constexpr gid_t kProduct = 4242;

    // Runs `step` in a child that has become uid 65534 with the product group as its effective
    // group only; the step's result is the child's exit status.
    template <typename Step>
    static int asSetgidChild(Step step)
    {
        const pid_t child = fork();
        if (child == 0) {
            // Groups change first, while the child is still root; after setresuid it could no
            // longer set them. The result is real group 65534 with effective and saved group 4242.
            if (setgroups(0, nullptr) != 0 || setresgid(kUser, kProduct, kProduct) != 0
                || setresuid(kUser, kUser, kUser) != 0)
                _exit(100);
            // _exit leaves out the exit handlers and the stdio flush, which belong to the parent's
            // copy of the test program. Status 100 stands apart from the steps' own 0, 1 and 2.
            _exit(step());
        }
        int status = -1;
        if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    static Platform::SocketSender receive(int fd)
    {
        char data[16];
        Platform::SocketSender sender;
        while (Platform::receiveChunk(fd, data, sizeof data, &sender) < 0 && errno == EAGAIN) {
            // Set up anew on each turn, because select overwrites the set and, on Linux, the
            // timeout.
            struct timeval wait {1, 0};
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            select(fd + 1, &readable, nullptr, nullptr, &wait);
        }
        return sender;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("changing groups needs root");
    }

    void theSignedSendNamesTheEffectiveGroupThePlainOneTheRealGroup()
    {
        int pair[2];
        QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        Platform::nameSenders(pair[0]);
        const int status = asSetgidChild([&] {
            // The test counts on the two bytes arriving in separate receive calls, although the
            // 16-byte buffer could hold both: Linux does not join stream data with differing
            // credentials in one read.
            const bool sent = Platform::sendSigned(pair[1], "s", 1) == 1 && ::send(pair[1], "p", 1, 0) == 1;
            return sent ? 0 : 1;
        });
        QCOMPARE(status, 0);
        const Platform::SocketSender signedSender = receive(pair[0]);
        QCOMPARE(signedSender.uid, qint64(kUser));
        QCOMPARE(signedSender.gid, qint64(kProduct));
        QVERIFY(signedSender.pid > 0);
        // Left to itself the kernel names the real group: never the product's.
        QCOMPARE(receive(pair[0]).gid, qint64(kUser));
        close(pair[0]);
        close(pair[1]);
    }

    void aProcessCannotNameAGroupItDoesNotHold()
    {
        int pair[2];
        QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        const int status = asSetgidChild([&] {
            if (setresgid(kUser, kUser, kUser) != 0) // drops the product group
                return 2;
            // Pid and uid are true, so only the group can be the cause of EPERM.
            struct ucred named {getpid(), getuid(), kProduct};
            char space[CMSG_SPACE(sizeof named)] = {};
            struct iovec vector {const_cast<char *>("x"), 1};
            struct msghdr message {};
            message.msg_iov = &vector;
            message.msg_iovlen = 1;
            message.msg_control = space;
            message.msg_controllen = sizeof space;
            cmsghdr *header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_CREDENTIALS;
            header->cmsg_len = CMSG_LEN(sizeof named);
            memcpy(CMSG_DATA(header), &named, sizeof named);
            return sendmsg(pair[1], &message, 0) < 0 && errno == EPERM ? 0 : 1;
        });
        QCOMPARE(status, 0);
        close(pair[0]);
        close(pair[1]);
    }

    void theConnectingSenderHasTheEffectiveGroupAtConnect()
    {
        // An abstract address: nothing on disk.
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QByteArray(1, '\0') + "bm-signature-" + QByteArray::number(getpid());
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // In an abstract name every byte counts, so the length stops at its end: for pid 1234 that
        // is 2 + 1 + 13 + 4 = 20.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        QVERIFY(bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0);
        QVERIFY(listen(listener, 1) == 0);
        // The backlog lets connect succeed before accept is called, so the peer has already exited
        // when its ids are read.
        const int status = asSetgidChild([&] {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            return fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 ? 0 : 1;
        });
        QCOMPARE(status, 0);
        const int accepted = accept(listener, nullptr, nullptr);
        QVERIFY(accepted >= 0);
        const Platform::SocketSender peer = Platform::connectingSender(accepted);
        QCOMPARE(peer.uid, qint64(kUser));
        QCOMPARE(peer.gid, qint64(kProduct));
        close(accepted);
        close(listener);
    }
};

QTEST_GUILESS_MAIN(CodeSignatureTest)
#include "tst_codesignature.moc"
