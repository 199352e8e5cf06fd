// Sleuthkit's own istat, fsstat and icat routines on a volume opened once.
#include "SleuthKitVolume.h"

#include <QStringList>

#include <tsk/libtsk.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The times istat prints are in the zone TZ names ("istat -z UTC").
class UtcZone
{
public:
    // Remembers whether TZ was set as well as its value, since an empty TZ and a missing one mean
    // different things. tzset makes the C library take up the change.
    UtcZone()
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", "UTC");
        tzset();
    }
    // Puts the earlier state back and calls tzset again, so later local times in this process are
    // not left in UTC.
    ~UtcZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Callback for the file walks in icat: data points to the QByteArray that gathers the blocks in
// the order they arrive.
TSK_WALK_RET_ENUM appendBlock(TSK_FS_FILE *, TSK_OFF_T, TSK_DADDR_T, char *buf, size_t size,
                              TSK_FS_BLOCK_FLAG_ENUM, void *data)
{
    static_cast<QByteArray *>(data)->append(buf, int(size));
    return TSK_WALK_CONT;
}

} // namespace

SleuthKitVolume::SleuthKitVolume(const QString &device)
{
    const QByteArray path = device.toLocal8Bit();
    m_image = tsk_img_open_sing(path.constData(), TSK_IMG_TYPE_DETECT, 0);
    // If the image does not open, m_fs stays null, and the one check below records the error for
    // both steps.
    if (m_image)
        m_fs = tsk_fs_open_img(m_image, 0, TSK_FS_TYPE_DETECT);
    if (!m_fs)
        noteError();
}

SleuthKitVolume::~SleuthKitVolume()
{
    // The file system reads through the image, so it is closed first.
    if (m_fs)
        tsk_fs_close(m_fs);
    if (m_image)
        tsk_img_close(m_image);
}

void SleuthKitVolume::noteError()
{
    // The message is copied before the reset, which clears sleuthkit's buffer.
    const char *message = tsk_error_get();
    m_error = message ? QString::fromUtf8(message) : QStringLiteral("unknown sleuthkit error");
    tsk_error_reset();
}

// Runs a print routine on a stream in memory and hands back what it wrote. Text is filled even
// when the routine reports failure, but stays untouched without an open volume or stream.
template<typename Print>
bool SleuthKitVolume::printed(Print print, QString *text)
{
    if (!m_fs)
        return false;
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    if (!out)
        return false;
    const bool ok = print(out) == 0;
    // Closing the stream settles buffer and size, so it must come before they are read.
    std::fclose(out);
    *text = QString::fromUtf8(buffer, int(size));
    std::free(buffer);
    if (!ok)
        noteError();
    return ok;
}

bool SleuthKitVolume::fsstat(QString *text)
{
    return printed([this](FILE *out) { return m_fs->fsstat(m_fs, out); }, text);
}

bool SleuthKitVolume::istat(qint64 record, QString *text)
{
    // Must live until printed returns, as the times are formatted during that call.
    const UtcZone utc;
    return printed(
        [this, record](FILE *out) {
            return m_fs->istat(m_fs, TSK_FS_ISTAT_NONE, out, TSK_INUM_T(record), 0, 0);
        },
        text);
}

QByteArray SleuthKitVolume::icat(const QString &address)
{
    // RECORD[-TYPE[-ID]], as icat takes it; without a type, the record's default data.
    const QStringList parts = address.split(QLatin1Char('-'));
    if (!m_fs || parts.size() > 3)
        return {};
    TSK_FS_FILE *file = tsk_fs_file_open_meta(m_fs, nullptr, parts[0].toULongLong());
    if (!file) {
        noteError();
        return {};
    }
    QByteArray data;
    uint8_t failed;
    if (parts.size() == 1) {
        failed = tsk_fs_file_walk(file, TSK_FS_FILE_WALK_FLAG_NONE, appendBlock, &data);
    } else {
        const auto type = TSK_FS_ATTR_TYPE_ENUM(parts[1].toUInt());
        const bool idGiven = parts.size() == 3;
        // Address 9-144-3 asks for type 144 with id 3; 9-128 has no id, so NOID matches by type
        // alone.
        failed = tsk_fs_file_walk_type(file, type, idGiven ? uint16_t(parts[2].toUInt()) : 0,
                                       idGiven ? TSK_FS_FILE_WALK_FLAG_NONE
                                               : TSK_FS_FILE_WALK_FLAG_NOID,
                                       appendBlock, &data);
    }
    tsk_fs_file_close(file);
    // A walk that fails part-way gives an empty result, not the bytes gathered so far.
    if (failed) {
        noteError();
        return {};
    }
    return data;
}
