// Sends the device pixels of a backing-store image that Qt's xcb flush leaves out straight to the
// window on the X server.
#include "TesXcbFlush.h"

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

std::unique_ptr<TesXcbFlush> TesXcbFlush::create()
{
    // The native resource asked for below is an XCB connection only on this platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *connection = native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection")) : nullptr;
    if (!connection)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<TesXcbFlush>(new TesXcbFlush(connection));
}

TesXcbFlush::TesXcbFlush(xcb_connection_t *connection) : m_connection(connection) {}

TesXcbFlush::~TesXcbFlush()
{
    // The graphics contexts live on the server, so they are freed while the connection, which this
    // class does not own, is still open.
    for (const Target &kept : qAsConst(m_targets))
        xcb_free_gc(m_connection, kept.gc);
    xcb_flush(m_connection);
}

void TesXcbFlush::forget(QWindow *window)
{
    const auto kept = m_targets.constFind(window);
    if (kept == m_targets.constEnd())
        return;
    xcb_free_gc(m_connection, kept->gc);
    m_targets.erase(kept);
}

// Qt's connection to the X server is the one its own flush went through, so what is sent here
// reaches the window after that flush.
TesXcbFlush::Target TesXcbFlush::target(QWindow *window)
{
    const auto id = quint32(window->winId());
    const auto kept = m_targets.constFind(window);
    // A QWindow can be given a new X window during its life. The kept context belongs to the old
    // one then, so the id has to match too.
    if (kept != m_targets.constEnd() && kept->window == id)
        return *kept;
    forget(window);
    Target made;
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
    // The empty target has window 0, which makes flush give up. It is not stored, so the next
    // flush asks again.
    if (!geometry)
        return made;
    made.window = id;
    made.depth = geometry->depth;
    free(geometry);
    made.gc = xcb_generate_id(m_connection);
    // Keeps the server from sending exposure events for copies made with this context.
    const uint32_t noExposures = 0;
    xcb_create_gc(m_connection, made.gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    m_targets.insert(window, made);
    return made;
}

bool TesXcbFlush::takesAsIs(const QImage &image, quint8 depth) const
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return false;
    }
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const bool serverLittle = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // The pixels are 32-bit words in this machine's byte order and are sent unconverted, so the
    // server must expect the same order.
    if (serverLittle != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN))
        return false;
    // Depth and storage size differ: a depth of 24 may be stored in 24 or 32 bits, and only the
    // latter matches QImage's layout.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32;
    }
    return false;
}

void TesXcbFlush::flush(QWindow *window, const QImage &image, const QRegion &region)
{
    // Clipping keeps the copies below within the image.
    const QRegion inside = region & image.rect();
    if (inside.isEmpty())
        return;
    const Target to = target(window);
    if (!to.window || !takesAsIs(image, to.depth))
        return;
    // A request holds at most the server's maximum length (in 4-byte units), its 24-byte header
    // included: a long strip goes in several.
    const quint32 room = xcb_get_maximum_request_length(m_connection) * 4 - 24;
    for (const QRect &rect : inside) {
        // With a maximum length of 65535 units, room is 262116 bytes. A strip 1000 pixels wide
        // needs 4000 bytes a row, so 65 rows fit, and a height of 150 goes out as 65, 65 and 20.
        // The minimum of 1 keeps the loop advancing.
        const int rows = std::max(1, int(std::min<quint32>(room / quint32(rect.width() * 4), quint32(rect.height()))));
        for (int top = rect.top(); top <= rect.bottom(); top += rows) {
            // The copy packs the rows without the bytes of neighbouring columns, as the request
            // expects. QRect::bottom() is the last row inside, hence the added 1.
            const QImage part = image.copy(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top));
            xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, to.window, to.gc, uint16_t(part.width()),
                          uint16_t(part.height()), int16_t(rect.left()), int16_t(top), 0, to.depth,
                          uint32_t(part.sizeInBytes()), part.constBits());
        }
    }
    // xcb buffers requests, so without this they could wait for later traffic.
    xcb_flush(m_connection);
}
