#pragma once

#include <QHash>
#include <QRegion>

#include <memory>

class QImage;
class QWindow;
struct xcb_connection_t;

// Puts device pixels of a window's backing-store image on its X window itself, for the pixels
// that Qt's own flush never sends: QXcbBackingStore::flush clips every region to the window's
// logical size converted back to device pixels, which can end short of the size the window
// manager gave the window. Only 32-bit images the X server takes as they are (the formats Qt's
// xcb backing store keeps for 24- and 32-bit visuals); other images are left to Qt's flush.
class TesXcbFlush
{
public:
    // Null where the application does not draw through an X server.
    static std::unique_ptr<TesXcbFlush> create();
    ~TesXcbFlush();

    // Sends `region` (device pixels from the window's top left) of `image` to `window`.
    void flush(QWindow *window, const QImage &image, const QRegion &region);
    // Releases what was kept for a window that goes away.
    void forget(QWindow *window);

private:
    explicit TesXcbFlush(xcb_connection_t *connection);

    // What a window's X window takes: its depth and a graphics context drawing on it.
    struct Target
    {
        quint32 window = 0;
        quint32 gc = 0;
        quint8 depth = 0;
    };
    bool takesAsIs(const QImage &image, quint8 depth) const;
    Target target(QWindow *window);

    xcb_connection_t *m_connection;
    QHash<QWindow *, Target> m_targets;
};
