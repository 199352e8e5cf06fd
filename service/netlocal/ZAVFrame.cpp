/*
 * Builds frames for sending and recovers payloads from a byte stream that may split or join them.
 * The receiver calls append() for each chunk, then takePayload() until it returns false. In
 * between, consumed marks how much of the buffer is used up, and compact() cuts that part off and
 * resets it.
 */
#include "ZAVFrame.h"

#include "ZAVMessages.h"

#include <QtEndian>

static_assert(ZAVFrame::kMaxPayload == int(sizeof(DiskMountMsg)),
              "a frame carries at most the largest message record");

namespace ZAVFrame {

QByteArray encode(const void *data, int size)
{
    // A 10-byte record gives 22 bytes: count 18, magic, length 10, record.
    QByteArray frame(12 + size, Qt::Uninitialized);
    char *out = frame.data();
    qToBigEndian<quint32>(quint32(size + 8), out);
    memcpy(out + 4, kMagic, sizeof kMagic);
    qToBigEndian<qint32>(size, out + 8);
    if (size > 0)
        memcpy(out + 12, data, size_t(size));
    return frame;
}

} // namespace ZAVFrame

namespace {

const QByteArray &magic()
{
    static const QByteArray bytes(ZAVFrame::kMagic, sizeof ZAVFrame::kMagic);
    return bytes;
}

} // namespace

void SocketPacket::append(const QByteArray &bytes)
{
    compact();
    buffer.append(bytes);
}

void SocketPacket::compact()
{
    buffer.remove(0, consumed);
    consumed = 0;
}

bool SocketPacket::takePayload(QByteArray *payload)
{
    const int magicSize = magic().size();
    for (;;) {
        const int start = buffer.indexOf(magic(), consumed);
        if (start < 0) {
            // Only the tail can still become a magic with the next bytes.
            consumed = qMax(consumed, buffer.size() - (magicSize - 1));
            compact();
            return false;
        }
        consumed = start;
        if (buffer.size() - start < magicSize + 4) {
            compact();
            return false;
        }
        const qint32 length = qFromBigEndian<qint32>(buffer.constData() + start + magicSize);
        if (length <= 0 || length > ZAVFrame::kMaxPayload) {
            // Only the magic is skipped, since a real one may begin inside the bytes read as
            // length.
            consumed = start + magicSize;
            continue;
        }
        // length is at most 4234 here, so the sum cannot overflow.
        if (buffer.size() - start < magicSize + 4 + length) {
            compact();
            return false;
        }
        *payload = buffer.mid(start + magicSize + 4, length);
        consumed = start + magicSize + 4 + length;
        return true;
    }
}
