// The window manager's move of a window on X, from the point the press grabbed.
#include "TesX11Move.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Replies of libxcb, which the caller frees.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager lists `feature` among those it supports (_NET_SUPPORTED on the root).
bool supports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t feature)
{
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    if (feature == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

} // namespace

bool TesX11Move::start(QWindow *window, const QPoint &grabbed)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *connection = static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"));
    const auto root = xcb_window_t(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("rootwindow")));
    if (!connection || !root)
        return false;
    const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (!supports(connection, root, moveResize))
        return false;

    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->winId());
    request.type = moveResize;
    request.data.data32[0] = uint32_t(grabbed.x());
    request.data.data32[1] = uint32_t(grabbed.y());
    request.data.data32[2] = 8;                  // _NET_WM_MOVERESIZE_MOVE
    request.data.data32[3] = XCB_BUTTON_INDEX_1; // the button held
    request.data.data32[4] = 1;                  // asked for by an application
    // The press's implicit grab is this client's: the window manager can take the pointer only
    // once it is let go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    return true;
}
