// getmntopts with the standard option table, as mount commands parse "-o".
#include <mac/mount.h>

#include <QtTest>
#include <cerrno>

namespace {

// Feeds option strings to getmntopts and checks three results: whether a parse handle comes back,
// the flag word and the alternate flag word. The data-driven test starts each row from a preset
// flag word, so it covers bits being cleared as well as set, using this shared table. The second
// test brings its own table to look at name=value options and the alternate word. Both tables end
// with an entry whose name is null, which is where the search for a word stops.
const struct mntopt kStandard[] = {MOPT_STDOPTS, MOPT_FSTAB_COMPAT, MOPT_ASYNC, MOPT_SYNC,
                                   MOPT_FORCE,   MOPT_UPDATE,       MOPT_RELOAD, {nullptr, 0, 0, 0}};

} // namespace

class TestBsdMntopts : public QObject
{
    Q_OBJECT
private slots:
    // At zero, getmntopts prints a message and exits the process on an unknown option, which would
    // end the run at the first rejected row.
    void initTestCase() { getmnt_silent = 1; }

    void standardTable_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("after");
        QTest::newRow("rw,auto clears read-only") << QByteArray("rw,auto") << MNT_RDONLY << true << 0;
        QTest::newRow("ro,auto sets read-only") << QByteArray("ro,auto") << 0 << true << MNT_RDONLY;
        QTest::newRow("rdonly") << QByteArray("rdonly") << 0 << true << MNT_RDONLY;
        // The word auto is accepted but changes no bit, so in the "rw,auto" row it is rw alone
        // that clears the flag.
        QTest::newRow("auto alone") << QByteArray("auto") << MNT_RDONLY << true << MNT_RDONLY;
        // Empty words between commas are skipped, not rejected.
        QTest::newRow("no words") << QByteArray(",,") << MNT_NOEXEC << true << MNT_NOEXEC;
        QTest::newRow("no-prefix sets") << QByteArray("noexec,nosuid,nodev") << 0 << true
                                        << (MNT_NOEXEC | MNT_NOSUID | MNT_NODEV);
        QTest::newRow("positive clears") << QByteArray("exec,suid") << (MNT_NOEXEC | MNT_NOSUID) << true << 0;
        QTest::newRow("noatime and nobrowse") << QByteArray("noatime,nobrowse") << 0 << true
                                              << (MNT_NOATIME | MNT_DONTBROWSE);
        QTest::newRow("noowners") << QByteArray("noowners") << 0 << true << MNT_IGNORE_OWNERSHIP;
        // Words apply from left to right: ro sets MNT_RDONLY, then rw clears it again.
        QTest::newRow("later word wins") << QByteArray("ro,rw") << 0 << true << 0;
        QTest::newRow("sync async update force reload")
            << QByteArray("sync,async,update,force,reload") << 0 << true
            << (MNT_SYNCHRONOUS | MNT_ASYNC | MNT_UPDATE | MNT_FORCE | MNT_RELOAD);
        QTest::newRow("noro clears") << QByteArray("noro") << MNT_RDONLY << true << 0;
        QTest::newRow("unknown word") << QByteArray("bogus") << MNT_RDONLY << false << MNT_RDONLY;
        // Had rw taken effect, the result would be 0. The caller's flags are written only once the
        // whole string has been accepted.
        QTest::newRow("unknown after known, flags untouched") << QByteArray("rw,bogus") << MNT_RDONLY << false
                                                              << MNT_RDONLY;
        QTest::newRow("case matters") << QByteArray("RO") << 0 << false << 0;
    }
    void standardTable()
    {
        QFETCH(QByteArray, options);
        QFETCH(int, before);
        QFETCH(bool, accepted);
        QFETCH(int, after);
        int flags = before;
        int alt = 0;
        errno = 0;
        mntoptparse_t parse = getmntopts(options.constData(), kStandard, &flags, &alt);
        QCOMPARE(parse != nullptr, accepted);
        if (!accepted)
            QCOMPARE(errno, EINVAL);
        QCOMPARE(flags, after);
        QCOMPARE(alt, 0);
        freemntopts(parse);
    }

    void valuesAndAlternateFlags()
    {
        // Fields are name, inverse, flag and alternate. uid has no flag and only carries a value;
        // nls sets 0x4 in the alternate word because its last field is 1.
        const struct mntopt table[] = {MOPT_STDOPTS, {"uid", 0, 0, 0}, {"nls", 0, 0x4, 1}, {nullptr, 0, 0, 0}};
        int flags = 0;
        int alt = 0;
        // The table has no "mode", so the whole string is refused although the words before it are
        // known.
        mntoptparse_t parse = getmntopts("uid=0x1f5,ro,nls=utf8,mode", table, &flags, &alt);
        QVERIFY(!parse);
        parse = getmntopts("uid=0x1f5,ro,nls=utf8", table, &flags, &alt);
        QVERIFY(parse);
        QCOMPARE(flags, MNT_RDONLY);
        QCOMPARE(alt, 0x4);
        QCOMPARE(QByteArray(getmntoptstr(parse, "nls")), QByteArray("utf8"));
        QCOMPARE(QByteArray(getmntoptstr(parse, "ro")), QByteArray(""));
        QVERIFY(getmntoptstr(parse, "gid") == nullptr);
        // Hexadecimal is understood: 0x1f5 is 256 + 240 + 5 = 501. A value that is not a number
        // and an option that was not given both yield -1.
        QCOMPARE(getmntoptnum(parse, "uid"), 501L);
        QCOMPARE(getmntoptnum(parse, "nls"), -1L);
        QCOMPARE(getmntoptnum(parse, "gid"), -1L);
        freemntopts(parse);
        freemntopts(nullptr);
        QVERIFY(!getmntopts(nullptr, table, &flags, &alt));
    }
};

QTEST_GUILESS_MAIN(TestBsdMntopts)
#include "tst_bsd_mntopts.moc"
