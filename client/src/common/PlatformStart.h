// The start of the window system's platform, which Qt ends with abort() when it cannot start.
#pragma once

#include <QString>
#include <QtGlobal>

// A platform that cannot start here (no X display, no DRM device or EGL display, a plug-in that
// is missing or cannot load) makes Qt abort the process while the application is made, or at its
// first window when the platform started without a screen. While an object of this class lives
// around the application's construction, such an end is one line naming the platform and why,
// and the exit code 1.
class PlatformStart
{
public:
    // Before the application is made, with the arguments it is made with.
    PlatformStart(int argc, char **argv);
    ~PlatformStart();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;

    // Once the application is made: false, the line written, when the platform has no screen.
    bool succeeded();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // The line: the platform, `reason` and the last warning Qt gave while it started.
    static QString failure(const QString &reason);
    // Writes the line through the client's log and ends the process, half made as it is.
    [[noreturn]] static void fail(const QString &reason);
    void stop();

    bool m_watching = true;
};
