// Header-only, for the GUI tests under a window manager: the manager's hold on the pointer, heard
// on an X connection of the test's own (link PkgConfig::XCB).
#pragma once

#include <QTest>

#include <cstdlib>
#include <xcb/xcb.h>

// The window manager moves or resizes a window with the pointer grabbed; a press released before
// it has taken the pointer never reaches it. Taking the pointer from the window under it sends
// that window a LeaveNotify of the grab mode, which this watch hears for one window.
class PointerGrabWatch
{
public:
    explicit PointerGrabWatch(xcb_window_t window) : m_connection(xcb_connect(nullptr, nullptr)), m_window(window)
    {
        const uint32_t mask = XCB_EVENT_MASK_LEAVE_WINDOW;
        // Checked, so the server has it before the test's input follows.
        std::free(xcb_request_check(m_connection, xcb_change_window_attributes_checked(
                                                      m_connection, m_window, XCB_CW_EVENT_MASK, &mask)));
    }
    ~PointerGrabWatch() { xcb_disconnect(m_connection); }
    PointerGrabWatch(const PointerGrabWatch &) = delete;
    PointerGrabWatch &operator=(const PointerGrabWatch &) = delete;

    bool waitForTaken() { return QTest::qWaitFor([&] { return taken(); }, 10000); }

    // Whether the pointer was taken since the last look, without waiting.
    bool taken()
    {
        bool found = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const auto *leave = reinterpret_cast<xcb_leave_notify_event_t *>(event);
            found = found || ((event->response_type & 0x7f) == XCB_LEAVE_NOTIFY && leave->event == m_window
                              && leave->mode == XCB_NOTIFY_MODE_GRAB);
            std::free(event);
        }
        return found;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};
