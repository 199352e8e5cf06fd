// The frameless item for real: under a window manager (openbox on this test's own X server),
// real pointer input from xdotool drags the window by its title bar and by a move area once the
// pointer has travelled the drag distance, exactly as far as the pointer goes (also at a
// fractional scale: ctest runs the drag again with QT_SCALE_FACTOR=1.25), while a click there
// leaves the window where it is; it resizes the window from its corner and maximises it by a
// double press, which the presses' times decide, not when a busy client handles them; full
// screen covers the screen; a fixed-size window refuses a resize.
#include "PointerGrabWatch.h"
#include "TesFrameless.h"
#include "TesWindowSystem.h"
#include "XDesktop.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {

// The real window system, noting each operation so the test knows when the window manager
// has been asked to take over the pointer.
class NotingSystem : public TesWindowSystem
{
public:
    bool startSystemMove(QWindow *window, const QPointF &grabbed) override
    {
        ++moves;
        return TesWindowSystem::startSystemMove(window, grabbed);
    }
    bool startSystemResize(QWindow *window, Qt::Edges edges) override
    {
        ++resizes;
        return TesWindowSystem::startSystemResize(window, edges);
    }

    int moves = 0;
    int resizes = 0;
};

// Counts the mouse button releases the window is sent.
class ReleaseCount : public QObject
{
public:
    explicit ReleaseCount(QWindow *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

} // namespace

class TestFramelessWm : public QObject
{
    Q_OBJECT
public:
    explicit TestFramelessWm(bool windowManager) : m_windowManager(windowManager) {}

private slots:
    void initTestCase()
    {
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (!m_windowManager || m_xdotool.isEmpty())
            QSKIP("openbox and xdotool are needed (scripts/install-deps.sh installs them)");
        qRegisterMetaType<QProcess::ExitStatus>();
        TesWindowSystem::install(&m_system);
        m_engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
    }

    void cleanupTestCase() { TesWindowSystem::install(nullptr); }

    // A test that failed while it held the button down lets it go, so the next one starts free.
    void cleanup() { XDesktop::xdotool({"mouseup", "1"}); }

