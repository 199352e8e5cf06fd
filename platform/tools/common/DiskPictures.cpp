/*
 * Draws simple disk silhouettes in code and packs them as icon files. For each pixel png() asks
 * covered() about a grid of points, turns the share that hit into transparency, and builds the PNG
 * from checksummed chunks; icns() then wraps that image in a container. The output depends on the
 * kind alone, and the one thing kept between calls is the checksum table.
 */
#include "DiskPictures.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace Sim::DiskPictures {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4; // per axis, for smooth edges

// A rectangle with rounded corners. dx and dy measure how far a point lies beyond the inner
// rectangle, which is smaller by the radius on each side. With left 6, top 14 and radius 6, the
// point (7, 15) gives 5 and 5; 50 exceeds 36, so the corner is cut there.
struct Box {
    double left, top, right, bottom, radius;
    bool contains(double x, double y) const
    {
        const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
        const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
        return x >= left && x <= right && y >= top && y <= bottom && dx * dx + dy * dy <= radius * radius;
    }
};

// Coverage of the shape at a point: a body with a light, a connector for a stick.
bool covered(Kind kind, double x, double y)
{
    // Coordinates run from 0 to 64, with y downwards.
    Box body{6, 14, 58, 50, 6};
    double lightX = 48, lightY = 40;
    if (kind == Kind::Internal) {
        body = {6, 18, 58, 46, 6};
        lightY = 38;
    } else if (kind == Kind::Removable) {
        body = {16, 18, 48, 60, 5};
        lightX = 32;
        lightY = 50;
        const Box plug{22, 4, 42, 18, 1};
        // The plug has two holes, centred on x = 28 and x = 36.
        if (plug.contains(x, y) && !(y > 8 && y < 12 && (std::abs(x - 28) < 2 || std::abs(x - 36) < 2)))
            return true;
    }
    const double lx = x - lightX, ly = y - lightY;
    // The light is a round hole of radius 3, left transparent.
    return body.contains(x, y) && lx * lx + ly * ly > 9.0;
}

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// The length counts the data alone, but the checksum covers the type as well.
QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

QByteArray png(Kind kind)
{
    QByteArray rows;
    for (int y = 0; y < kSize; ++y) {
        rows += '\0'; // filter: none
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += covered(kind, x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            const char grey = char(0x8E);
            rows += grey;
            rows += grey;
            rows += grey;
            // 0 to 16 hits become alpha 0 to 255; half covered, 8 hits, gives 127.
            rows += char(hits * 255 / (kSamples * kSamples));
        }
    }
    QByteArray header = bigEndian(kSize) + bigEndian(kSize);
    header += char(8); // bits per sample
    header += char(6); // RGBA
    header += QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
           + chunk("IDAT", qCompress(rows, 9).mid(4)) // qCompress: a length, then a zlib stream
           + chunk("IEND", QByteArray());
}

} // namespace

QString folder()
{
    return QStringLiteral("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources");
}

QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Internal:
        return QStringLiteral("SidebarInternalDisk.icns");
    case Kind::Removable:
        return QStringLiteral("SidebarRemovableDisk.icns");
    case Kind::External:
        break;
    }
    return QStringLiteral("SidebarExternalDisk.icns");
}

QByteArray icns(Kind kind)
{
    const QByteArray image = png(kind);
    // Both lengths include their own 8-byte header.
    const QByteArray entry = QByteArray("icp6") + bigEndian(quint32(8 + image.size())) + image;
    return QByteArray("icns") + bigEndian(quint32(8 + entry.size())) + entry;
}

} // namespace Sim::DiskPictures
