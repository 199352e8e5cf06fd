// Index insertion (root directory block and resident view indexes) and the cluster reservation
// list, on in-memory structures.
#include "base/unistr.h"
#include "layout/attributes.h"
#include "layout/clusterbitmap.h"
#include "layout/index.h"
#include "layout/runstate.h"

#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace marrowfen;

namespace {

// A volume object with what index insertion and the attribute writers read.
class VolumeFixture
{
public:
    // Index insertion and the reservation list work on globals, so only one fixture may live at a
    // time: a second would replace g_vol, and its destructor would leave the first one a null
    // pointer.
    VolumeFixture()
    {
        g_vol = ::ntfs_volume_alloc();
        g_vol->major_ver = 3;
        g_vol->minor_ver = 1;
        g_vol->mft_record_size = 1024;
        g_vol->cluster_size = 4096;
        g_vol->indx_record_size = 4096;
        // This length counts characters, while the allocation and the table builder take bytes:
        // 65536 two-byte characters are 131072 bytes.
        g_vol->upcase_len = 65536;
        g_vol->upcase = static_cast<ntfschar *>(std::malloc(131072));
        marrowfen::ntfs_upcase_table_build(g_vol->upcase, 131072);
    }
    ~VolumeFixture()
    {
        // The table is reached through g_vol, so it goes first. Clearing the reservation list as
        // well lets the next test start with no clusters taken.
        std::free(g_vol->upcase);
        std::free(g_vol);
        g_vol = nullptr;
        bitmap_release_all();
    }
};

// The buffer holds the fixed part plus two bytes per UTF-16 unit, all zero except the name, its
// length and its type. The length is stored in one byte, so a name may have at most 255 units.
std::vector<u8> fileName(const QString &name, FILE_NAME_TYPE_FLAGS ns = FILE_NAME_WIN32_AND_DOS)
{
    std::vector<u8> value(sizeof(FILE_NAME_ATTR) + 2 * name.size(), 0);
    auto *fn = reinterpret_cast<FILE_NAME_ATTR *>(value.data());
    fn->file_name_length = u8(name.size());
    fn->file_name_type = ns;
    std::memcpy(fn->file_name, name.utf16(), 2 * name.size());
    return value;
}

// An empty leaf index block as the root directory gets it.
std::vector<u8> emptyBlock()
{
    std::vector<u8> block(4096, 0);
    auto *idx = reinterpret_cast<INDEX_BLOCK *>(block.data());
    // Offsets in the index header count from the header itself, which begins 24 bytes into the
    // block. The first entry is therefore at byte 64, where the end entry is placed below.
    idx->index.entries_offset = 40;
    // With 4072 bytes allocated and 56 in use, 4016 remain for names.
    idx->index.allocated_size = 4096 - 24;
    idx->index.index_length = 40 + 16;
    auto *end = reinterpret_cast<INDEX_ENTRY *>(block.data() + 24 + 40);
    end->length = 16;
    end->ie_flags = INDEX_ENTRY_END;
    return block;
}

QStringList names(INDEX_HEADER *ih)
{
    QStringList out;
    auto *ie = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(ih) + ih->entries_offset);
    // The walk has no other bound than the end entry, which holds no name and is tested before
    // anything is read from it. Every entry must also have a nonzero length, or the loop would
    // stand still.
    for (; !(ie->ie_flags & INDEX_ENTRY_END);
         ie = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(ie) + ie->length))
        out << QString::fromUtf16(reinterpret_cast<const char16_t *>(ie->key.file_name.file_name),
                                  ie->key.file_name.file_name_length);
    return out;
}

// Returns what the insertion returns: 0, or a negative errno value such as -EEXIST or -ENOSPC. The
// name value lives only for the duration of the call.
int insertName(INDEX_BLOCK *idx, const QString &name,
               FILE_NAME_TYPE_FLAGS ns = FILE_NAME_WIN32_AND_DOS)
{
    std::vector<u8> value = fileName(name, ns);
    return insert_file_link_in_dir_index(idx, 0, reinterpret_cast<FILE_NAME_ATTR *>(value.data()),
                                         u32(value.size()));
}

} // namespace