    // The title bar (the frameless item's) and the header (a move area): the window goes as far
    // as the pointer from the press, in the screen's pixels, the way to the drag distance too.
    void dragMovesTheWindow_data() { places(); }
    void dragMovesTheWindow()
    {
        QFETCH(QPoint, point);
        QQuickWindow *window = open(false);
        // The screen's pixels are the window's units at its scale.
        QCOMPARE(area(window).width(), qRound(800 * window->devicePixelRatio()));
        const QPoint start = area(window).topLeft();
        const QPoint press = at(window, point);
        const int moves = m_system.moves;
        PointerGrabWatch grab(xcb_window_t(window->winId()));
        // The press alone starts nothing; the drag distance (in the window's units) with the
        // button held does.
        xdotool({"mousemove " + pos(press), "mousedown 1"});
        const QPoint distance(qCeil(QGuiApplication::styleHints()->startDragDistance() * window->devicePixelRatio()), 0);
        xdotool({"mousemove " + pos(press + distance)});
        QTRY_COMPARE(m_system.moves, moves + 1);
        QVERIFY2(grab.waitForTaken(), "the window manager did not take the pointer for the move");
        // From there the window follows the pointer.
        const QPoint travel(100, 60);
        xdotool({"mousemove " + pos(press + travel), "mouseup 1"});
        QVERIFY(waitForMove(window, start + travel));
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    // A click there (press and release back to back, as a touchpad's tap), then the pointer
    // travels: the window manager never takes the pointer, and the window stays until another
    // client moves it; the window manager answers that after anything the click asked of it.
    void clickLeavesTheWindowWhereItIs_data() { places(); }
    void clickLeavesTheWindowWhereItIs()
    {
        QFETCH(QPoint, point);
        QQuickWindow *window = open(false);
        const QPoint start = area(window).topLeft();
        const int moves = m_system.moves;
        const ReleaseCount released(window);
        PointerGrabWatch grab(xcb_window_t(window->winId()));
        xdotool({"mousemove " + pos(at(window, point)), "mousedown 1", "mouseup 1"});
        QTRY_COMPARE(released.count, 1);
        xdotool({"mousemove " + pos(at(window, point + QPoint(150, 200)))});
        xdotool({"windowmove " + QString::number(window->winId()) + ' ' + pos(start + QPoint(20, 0))});
        QVERIFY(waitForMove(window, start + QPoint(20, 0)));
        QVERIFY2(!grab.taken(), "the window manager took the pointer after a click");
        QCOMPARE(m_system.moves, moves);
    }

    // A click on the title bar and, 400 ms later by the X server's clock, a press there that
    // travels, both handled back to back as a busy client does: no double press, the press
    // drags the window.
    void latePressAfterAClickDrags()
    {
        QQuickWindow *window = open(false);
        const QPoint start = area(window).topLeft();
        const QPoint press = at(window, QPoint(300, 15));
        const int moves = m_system.moves;
        PointerGrabWatch grab(xcb_window_t(window->winId()));
        // This process handles no event until xdotool is through: the input waits in its queue.
        QProcess input;
        input.start(m_xdotool, QStringLiteral("mousemove %1 click 1 sleep 0.4 mousedown 1 mousemove %2")
                                   .arg(pos(press), pos(press + QPoint(30, 0))).split(' '));
        QVERIFY(input.waitForFinished(10000));
        QCOMPARE(input.exitCode(), 0);
        QTRY_COMPARE(m_system.moves, moves + 1);
        QVERIFY2(grab.waitForTaken(), "the window manager did not take the pointer for the move");
        const QPoint travel(100, 60);
        xdotool({"mousemove " + pos(press + travel), "mouseup 1"});
        QVERIFY(waitForMove(window, start + travel));
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    void cornerDragResizesTheWindow()
    {
        QQuickWindow *window = open(false);
        QCOMPARE(window->size(), QSize(800, 600));
        const int resizes = m_system.resizes;
        PointerGrabWatch grab(xcb_window_t(window->winId()));
        xdotool({"mousemove " + pos(at(window, {796, 596})), "mousedown 1"});
        QTRY_COMPARE(m_system.resizes, resizes + 1);
        QVERIFY2(grab.waitForTaken(), "the window manager did not take the pointer for the resize");
        xdotool({"mousemove " + pos(at(window, {846, 636})), "mouseup 1"});
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(850, 640), 10000);
    }

    void doublePressMaximisesAndRestores()
    {
        QQuickWindow *window = open(false);
        const QRect normal = window->geometry();
        const QRect screen = window->screen()->availableGeometry();
        doublePress(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), screen, 10000);
        QCOMPARE(window->visibility(), QWindow::Maximized);
        doublePress(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), normal, 10000);
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    void fullScreenCoversTheScreen()
    {
        QQuickWindow *window = open(false);
        window->property("frameless").value<TesFrameless *>()->showFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), window->screen()->geometry(), 10000);
        QCOMPARE(window->visibility(), QWindow::FullScreen);
    }

    void fixedSizeWindowRefusesResizing()
    {
        QQuickWindow *window = open(true);
        const QPoint start = window->position();
        // A resize request, then a move by another client: once the window manager has moved
        // the window it has answered the resize too.
        window->resize(900, 700);
        xdotool({"windowmove " + QString::number(window->winId()) + ' ' + pos(at(window, {20, 0}))});
        QTRY_COMPARE_WITH_TIMEOUT(window->position(), start + QPoint(20, 0), 10000);
        QCOMPARE(window->size(), QSize(800, 600));
        // The border is inert as well.
        const int resizes = m_system.resizes;
        xdotool({"mousemove " + pos(at(window, {796, 596})), "mousedown 1", "mousemove " + pos(at(window, {846, 636})),
                 "mouseup 1"});
        QCOMPARE(m_system.resizes, resizes);
        QCOMPARE(window->size(), QSize(800, 600));
    }

    // A kit window of fixed size whose content changes height (as a window with tabs): each new
    // height becomes the size hints the window manager holds it to, and the window's size.
    void fixedSizeWindowFollowsLaterSizes()
    {
        QQmlComponent component(&m_engine);
        component.setData("import Tessella 1.0\nimport QtQuick 2.15\n"
                          "TesWindow { property int tab: 0; width: 630; height: [340, 273, 214][tab]\n"
                          "  fixSize: true; autoCenter: false; appBar: Item { height: 0 } }",
                          QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QQuickWindow *window = m_window.get();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(sizeHints(window), (QStringList{"630 by 340", "630 by 340"}));
        for (const auto &[tab, height] : {std::pair{1, 273}, {2, 214}, {0, 340}}) {
            window->setProperty("tab", tab);
            const QString size = QStringLiteral("630 by %1").arg(height);
            QTRY_COMPARE_WITH_TIMEOUT(sizeHints(window), (QStringList{size, size}), 10000);
            // The window takes a size of its own at once, before the window manager has
            // answered; the X server's shows where the manager stands, so that an answer to
            // an earlier size cannot come after the check.
            QTRY_COMPARE_WITH_TIMEOUT(serverSize(window), QSize(630, height), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(630, height), 10000);
        }
        // Still fixed: a resize from the border does nothing.
        const int resizes = m_system.resizes;
        xdotool({"mousemove " + pos(at(window, {626, 336})), "mousedown 1", "mousemove " + pos(at(window, {676, 386})),
                 "mouseup 1"});
        QCOMPARE(m_system.resizes, resizes);
        QCOMPARE(window->size(), QSize(630, 340));
    }

private:
    // The minimum and maximum size of the window's X size hints ("W by H"), as xprop reads them.
    static QStringList sizeHints(QWindow *window)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                              QStringLiteral("WM_NORMAL_HINTS")});
        if (!xprop.waitForFinished(10000))
            return {};
        QStringList sizes;
        const QRegularExpression line(QStringLiteral("program specified (minimum|maximum) size: (\\d+ by \\d+)"));
        auto matches = line.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput()));
        while (matches.hasNext())
            sizes.append(matches.next().captured(2));
        return sizes;
    }

    // The window's size as the X server has it, as xwininfo reads it.
    static QSize serverSize(QWindow *window)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
        if (!xwininfo.waitForFinished(10000))
            return {};
        const QString info = QString::fromLatin1(xwininfo.readAllStandardOutput());
        const auto number = [&](const QString &name) {
            return QRegularExpression(name + QStringLiteral(":\\s+(\\d+)")).match(info).captured(1).toInt();
        };
        return QSize(number(QStringLiteral("Width")), number(QStringLiteral("Height")));
    }

    QQuickWindow *open(bool fixed)
    {
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/FramelessWindow.qml")));
        QObject *object = component.beginCreate(m_engine.rootContext());
        if (!object)
            qWarning() << component.errorString();
        object->setProperty("fixed", fixed);
        component.completeCreate();
        m_window.reset(qobject_cast<QQuickWindow *>(object));
        m_window->setPosition(100, 100);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning() << "window not exposed";
        m_window->requestActivate();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning() << "window not active";
        return m_window.get();
    }

    // Two title-bar clicks in one go, 50 ms apart, as a hand's double click; the first moves
    // nothing. The pause before sets them apart from any press before.
    void doublePress(QWindow *window)
    {
        const int moves = m_system.moves;
        const ReleaseCount released(window);
        xdotool({"sleep 0.4", "mousemove " + pos(at(window, {300, 15})), "click --repeat 2 --delay 50 1"});
        QTRY_COMPARE(released.count, 2);
        QCOMPARE(m_system.moves, moves);
    }

    // The window's place and size as the X server has them, in the screen's pixels.
    static QRect area(QWindow *window) { return XDesktop::windowArea(QString::number(window->winId())); }

    // Waits until the X server has the window at `topLeft`, give or take the pixel a fractional
    // scale may round off; says where it is when it does not get there.
    bool waitForMove(QWindow *window, const QPoint &topLeft)
    {
        QPoint now;
        const bool there = QTest::qWaitFor([&] {
            now = area(window).topLeft();
            return qAbs(now.x() - topLeft.x()) <= 1 && qAbs(now.y() - topLeft.y()) <= 1;
        }, 10000);
        if (!there)
            qWarning("the window is at %d,%d, not at %d,%d", now.x(), now.y(), topLeft.x(), topLeft.y());
        return there;
    }

    // A point of the window, given in its own units, on the screen in its pixels.
    static QPoint at(QWindow *window, const QPoint &point)
    {
        return area(window).topLeft() + (QPointF(point) * window->devicePixelRatio()).toPoint();
    }
    // A point on the screen as xdotool takes it.
    static QString pos(const QPoint &point) { return QStringLiteral("%1 %2").arg(point.x()).arg(point.y()); }

    static void places()
    {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("title bar") << QPoint(300, 15);
        QTest::newRow("move area") << QPoint(400, 125);
    }

    // Runs xdotool (commands with their arguments, split at spaces) while this process keeps
    // handling its events.
    void xdotool(const QStringList &commands)
    {
        QStringList args;
        for (const QString &command : commands)
            args += command.split(QLatin1Char(' '));
        QProcess process;
        QSignalSpy finished(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        process.start(m_xdotool, args);
        QVERIFY(finished.wait(10000));
        QCOMPARE(process.exitCode(), 0);
    }

    const bool m_windowManager;
    QString m_xdotool;
    NotingSystem m_system;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char **argv)
{
    QProcess openbox;
    const bool windowManager = XDesktop::startWindowManager(openbox);
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        TestFramelessWm test(windowManager);
        status = QTest::qExec(&test, argc, argv);
    }
    XDesktop::stop(openbox);
    return status;
}
#include "tst_frameless_wm.moc"
