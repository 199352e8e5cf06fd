// The client's windows painted to their last device pixel, end to end: the installed client (which
// holds the product group, so draws with the software scene graph) and the real service on a
// simulated Mac under a window manager, at screens of 96, 100, 120 and 144 dpi and with the scale
// factors 1.25 and 1.5. The outer rows and columns of the main window (under the kernel-extension
// approval guide and without it) and of the preferences window, read from the X server, show the
// window's own content, never black, the root window or an earlier frame: from the first frames,
// after a resize and after maximise and restore. At the ratios of 104, 110, 115, 130 and 168 dpi and
// of 100 dpi with the scale factors 1.25 and 1.75 the same holds at the device sizes the window
// manager is asked for around each ratio's rounding points, among them those where Qt's own flush
// ends short of the window. Light, dark and Chinese, run as root and as the unprivileged user; the
// screenshots go into the build tree.
#include "ClientDesk.h"
#include "RoundingPoints.h"

#include <QtTest>
#include <initializer_list>
#include <xcb/xcb.h>

using namespace XDesktop;

namespace {

// The screen's dpi for the clients started from now on: Xft.dpi, which Qt reads at its start.
bool setDpi(int dpi)
{
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), {"-merge"});
    xrdb.write(QStringLiteral("Xft.dpi: %1\n").arg(dpi).toUtf8());
    xrdb.closeWriteChannel();
    return xrdb.waitForFinished(10000) && xrdb.exitCode() == 0;
}

// Asks the window manager to maximise or restore the window (_NET_WM_STATE, as a pager does).
// The request is checked before the connection closes: an X server that sees a connection hang
// up before it has read the last request drops that request, so a send that is only flushed is
// lost whenever the server is slow to read (a busy machine).
bool setMaximized(const QString &window, bool maximized)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [&](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.toUInt();
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = maximized ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 1; // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, root,
                                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                           reinterpret_cast<const char *>(&message)));
    const bool sent = !error;
    free(error);
    xcb_disconnect(connection);
    return sent;
}

// What the window manager and the client say of the window's state and size limits, for a
// failure's message.
QString managerView(const QString &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", window, "_NET_WM_STATE", "_NET_WM_ALLOWED_ACTIONS", "WM_NORMAL_HINTS"});
    xprop.waitForFinished(10000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).simplified();
}

// The window's area on the screen once it is `wanted` (when given) and drawn: the same on two
// grabs in a row. Null when it does not come.
QRect settled(const QString &window, const std::function<bool(const QRect &)> &wanted = {})
{
    QRect area;
    QImage previous;
    const bool done = QTest::qWaitFor([&] {
        area = windowArea(window);
        if (!area.isValid() || (wanted && !wanted(area)))
            return false;
        const QImage now = screen().copy(area);
        const bool same = now == previous;
        previous = now;
        return same;
    }, 10000);
    return done ? area : QRect();
}

// Maximises or restores the window and returns its area once `done` and drawn.
QRect maximise(const QString &window, bool maximized, const std::function<bool(const QRect &)> &done)
{
    return setMaximized(window, maximized) ? settled(window, done) : QRect();
}

// The pixels of the window's outer rows and columns that show none of its content near them:
// each must match one of the three pixels inside it, or the one at the opposite edge (the
// window's one-line frame, drawn on all four sides). Black where nothing was painted, an earlier
// frame's colours where nothing was painted since, fail.
QStringList edgeFaults(const QImage &image, const QRect &area)
{
    QStringList faults;
    int count = 0;
    const auto check = [&](const QString &edge, const QPoint &pixel, const QPoint &inward, const QPoint &opposite) {
        const QColor colour = image.pixelColor(pixel);
        QList<QColor> content{image.pixelColor(opposite)};
        for (int step = 1; step <= 3; ++step)
            content << image.pixelColor(pixel + inward * step);
        for (const QColor &near : content) {
            if (XDesktop::near(colour, near, 24))
                return;
        }
        if (++count <= 5)
            faults << QStringLiteral("%1 %2,%3 is %4 beside %5").arg(edge).arg(pixel.x()).arg(pixel.y())
                          .arg(colour.name(), content.at(1).name());
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        check(QStringLiteral("top"), QPoint(x, area.top()), QPoint(0, 1), QPoint(x, area.bottom()));
        check(QStringLiteral("bottom"), QPoint(x, area.bottom()), QPoint(0, -1), QPoint(x, area.top()));
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        check(QStringLiteral("left"), QPoint(area.left(), y), QPoint(1, 0), QPoint(area.right(), y));
        check(QStringLiteral("right"), QPoint(area.right(), y), QPoint(-1, 0), QPoint(area.left(), y));
    }
    if (count > 5)
        faults << QStringLiteral("and %1 more").arg(count - 5);
    return faults;
}

struct Screen
{
    const char *name;
    int dpi;
    const char *scale; // QT_SCALE_FACTOR, or empty
};

