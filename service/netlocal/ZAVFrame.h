#pragma once

#include <QByteArray>
#include <QString>

// The frame that carries one message record over the local socket, in both directions:
//   4 bytes  big-endian count of the bytes that follow (N + 8)
//   4 bytes  magic 88 55 88 FF
//   4 bytes  big-endian signed payload length N
//   N bytes  the record
// Readers never trust the count: they look for the magic and drop everything before it.
namespace ZAVFrame {

// The socket file, as a macOS path (map it with Platform::path).
inline constexpr const char *kSocketName = "/tmp/zavntfs-loacl-socket";

inline constexpr char kMagic[4] = {char(0x88), char(0x55), char(0x88), char(0xFF)};

// The largest message record (the disk mount record). A longer length is no frame.
inline constexpr int kMaxPayload = 4234;

// The complete frame for `size` bytes at `data`.
QByteArray encode(const void *data, int size);

} // namespace ZAVFrame

// The receive buffer of one connection: bytes go in as they arrive, complete payloads come out
// in order. A length of 0 or less, or above the largest record, is a bad frame: its magic is
// dropped and reading goes on at the next magic. Bytes that cannot begin a magic are not kept, so
// a peer that never sends a magic cannot make the buffer grow.
// Taking a payload only moves a read offset; the consumed bytes leave the buffer in one move when
// the buffer has no complete payload left, so draining a read costs time linear in its size
// whatever mix of frames and garbage it holds.
class SocketPacket
{
public:
    void append(const QByteArray &bytes);

    // Takes the next complete payload out of the buffer. False when none is complete yet.
    bool takePayload(QByteArray *payload);

    // Bytes held for frames not yet complete.
    int bufferedSize() const { return buffer.size() - consumed; }

private:
    void compact();

    QByteArray buffer;
    int consumed = 0; // bytes at the front of `buffer` already taken or dropped
};
