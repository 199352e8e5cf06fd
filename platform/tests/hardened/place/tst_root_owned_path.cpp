// Which libraries only root can change: the file and its folders by owner, write bits and the
// sticky bit, judged where symbolic links lead.
#include "platform/hardened/RootOwnedPath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The expected refusals spell this number out as "owned by uid 65534", so a change here has to be
// made in those rows too.
constexpr uid_t kUser = 65534;

// A file or folder of the fixture: its path below the fixture's root, owner and mode.
struct Entry
{
    const char *path;
    uid_t owner;
    mode_t mode;
    bool folder;
};

} // namespace

// The tree is built once, in initTestCase, and each row of library_data then judges one name
// against it. No row changes the tree, so their order does not matter.
class RootOwnedPathTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root; // root's, mode 0700, in the sticky /tmp

    // Creates one entry, then gives it its owner and mode; false at the first step that fails. The
    // entry's parent folder must exist already.
    bool make(const Entry &entry)
    {
        const QByteArray path = QFile::encodeName(m_root.filePath(QString::fromLatin1(entry.path)));
        // The temporary QFile closes at the end of this condition and leaves an empty file: rows
        // expecting trust show that content plays no part in the verdict.
        if (entry.folder ? ::mkdir(path.constData(), 0700) != 0
                         : !QFile(QString::fromLocal8Bit(path)).open(QIODevice::WriteOnly))
            return false;
        // chmod sets the mode exactly, whereas creation is subject to the umask: with 022, a
        // folder asked for as 0777 would come out 0755 and "open" would no longer be
        // world-writable.
        return ::chown(path.constData(), entry.owner, entry.owner) == 0 && ::chmod(path.constData(), entry.mode) == 0;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("files of another owner need root");
        // A folder stands before what it holds, since entries are made in this order.
        const Entry entries[] = {
            {"safe", 0, 0755, true},
            {"safe/lib.so", 0, 0644, false},
            {"safe/users.so", kUser, 0644, false},
            {"safe/groupwritable.so", 0, 0664, false},
            {"safe/folder.so", 0, 0755, true},
            {"user", kUser, 0755, true},
            {"user/lib.so", 0, 0644, false},
            {"group", 0, 0775, true},
            {"group/lib.so", 0, 0644, false},
            {"open", 0, 0777, true},
            {"open/lib.so", 0, 0644, false},
            {"sticky", 0, 01777, true},
            {"sticky/lib.so", 0, 0644, false},
            {"usersticky", kUser, 01777, true},
            {"usersticky/lib.so", 0, 0644, false},
            {"user/inner", 0, 0755, true},
            {"user/inner/lib.so", 0, 0644, false},
        };
        for (const Entry &entry : entries)
            QVERIFY2(make(entry), entry.path);
        QVERIFY(QFile::link(m_root.filePath("safe/users.so"), m_root.filePath("safe/tousers.so")));
        QVERIFY(QFile::link(m_root.filePath("safe/lib.so"), m_root.filePath("user/tosafe.so")));
        QVERIFY(QFile::link(m_root.filePath("user"), m_root.filePath("safe/userlink")));
        // The rows with relative names depend on this: "./lib.so" becomes safe/lib.so, and
        // "../user/lib.so" becomes user/lib.so.
        QVERIFY(QDir::setCurrent(m_root.filePath("safe")));
    }

    void library_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        // Otherwise a part of the expected message, from which library() also derives what
        // trusted() and found() must return.
        QTest::addColumn<QString>("refusal"); // empty: trusted

        const auto at = [this](const char *path) { return m_root.filePath(QString::fromLatin1(path)); };
        QTest::newRow("root's file in root's folder") << at("safe/lib.so") << at("safe/lib.so") << QString();
        QTest::newRow("user's file") << at("safe/users.so") << at("safe/users.so") << "owned by uid 65534";
        QTest::newRow("root's file, group-writable") << at("safe/groupwritable.so") << at("safe/groupwritable.so")
                                                     << "writable by others";
        QTest::newRow("a folder") << at("safe/folder.so") << at("safe/folder.so") << "not a regular file";
        QTest::newRow("in a user's folder") << at("user/lib.so") << at("user/lib.so") << at("user") + " is owned by uid";
        // The file and its own folder are root's, so only a walk further up finds the user's
        // folder, which the message must name.
        QTest::newRow("below a user's folder") << at("user/inner/lib.so") << at("user/inner/lib.so")
                                               << at("user") + " is owned by uid";
        QTest::newRow("in a group-writable folder") << at("group/lib.so") << at("group/lib.so") << "writable by others";
        QTest::newRow("in a world-writable folder") << at("open/lib.so") << at("open/lib.so") << "writable by others";
        // Others may add files here, but the sticky bit keeps them from renaming or deleting
        // root's.
        QTest::newRow("in root's sticky folder") << at("sticky/lib.so") << at("sticky/lib.so") << QString();
        // The sticky bit does not bind the folder's owner, who can still replace root's file.
        QTest::newRow("in a user's sticky folder") << at("usersticky/lib.so") << at("usersticky/lib.so")
                                                   << "owned by uid 65534";
        QTest::newRow("link from a safe folder to a user's file")
            << at("safe/tousers.so") << at("safe/users.so") << "owned by uid 65534";
        // The verdict is on the resolved file and its folders, so the folder holding the link does
        // not count.
        QTest::newRow("link in a user's folder to a safe file") << at("user/tosafe.so") << at("safe/lib.so") << QString();
        QTest::newRow("through a link to a user's folder")
            << at("safe/userlink/lib.so") << at("user/lib.so") << at("user") + " is owned by uid";
        QTest::newRow("relative, from the current folder") << "./lib.so" << at("safe/lib.so") << QString();
        QTest::newRow("relative, up and into a user's folder") << "../user/lib.so" << at("user/lib.so") << "owned by uid";
        QTest::newRow("missing") << at("safe/none.so") << at("safe/none.so") << "No such file";
        // Without a slash the name is not taken from the current folder: it comes back unchanged,
        // trusted and found.
        QTest::newRow("bare name, for the loader's system search") << "libm.so.6" << "libm.so.6" << QString();
    }

    void library()
    {
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        QFETCH(QString, refusal);
        // The encoded name lasts only for this statement, so the result must not depend on that
        // buffer afterwards.
        const Platform::RootOwnedPath judged = Platform::RootOwnedPath::library(QFile::encodeName(name).constData());
        QCOMPARE(QString::fromStdString(judged.path()), resolved);
        QCOMPARE(judged.trusted(), refusal.isEmpty());
        QCOMPARE(judged.found(), !refusal.contains(QLatin1String("No such file")));
        // An empty refusal is contained in any text, so for trusted rows the check on trusted() is
        // the one that decides.
        QVERIFY2(QString::fromStdString(judged.refusal()).contains(refusal), judged.refusal().c_str());
    }
};

QTEST_GUILESS_MAIN(RootOwnedPathTest)
#include "tst_root_owned_path.moc"