class TestIndexes : public QObject
{
    Q_OBJECT

private slots:
    void rootDirectoryOrder();
    void sameNameRefused();
    void viewIndexOrder();
    void reservations();
};

void TestIndexes::rootDirectoryOrder()
{
    VolumeFixture volume;
    std::vector<u8> block = emptyBlock();
    auto *idx = reinterpret_cast<INDEX_BLOCK *>(block.data());
    const QStringList creationOrder{".", "$MFT", "$MFTMirr", "$LogFile", "$AttrDef", "$Bitmap",
                                    "$Boot", "$Volume", "$BadClus", "$Secure", "$UpCase",
                                    "$Extend"};
    for (const QString &name : creationOrder)
        QCOMPARE(insertName(idx, name), 0);
    // The result must be sorted whatever the order of insertion. "$MFT" comes before the longer
    // "$MFTMirr" that it begins, and "." comes last because its code, 0x2E, is above that of "$",
    // 0x24.
    QCOMPARE(names(&idx->index),
             (QStringList{"$AttrDef", "$BadClus", "$Bitmap", "$Boot", "$Extend", "$LogFile",
                          "$MFT", "$MFTMirr", "$Secure", "$UpCase", "$Volume", "."}));
}

void TestIndexes::sameNameRefused()
{
    VolumeFixture volume;
    std::vector<u8> block = emptyBlock();
    auto *idx = reinterpret_cast<INDEX_BLOCK *>(block.data());
    QCOMPARE(insertName(idx, "$MFT"), 0);
    // A copy of all 4096 bytes, so the comparison after the two refusals would also show a changed
    // header or a shifted entry.
    const std::vector<u8> before = block;
    QCOMPARE(insertName(idx, "$MFT"), -EEXIST);
    QCOMPARE(insertName(idx, "$mft"), -EEXIST);
    QVERIFY(block == before);

    // Names that differ only in case are two names only when both are POSIX names.
    QCOMPARE(insertName(idx, "Readme", FILE_NAME_POSIX), 0);
    QCOMPARE(insertName(idx, "README", FILE_NAME_POSIX), 0);
    QCOMPARE(insertName(idx, "README", FILE_NAME_POSIX), -EEXIST);
    // Among names equal but for case, the exact code units decide: "E" is 0x45 and "e" is 0x65, so
    // README precedes Readme.
    QCOMPARE(names(&idx->index), (QStringList{"$MFT", "README", "Readme"}));

    // A full block refuses the entry and stays as it was.
    idx->index.allocated_size = idx->index.index_length;
    const std::vector<u8> full = block;
    // The allocated size was cut to the bytes in use, leaving no room at all. "$Boot" is not in
    // the block yet, so the refusal can only be about space.
    QCOMPARE(insertName(idx, "$Boot"), -ENOSPC);
    QVERIFY(block == full);
}