// The rows of a table of screens: each screen in every look, or in one look each in turn; root and
// the unprivileged user take turns.
void addRows(std::initializer_list<Screen> screens, bool everyLook)
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("asNobody");
    const struct
    {
        const char *name;
        bool dark;
        const char *language;
    } looks[] = {{"light", false, "en_US"}, {"dark", true, "en_US"}, {"chinese", false, "zh_CN"}};
    int turn = 0;
    for (const Screen &screen : screens) {
        const int first = everyLook ? 0 : turn % 3;
        const int last = everyLook ? 2 : first;
        for (int look = first; look <= last; ++look) {
            const bool asNobody = turn++ % 2;
            QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(screen.name, looks[look].name, asNobody ? "user" : "root")))
                << screen.dpi << QString::fromLatin1(screen.scale) << looks[look].dark
                << QString::fromLatin1(looks[look].language) << asNobody;
        }
    }
}

} // namespace

class WindowEdgesTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

    // Checks the edges of the window at `area`, saving it with a margin of the screen around it
    // as `name`.
    bool edgesPainted(const QString &name, const QRect &area, QString *failure)
    {
        const QString shot = QStringLiteral("edges-%1-%2.png").arg(QString::fromLatin1(QTest::currentDataTag()), name);
        if (!shoot(m_shots, shot, area.adjusted(-4, -4, 4, 4))) {
            *failure = name + QStringLiteral(": no screenshot");
            return false;
        }
        const QStringList faults = edgeFaults(screen(), area);
        *failure = QStringLiteral("%1 (%2x%3 at %4,%5): %6").arg(name).arg(area.width()).arg(area.height())
                       .arg(area.x()).arg(area.y()).arg(faults.join(QStringLiteral("; ")));
        return faults.isEmpty();
    }

    // Maximises the window and restores it, checking its edges each time: the smaller window keeps
    // nothing of the larger one's frames.
    void maximiseAndRestore(const QString &window, const QRect &normal)
    {
        QString failure;
        QRect area = maximise(window, true, [&](const QRect &now) {
            return now.width() > normal.width() && now.height() > normal.height();
        });
        if (!area.isValid())
            shoot(m_shots, QStringLiteral("edges-%1-not-maximised.png").arg(QTest::currentDataTag()), QRect(0, 0, 1600, 1000));
        QVERIFY2(area.isValid(), qPrintable(QStringLiteral("the main window was not maximised: %1x%2; %3").arg(windowArea(window).width()).arg(windowArea(window).height()).arg(managerView(window))));
        QVERIFY2(edgesPainted(QStringLiteral("maximised"), area, &failure), qPrintable(failure));
        const QRect maximised = area;
        area = maximise(window, false, [&](const QRect &now) {
            return now.width() < maximised.width() && now.height() < maximised.height();
        });
        if (!area.isValid())
            shoot(m_shots, QStringLiteral("edges-%1-not-restored.png").arg(QTest::currentDataTag()), QRect(0, 0, 1600, 1000));
        QVERIFY2(area.isValid(), qPrintable(QStringLiteral("the main window was not restored: %1x%2; %3").arg(windowArea(window).width()).arg(windowArea(window).height()).arg(managerView(window))));
        QVERIFY2(edgesPainted(QStringLiteral("restored"), area, &failure), qPrintable(failure));
    }

    // One client at the screen's dpi and scale factor (none when empty), in the look, run by root
    // or the unprivileged user; started with or without the kernel extension's approval pending.
    bool started(ClientDesk &desk, int dpi, const QString &scale, bool dark, const QString &language, bool asNobody,
                 bool approvalPending)
    {
        if (!setDpi(dpi))
            return false;
        desk.asNobody = asNobody;
        if (!scale.isEmpty())
            desk.variables.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        return desk.start(language, dark, [&] {
            return !approvalPending
                   || (!desk.attachFat("CARD", "CARD01").isEmpty() && desk.mac.macsim({"kext", "unregister"}).exitCode == 0
                       && desk.mac.macsim({"kext", "set", "--approved", "no"}).exitCode == 0);
        });
    }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool", "xrdb"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(TestSysroot::userCanRunTools(), "the unprivileged user cannot reach this build tree");
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
    }

    void cleanupTestCase()
    {
        setDpi(96);
        stop(m_openbox);
    }

    // One client for each screen and look; the two users take turns.
    void edgesPainted_data()
    {
        addRows({{"96dpi", 96, ""}, {"100dpi", 100, ""}, {"120dpi", 120, ""}, {"144dpi", 144, ""},
                 {"scale1.25", 96, "1.25"}, {"scale1.5", 96, "1.5"}},
                true);
    }

    void edgesPainted()
    {
        QFETCH(int, dpi);
        QFETCH(QString, scale);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, asNobody);
        ClientDesk desk;
        // The kernel extension neither registered nor approved: the approval guide opens over the
        // main window, dimming it to its edges.
        QVERIFY2(started(desk, dpi, scale, dark, language, asNobody, true), desk.fail().constData());
        QVERIFY(desk.waitForLoadingPopupGone());
        QString failure;

        // The first frames, with the guide (a box 650 wide) and without.
        const auto guideShown = [&](const QRect &now) { return qAbs(dialogBox(now, dark).width() - 650 * desk.ratio()) <= 4; };
        QRect area = settled(desk.window, guideShown);
        QVERIFY2(area.isValid(), "the approval guide did not open");
        QVERIFY2(edgesPainted(QStringLiteral("guide"), area, &failure), qPrintable(failure));
        click(dialogRightButton(area, dark));
        area = settled(desk.window, [&](const QRect &now) { return !guideShown(now); });
        QVERIFY2(area.isValid(), "the approval guide stays open");
        QVERIFY2(edgesPainted(QStringLiteral("main"), area, &failure), qPrintable(failure));

        const QString preferences = desk.openPreferences();
        QVERIFY2(!preferences.isEmpty(), "the preferences window did not open");
        QRect preferencesArea = settled(preferences);
        QVERIFY2(preferencesArea.isValid(), "the preferences window keeps changing");
        QVERIFY2(edgesPainted(QStringLiteral("preferences"), preferencesArea, &failure), qPrintable(failure));
        QVERIFY2(desk.closePreferences(preferences), "the preferences window stays open");

        // Resized through the window manager by a few device pixels, to a size of its own.
        const QRect first = area;
        const QSize resized = area.size() + QSize(7, 5);
        xdotool({"windowsize", desk.window, QString::number(resized.width()), QString::number(resized.height())});
        area = settled(desk.window, [&](const QRect &now) { return now.size() != first.size(); });
        QVERIFY2(area.isValid(), "the main window did not take its new size");
        QVERIFY2(edgesPainted(QStringLiteral("resized"), area, &failure), qPrintable(failure));

        // Maximised and restored.
        maximiseAndRestore(desk.window, area);
    }

    // The screens above leave most ratios out: more of them, one client each in one of the looks,
    // the users taking turns.
    void edgesAtRatios_data()
    {
        addRows({{"104dpi", 104, ""}, {"110dpi", 110, ""}, {"115dpi", 115, ""}, {"130dpi", 130, ""},
                 {"168dpi", 168, ""}, {"100dpi-scale1.25", 100, "1.25"}, {"100dpi-scale1.75", 100, "1.75"}},
                false);
    }

    // The main window in its first frame, then at the device sizes the window manager is asked for
    // around the ratio's rounding points, taken from the window's first size up: the sizes just
    // below and above a point where Qt's flush reaches the window and two where it ends short
    // (where the ratio and the window's resize increment have them), widths and heights together;
    // then maximised and restored.
    void edgesAtRatios()
    {
        QFETCH(int, dpi);
        QFETCH(QString, scale);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, asNobody);
        ClientDesk desk;
        QVERIFY2(started(desk, dpi, scale, dark, language, asNobody, false), desk.fail().constData());
        QVERIFY(desk.waitForLoadingPopupGone());
        const qreal ratio = dpi / 96.0 * (scale.isEmpty() ? 1.0 : scale.toDouble());
        QString failure;

        QRect area = settled(desk.window);
        QVERIFY2(area.isValid(), "the main window keeps changing");
        QVERIFY2(edgesPainted(QStringLiteral("first"), area, &failure), qPrintable(failure));

        // Qt asks the window manager for sizes in steps of one logical pixel in device pixels,
        // rounded (its resize increment), from the window's minimum size, the size it opened at.
        const int step = std::max(1, qRound(ratio));
        const QVector<int> widths = RoundingPoints::around(ratio, area.width() + step, step, 1, 2);
        const QVector<int> heights = RoundingPoints::around(ratio, area.height() + step, step, 1, 2);
        for (int i = 0; i < std::max(widths.size(), heights.size()); ++i) {
            const QSize size(widths.at(i % widths.size()), heights.at(i % heights.size()));
            const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            xdotool({"windowsize", desk.window, QString::number(size.width()), QString::number(size.height())});
            area = settled(desk.window, [&](const QRect &now) { return now.size() == size; });
            QVERIFY2(area.isValid(), qPrintable(QStringLiteral("the main window did not take %1: %2x%3; %4").arg(name)
                                                    .arg(windowArea(desk.window).width()).arg(windowArea(desk.window).height())
                                                    .arg(managerView(desk.window))));
            QVERIFY2(edgesPainted(name, area, &failure),
                     qPrintable(QStringLiteral("%1 (Qt flushes %2x%3)").arg(failure)
                                    .arg(RoundingPoints::flushedOf(size.width(), ratio))
                                    .arg(RoundingPoints::flushedOf(size.height(), ratio))));
        }

        maximiseAndRestore(desk.window, area);
    }
};

QTEST_MAIN(WindowEdgesTest)
#include "tst_window_edges.moc"
