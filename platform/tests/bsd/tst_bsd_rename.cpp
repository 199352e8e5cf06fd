// renamex_np of the simulated Mac: RENAME_EXCL never replaces, and a rename acts on a symbolic
// link itself.
#include <mac/stdio.h>

#include <QtTest>
#include <cerrno>

// Makes a file and a symbolic link to it in a temporary directory, then renames the link onto the
// file, with a flag that is not accepted, and onto a free name. The two refused calls must leave
// the link in place, since the last call moves that same link.
class TestBsdRename : public QObject
{
    Q_OBJECT
private slots:
    void exclusiveRename()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray link = QFile::encodeName(dir.filePath(QStringLiteral("link")));
        const QByteArray taken = QFile::encodeName(dir.filePath(QStringLiteral("taken")));
        const QByteArray free = QFile::encodeName(dir.filePath(QStringLiteral("free")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("taken")), dir.filePath(QStringLiteral("link"))));
        QFile file(dir.filePath(QStringLiteral("taken")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();

        errno = 0;
        QCOMPARE(renamex_np(link.constData(), taken.constData(), RENAME_EXCL), -1);
        QCOMPARE(errno, EEXIST);
        // The target is free, so only the flag can cause this failure.
        QCOMPARE(renamex_np(link.constData(), free.constData(), 0x1), -1);
        QCOMPARE(errno, EINVAL);

        QCOMPARE(renamex_np(link.constData(), free.constData(), RENAME_EXCL), 0);
        QVERIFY(QFileInfo(QString::fromLocal8Bit(free)).isSymLink());
        QVERIFY(!QFileInfo::exists(QString::fromLocal8Bit(link)));
        // Intact content shows that no call replaced the file or followed the link to it.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestBsdRename)
#include "tst_bsd_rename.moc"