void TestIndexes::viewIndexOrder()
{
    VolumeFixture volume;
    std::vector<u8> record(1024, 0);
    auto *m = reinterpret_cast<MFT_RECORD *>(record.data());
    QCOMPARE(::ntfs_mft_record_layout(g_vol, 0, m), 0);
    QCOMPARE(add_attr_index_root(m, "$SII", 4, AT_UNUSED, COLLATION_NTOFS_ULONG, 4096), 0);
    const ntfschar sii[] = {'$', 'S', 'I', 'I', 0};

    // Builds a 40-byte entry: a 16-byte header, the 4-byte id as key at offset 16, and 20 bytes of
    // data from offset 20, left zero.
    auto siiEntry = [](quint32 id) {
        std::vector<u8> e(40, 0);
        auto *ie = reinterpret_cast<INDEX_ENTRY *>(e.data());
        ie->data_offset = 20;
        ie->data_length = 20;
        ie->length = 40;
        ie->key_length = 4;
        std::memcpy(e.data() + 16, &id, 4);
        return e;
    };
    // The ids arrive out of order, so 0x100 has to go in front of an entry already there and 0x200
    // behind both.
    for (quint32 id : {0x101u, 0x100u, 0x200u}) {
        std::vector<u8> e = siiEntry(id);
        QCOMPARE(insert_index_entry_in_res_dir_index(reinterpret_cast<INDEX_ENTRY *>(e.data()), 40,
                                                     m, const_cast<ntfschar *>(sii), 4, AT_UNUSED),
                 0);
    }
    std::vector<u8> again = siiEntry(0x100);
    QCOMPARE(insert_index_entry_in_res_dir_index(reinterpret_cast<INDEX_ENTRY *>(again.data()), 40,
                                                 m, const_cast<ntfschar *>(sii), 4, AT_UNUSED),
             -EEXIST);

    ntfs_attr_search_ctx *ctx = ::ntfs_attr_get_search_ctx(nullptr, m);
    // The lookup returns zero when it finds the attribute, hence the negation.
    QVERIFY(!marrowfen_formatter_attr_lookup(AT_INDEX_ROOT, sii, 4, nullptr, 0, ctx));
    ATTR_RECORD *a = ctx->attr;
    auto *ir = reinterpret_cast<INDEX_ROOT *>(reinterpret_cast<u8 *>(a) + a->value_offset);
    // An empty root takes 48 bytes: 16 for its own header, 16 for the index header and 16 for the
    // end entry. index_length starts at the index header, so it is 16 less: 152 against 168 with
    // three entries.
    QCOMPARE(a->value_length, 48u + 3 * 40);
    QCOMPARE(ir->index.index_length, 32u + 3 * 40);
    QList<quint32> ids;
    auto *ie = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(&ir->index) + 16);
    for (; !(ie->ie_flags & INDEX_ENTRY_END);
         ie = reinterpret_cast<INDEX_ENTRY *>(reinterpret_cast<u8 *>(ie) + ie->length)) {
        quint32 id;
        std::memcpy(&id, reinterpret_cast<u8 *>(ie) + 16, 4);
        ids << id;
    }
    ::ntfs_attr_put_search_ctx(ctx);
    QCOMPARE(ids, (QList<quint32>{0x100, 0x101, 0x200}));
}

void TestIndexes::reservations()
{
    VolumeFixture volume;
    QVERIFY(bitmap_allocate(10, 5));
    QVERIFY(bitmap_allocate(15, 5)); // joins the range before it
    QVERIFY(bitmap_allocate(0, 2));
    QVERIFY(bitmap_allocate(30, 0));
    // The empty reservation succeeds but adds no node, and the list is kept in cluster order: 0-1
    // comes first although it was reserved after 10-19.
    QVERIFY(g_allocation && g_allocation->next && !g_allocation->next->next);
    QCOMPARE(g_allocation->next->lcn, 10);
    QCOMPARE(g_allocation->next->length, 10);

    // Clusters 18 and 19 are already taken, so the whole request for 18-21 fails. The next one
    // fails on cluster 1 alone.
    QVERIFY(!bitmap_allocate(18, 4)); // overlaps
    QVERIFY(!bitmap_allocate(1, 3));

    QVERIFY(bitmap_is_allocated(19));
    // Freeing from the middle leaves two pieces, 10-11 and 14-19. The checks look at both edges of
    // the gap.
    bitmap_release(12, 2); // splits 10..21
    QVERIFY(bitmap_is_allocated(11));
    QVERIFY(!bitmap_is_allocated(12));
    QVERIFY(!bitmap_is_allocated(13));
    QVERIFY(bitmap_is_allocated(14));
}

QTEST_APPLESS_MAIN(TestIndexes)
#include "tst_indexes.moc"
