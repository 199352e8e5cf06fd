// The parts of the client's windows that drag them, end to end: the installed client and the real
// service on a simulated Mac under a window manager, driven by real input (xdotool), the client
// run as root and as the unprivileged user, light, dark and Chinese. A click on the main window's
// title strip, on the volume page's header or on the preferences window's title band (press and
// release back to back, as a touchpad's tap), then the pointer's travel, leaves the window where
// it was and the pointer free; a drag from there moves the window as far as the pointer goes once
// the window manager has taken it.
// Screenshots go into the build tree.
#include "ClientDesk.h"
#include "PointerGrabWatch.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace XDesktop;

namespace {

// Where the pointer goes after a click; a drag's first step, past any drag distance, and its end.
const QPoint kTravel(150, 120);
const QPoint kFirstStep(30, 0);
const QPoint kDrag(100, 60);
// Another client's move of the window, to show that the window manager has answered the click.
const QPoint kNudge(20, 0);
// Longer than the title bar's double click.
constexpr int kDoubleClickMs = 400;

QString number(int value)
{
    return QString::number(value);
}

// The real user id of process `pid`.
int userOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch uid = QRegularExpression(QStringLiteral("\\nUid:\\s+(\\d+)")).match(text);
    return uid.hasMatch() ? uid.captured(1).toInt() : -1;
}

} // namespace

class MoveAreasTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;

    // A click at `point` (on the screen) of `window`, then the pointer's travel: the window
    // manager does not take the pointer, and the window stays where it is until another client
    // moves it. Then a drag from there moves the window with the pointer once its first step,
    // longer than any drag distance, has made the window manager take the pointer.
    static void clickThenDrag(const QString &window, const QPoint &point)
    {
        const QPoint start = windowArea(window).topLeft();
        {
            PointerGrabWatch grab(window.toUInt());
            xdotool({"mousemove", number(point.x()), number(point.y()), "mousedown", "1", "mouseup", "1"});
            const QPoint away = point + kTravel;
            xdotool({"mousemove", number(away.x()), number(away.y())});
            // The window manager answers this after anything the click asked of it.
            const QPoint nudged = start + kNudge;
            xdotool({"windowmove", window, number(nudged.x()), number(nudged.y())});
            QPoint now;
            QVERIFY2(QTest::qWaitFor([&] {
                now = windowArea(window).topLeft();
                return now == nudged;
            }, 10000), qPrintable(QStringLiteral("the window is at %1,%2 after a click and the pointer's travel, "
                                                 "not at %3,%4")
                                      .arg(now.x()).arg(now.y()).arg(nudged.x()).arg(nudged.y())));
            QVERIFY2(!grab.taken(), "the window manager took the pointer after a click");
        }
        // A press within 300 ms of the click would be its double click, which maximises the
        // main window from its title strip: the drag is a gesture of its own.
        QTest::qWait(kDoubleClickMs);
        const QPoint from = point + kNudge;
        const QPoint step = from + kFirstStep;
        const QPoint to = from + kDrag;
        PointerGrabWatch grab(window.toUInt());
        xdotool({"mousemove", number(from.x()), number(from.y()), "mousedown", "1", "mousemove", number(step.x()),
                 number(step.y())});
        QVERIFY2(grab.waitForTaken(), "the window manager did not take the pointer for a drag");
        xdotool({"mousemove", number(to.x()), number(to.y()), "mouseup", "1"});
        const QPoint dragged = start + kNudge + kDrag - kFirstStep;
        QPoint now;
        QVERIFY2(QTest::qWaitFor([&] {
            now = windowArea(window).topLeft();
            return now == dragged;
        }, 10000), qPrintable(QStringLiteral("the window is at %1,%2 after a drag, not at %3,%4")
                                  .arg(now.x()).arg(now.y()).arg(dragged.x()).arg(dragged.y())));
    }

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
    }

    void cleanupTestCase() { stop(m_openbox); }

    void clicksLeaveWindowsWhereTheyAre_data() { ClientDesk::addLooksAsEachUser(); }
    void clicksLeaveWindowsWhereTheyAre()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, nobody);
        if (nobody && !TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        ClientDesk desk;
        desk.asNobody = nobody;
        QVERIFY2(desk.start(language, dark, [&] { return !desk.attachFat("CARD", "CARD01").isEmpty(); }),
                 desk.fail().constData());
        QVERIFY2(desk.waitForLoadingPopupGone(), desk.fail().constData());
        QCOMPARE(userOf(desk.client->process().processId()), nobody ? 65534 : 0);

        // The title strip, clear of its buttons.
        clickThenDrag(desk.window, desk.at(desk.area, QPoint(480, 10)));
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        desk.area = windowArea(desk.window);
        // The volume page's header, above its action bar.
        const QPoint header = desk.onPage(QPoint(250, -26));
        QVERIFY2(!header.isNull(), desk.fail().constData());
        clickThenDrag(desk.window, header);
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        desk.area = windowArea(desk.window);
        QVERIFY(shoot(QStringLiteral(BM_SHOT_DIR), QStringLiteral("moved-%1.png").arg(QTest::currentDataTag()),
                      desk.area));

        // The preferences window's title band, between its title and its tabs.
        const QString preferences = desk.openPreferences();
        QVERIFY2(!preferences.isEmpty(), desk.fail().constData());
        clickThenDrag(preferences, desk.at(windowArea(preferences), QPoint(300, 10)));
        if (QTest::currentTestFailed())
            QFAIL(desk.fail().constData());
        QVERIFY(shoot(QStringLiteral(BM_SHOT_DIR), QStringLiteral("moved-preferences-%1.png").arg(QTest::currentDataTag()),
                      windowArea(preferences)));
    }
};

QTEST_MAIN(MoveAreasTest)
#include "tst_move_areas.moc"
