// The frameless item's tables against a recorded window system: border edges and cursors, the
// title-bar double press by the presses' event times, moves that start only once the pointer has
// travelled with the button held (on the title bar and on a move area) and hold the point pressed
// under the pointer, not from the move Qt sends before a release that comes elsewhere, fixed
// size, stay on top, the disabled item, and the older helper's border and flags.
#include "TesFrameless.h"
#include "TesFramelessHelper.h"
#include "TesWindowSystem.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <memory>

namespace {

// Records what would go to the window manager.
class RecordedSystem : public TesWindowSystem
{
public:
    bool startSystemMove(QWindow *, const QPointF &grabbed) override
    {
        operations.append(QStringLiteral("move"));
        this->grabbed.append(grabbed);
        return true;
    }
    bool startSystemResize(QWindow *, Qt::Edges edges) override
    {
        operations.append(QStringLiteral("resize %1").arg(int(edges)));
        return true;
    }
    void showFullScreen(QWindow *) override { operations.append(QStringLiteral("fullscreen")); }

    QStringList operations;
    // The screen point each move was to hold under the pointer.
    QList<QPointF> grabbed;
};

// A mouse event delivered on its own, as the window system's are, and what it left queued
// (a move asked for) done; `held` are the buttons down after it (by default the pressed one, none
// else); `time` is the event's time (none, 0, by default).
void send(QWindow *window, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
          std::optional<Qt::MouseButtons> held = std::nullopt, ulong time = 0)
{
    const Qt::MouseButtons buttons = held ? *held : type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, window->mapToGlobal(pos.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::sendPostedEvents();
}

// The pointer moved to `pos` with `held` down.
void moveTo(QWindow *window, QPointF pos, Qt::MouseButtons held = Qt::NoButton)
{
    send(window, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void click(QWindow *window, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    moveTo(window, pos);
    send(window, QEvent::MouseButtonPress, pos, button);
    send(window, QEvent::MouseButtonRelease, pos, button);
}

// A press at `from` (its event timed `time`), the pointer moved to `to` in two steps with the
// button held, its release.
void drag(QWindow *window, QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton, ulong time = 0)
{
    moveTo(window, from);
    send(window, QEvent::MouseButtonPress, from, button, std::nullopt, time);
    moveTo(window, (from + to) / 2, button);
    moveTo(window, to, button);
    send(window, QEvent::MouseButtonRelease, to, button);
}

// The title bar and the header's move area of the test window.
const QPointF kTitleBar(300, 15);
const QPointF kHeader(400, 125);

} // namespace

class TestFrameless : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_system = std::make_unique<RecordedSystem>();
        TesWindowSystem::install(m_system.get());
    }

    void cleanup()
    {
        m_window.reset();
        TesWindowSystem::install(nullptr);
    }

    void borderEdgesAndCursors_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<int>("edges");
        QTest::addColumn<int>("cursor");
        const int top = Qt::TopEdge, left = Qt::LeftEdge, right = Qt::RightEdge, bottom = Qt::BottomEdge;
        QTest::newRow("top-left") << QPointF(3, 3) << (top | left) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << QPointF(796, 3) << (top | right) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << QPointF(3, 596) << (bottom | left) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-right") << QPointF(796, 596) << (bottom | right) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top") << QPointF(400, 3) << top << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPointF(400, 596) << bottom << int(Qt::SizeVerCursor);
        QTest::newRow("left") << QPointF(3, 300) << left << int(Qt::SizeHorCursor);
        QTest::newRow("right") << QPointF(796, 300) << right << int(Qt::SizeHorCursor);
        QTest::newRow("left, rounded down to 7") << QPointF(7.4, 300) << left << int(Qt::SizeHorCursor);
        QTest::newRow("rounded up to 8: inside") << QPointF(7.6, 300) << 0 << 0;
        QTest::newRow("x 792: inside") << QPointF(792, 300) << 0 << 0;
        QTest::newRow("x 793: right") << QPointF(793, 300) << right << int(Qt::SizeHorCursor);
        QTest::newRow("y 593: bottom") << QPointF(400, 593) << bottom << int(Qt::SizeVerCursor);
    }

    void borderEdgesAndCursors()
    {
        QFETCH(QPointF, pos);
        QFETCH(int, edges);
        QFETCH(int, cursor);
        QQuickWindow *window = open();
        QCOMPARE(window->size(), QSize(800, 600));
        window->setCursor(Qt::CrossCursor);

        send(window, QEvent::MouseMove, pos);
        QCOMPARE(int(window->cursor().shape()), edges ? cursor : int(Qt::CrossCursor));
        send(window, QEvent::MouseButtonPress, pos);
        send(window, QEvent::MouseButtonRelease, pos);
        const QStringList expected = edges ? QStringList{QStringLiteral("resize %1").arg(edges)} : QStringList{};
        QCOMPARE(m_system->operations, expected);

        // Leaving the border puts the arrow back; inside, without edges before, nothing changes.
        send(window, QEvent::MouseMove, QPointF(400, 300));
        QCOMPARE(int(window->cursor().shape()), edges ? int(Qt::ArrowCursor) : int(Qt::CrossCursor));
    }

    void onlyTheLeftButtonResizes()
    {
        QQuickWindow *window = open();
        send(window, QEvent::MouseMove, QPointF(796, 596));
        send(window, QEvent::MouseButtonPress, QPointF(796, 596), Qt::RightButton);
        send(window, QEvent::MouseButtonPress, QPointF(796, 596), Qt::MiddleButton);
        QVERIFY(m_system->operations.isEmpty());
        // The release cleared the edges: a press without a move starts nothing.
        send(window, QEvent::MouseButtonRelease, QPointF(796, 596));
        send(window, QEvent::MouseButtonPress, QPointF(796, 596));
        QVERIFY(m_system->operations.isEmpty());
    }

    void noBorderWhileMaximisedFullScreenOrFixed_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false;
        QTest::newRow("fixed size") << int(Qt::WindowNoState) << true;
    }

    void noBorderWhileMaximisedFullScreenOrFixed()
    {
        QFETCH(int, state);
        QFETCH(bool, fixed);
        QQuickWindow *window = open({{QStringLiteral("fixed"), fixed}});
        window->setWindowState(Qt::WindowState(state));
        window->setCursor(Qt::CrossCursor);
        // Points below the title bar: a press there can only be a resize.
        for (const QPointF pos : {QPointF(3, 300), QPointF(796, 596), QPointF(400, 596)}) {
            send(window, QEvent::MouseMove, pos);
            QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
            send(window, QEvent::MouseButtonPress, pos);
            send(window, QEvent::MouseButtonRelease, pos);
        }
        QCOMPARE(m_system->operations, QStringList());
    }

    // Drags from the title bar whose presses' events carry the given times (milliseconds of the
    // window system's clock), all handled back to back as by a busy client: what each press does.
    void titleBarPresses_data()
    {
        QTest::addColumn<QList<ulong>>("times");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("first press moves") << QList<ulong>{5000} << QStringList{"move"};
        QTest::newRow("299 ms apart toggle") << QList<ulong>{1000, 1299} << QStringList{"move", "maximised"};
        QTest::newRow("300 ms apart move twice") << QList<ulong>{1000, 1300} << QStringList{"move", "move"};
        QTest::newRow("400 ms apart move twice") << QList<ulong>{1000, 1400} << QStringList{"move", "move"};
        QTest::newRow("toggle back") << QList<ulong>{1000, 1100, 1200} << QStringList{"move", "maximised", "windowed"};
        QTest::newRow("a toggle restarts the interval")
            << QList<ulong>{1000, 1200, 1500} << QStringList{"move", "maximised", "move"};
        // X's clock counts in 32 bits and wraps.
        QTest::newRow("196 ms apart across the wrap toggle")
            << QList<ulong>{0xffffffa0, 100} << QStringList{"move", "maximised"};
        QTest::newRow("320 ms apart across the wrap move twice")
            << QList<ulong>{0xffffff00, 64} << QStringList{"move", "move"};
        QTest::newRow("timed before the last press") << QList<ulong>{1000, 900} << QStringList{"move", "move"};
        // Events made by code may carry no time (0): they never toggle.
        QTest::newRow("no times") << QList<ulong>{0, 0, 0} << QStringList{"move", "move", "move"};
        QTest::newRow("one without a time between")
            << QList<ulong>{1000, 0, 1100} << QStringList{"move", "move", "move"};
    }

    void titleBarPresses()
    {
        QFETCH(QList<ulong>, times);
        QFETCH(QStringList, outcomes);
        QQuickWindow *window = open();
        for (int i = 0; i < times.size(); ++i) {
            m_system->operations.clear();
            drag(window, kTitleBar, kTitleBar + QPointF(40, 30), Qt::LeftButton, times.at(i));
            QString outcome = m_system->operations.join(QLatin1Char(','));
            if (outcome.isEmpty())
                outcome = window->visibility() == QWindow::Maximized ? QStringLiteral("maximised") : QStringLiteral("windowed");
            QCOMPARE(outcome, outcomes.at(i));
        }
    }

    void pressesThatNeitherMoveNorMaximise()
    {
        QQuickWindow *window = open();
        auto *frameless = window->property("frameless").value<TesFrameless *>();
        auto *pin = window->property("pinButton").value<QQuickItem *>();
        frameless->setHitTestVisible(pin);
        frameless->setHitTestVisible(pin);

        click(window, QPointF(15, 10));         // the close button
        click(window, QPointF(705, 12));         // an item made hit-test visible
        click(window, QPointF(300, 15), Qt::RightButton);
        click(window, QPointF(300, 300));       // the content under the bar
        // Drags that start on the header's own button, with the right button, or on the content.
        drag(window, QPointF(50, 125), QPointF(250, 325));
        drag(window, kHeader, kHeader + QPointF(200, 200), Qt::RightButton);
        drag(window, kTitleBar, kTitleBar + QPointF(200, 200), Qt::RightButton);
        drag(window, QPointF(300, 300), QPointF(500, 500));
        QCOMPARE(m_system->operations, QStringList());
        QCOMPARE(window->visibility(), QWindow::Windowed);
        QVERIFY(!window->property("headerButton").value<QQuickItem *>()->property("pressed").toBool());

        // A hidden button is no longer in the way; a destroyed one drops out of the list.
        pin->setVisible(false);
        drag(window, QPointF(705, 12), QPointF(745, 12));
        delete window->property("closeButton").value<QQuickItem *>();
        drag(window, QPointF(15, 10), QPointF(55, 10));
        QCOMPARE(m_system->operations, (QStringList{"move", "move"}));
    }

    // A press on the title bar or on a move area, then the pointer's travel: the window manager's
    // move starts only once the pointer has gone the drag distance with the button held, once
    // a press, and holds the point pressed under the pointer (not where the pointer has got to).
    // A click (press and release back to back) followed by any travel starts nothing, and neither
    // does a press whose release was lost to another grab.
    void movesWaitForTheDragDistance_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("travel");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("moves");
        const qreal d = QGuiApplication::styleHints()->startDragDistance();
        const QList<std::pair<QString, QPointF>> areas{{"title bar", kTitleBar}, {"move area", kHeader}};
        for (const auto &[area, from] : areas) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(area), name) << from;
            };
            row("click, then the pointer travels") << QPointF(150, 200) << "released" << 0;
            row("held, one short of the drag distance") << QPointF(d - 1, 0) << "held" << 0;
            row("held, the drag distance") << QPointF(d, 0) << "held" << 1;
            row("held, the drag distance up and left") << QPointF(-qFloor(d / 2), -qCeil(d / 2)) << "held" << 1;
            row("held, far") << QPointF(150, 200) << "held" << 1;
            row("release lost, the pointer travels") << QPointF(150, 200) << "lost" << 0;
        }
    }

    void movesWaitForTheDragDistance()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, travel);
        QFETCH(QString, button);
        QFETCH(int, moves);
        QQuickWindow *window = open();
        QVERIFY(QGuiApplication::styleHints()->startDragDistance() > 1);
        moveTo(window, from);
        send(window, QEvent::MouseButtonPress, from);
        if (button == QLatin1String("released"))
            send(window, QEvent::MouseButtonRelease, from);
        const Qt::MouseButtons held = button == QLatin1String("held") ? Qt::LeftButton : Qt::NoButton;
        moveTo(window, from + travel / 2, held);
        moveTo(window, from + travel, held);
        // Once forgotten, the press stays forgotten.
        if (!held)
            moveTo(window, from + travel * 2, Qt::LeftButton);
        send(window, QEvent::MouseButtonRelease, from + travel);
        QCOMPARE(m_system->operations, QVector<QString>(moves, QStringLiteral("move")).toList());
        QCOMPARE(m_system->grabbed, QVector<QPointF>(moves, window->mapToGlobal(from.toPoint())).toList());
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    // X reports a click's release where the pointer has gone since when the window manager held
    // the pointer over the press, and Qt then sends a move there with the button still held just
    // before the release: that move is no drag.
    void clickReleasedWhereThePointerWent_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::newRow("title bar") << kTitleBar;
        QTest::newRow("move area") << kHeader;
    }

    void clickReleasedWhereThePointerWent()
    {
        QFETCH(QPointF, from);
        QQuickWindow *window = open();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from.toPoint() + QPoint(150, 120));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_system->operations, QStringList());
    }

    // The window manager takes the release of a press that became its move: the next press goes
    // to the item under the pointer, such as the move area's own button, not to the move area.
    void pressAfterAMoveReachesItsItem()
    {
        QQuickWindow *window = open();
        moveTo(window, kHeader);
        send(window, QEvent::MouseButtonPress, kHeader);
        moveTo(window, kHeader + QPointF(50, 0), Qt::LeftButton);
        QCOMPARE(m_system->operations, QStringList{"move"});
        QSignalSpy clicked(window->property("headerButton").value<QQuickItem *>(), SIGNAL(clicked(QQuickMouseEvent *)));
        QVERIFY(clicked.isValid());
        click(window, QPointF(50, 125));
        QCOMPARE(clicked.count(), 1);
    }

    void windowSizeAndFlags()
    {
        QQuickWindow *window = open();
        QCOMPARE(window->size(), QSize(800, 600));
        QCOMPARE(window->minimumHeight(), 30);
        const int unlimited = (1 << 24) - 1; // Qt's largest window size
        QCOMPARE(window->maximumSize(), QSize(unlimited, unlimited));
        const Qt::WindowFlags flags = window->flags();
        for (Qt::WindowType hint : {Qt::CustomizeWindowHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowCloseButtonHint, Qt::WindowMaximizeButtonHint})
            QVERIFY(flags.testFlag(hint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowTitleHint));

        m_window.reset();
        window = open({{QStringLiteral("fixed"), true}});
        QCOMPARE(window->minimumSize(), QSize(800, 600));
        QCOMPARE(window->maximumSize(), QSize(800, 600));
        QVERIFY(!window->flags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    void stayOnTop()
    {
        QQuickWindow *window = open({{QStringLiteral("onTop"), true}});
        QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
        window->setProperty("onTop", false);
        QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
        window->setProperty("onTop", true);
        QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void disabledLeavesTheWindowAlone()
    {
        QQuickWindow *window = open({{QStringLiteral("disabled"), true}, {QStringLiteral("onTop"), true}});
        QCOMPARE(window->size(), QSize(800, 570));
        QVERIFY(!window->flags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
        window->setCursor(Qt::CrossCursor);
        send(window, QEvent::MouseMove, QPointF(3, 3));
        QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
        click(window, QPointF(300, 15));
        QVERIFY(m_system->operations.isEmpty());
    }

    void fullScreenGoesThroughTheWindowSystem()
    {
        QQuickWindow *window = open();
        auto *frameless = window->property("frameless").value<TesFrameless *>();
        frameless->showFullScreen();
        QCOMPARE(m_system->operations, QStringList{"fullscreen"});
        frameless->showMaximized();
        QCOMPARE(window->visibility(), QWindow::Maximized);
        frameless->showNormal();
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    // In a kit window the title bar's buttons take their clicks; the rest of the bar drags.
    void kitWindowButtonsStayClickable()
    {
        QQmlComponent component(engine());
        component.setData("import Tessella 1.0\nTesWindow { width: 400; height: 300; showStayTop: true; autoCenter: false }", QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QQuickWindow *window = m_window.get();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(400, 330));
        auto *appBar = window->property("appBar").value<QQuickItem *>();
        auto *stayTop = appBar->property("buttonStayTop").value<QQuickItem *>();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          stayTop->mapToScene(QPointF(stayTop->width() / 2, stayTop->height() / 2)).toPoint());
        // The third picture, maximise, asks for full screen.
        auto *pictures = appBar->property("layoutMacosButtons").value<QQuickItem *>();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pictures->mapToScene(QPointF(44, 6)).toPoint());
        QCOMPARE(m_system->operations, QStringList{"fullscreen"});
        QVERIFY(window->property("stayTop").toBool());
        QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));

        m_system->operations.clear();
        click(window, QPointF(200, 15));
        QCOMPARE(m_system->operations, QStringList());
        drag(window, QPointF(200, 15), QPointF(260, 15));
        QCOMPARE(m_system->operations, QStringList{"move"});
    }

    void helperBorderAndFlags()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport Tessella 1.0\n"
                          "Window { flags: Qt.Dialog | Qt.WindowMaximizeButtonHint; width: 100; height: 100\n"
                          "  property bool stayTop: true; property bool fixSize: true\n"
                          "  property int _realWidth: 640; property int _realHeight: 450; property int _appBarHeight: 30\n"
                          "  property Item appBar: Item {}\n"
                          "  property alias helper: helper\n"
                          "  TesFramelessHelper { id: helper } }",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        QCOMPARE(window->size(), QSize(640, 480));
        QCOMPARE(window->minimumSize(), QSize(640, 480));
        QCOMPARE(window->maximumSize(), QSize(640, 480));
        const Qt::WindowFlags flags = window->flags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        window->setProperty("stayTop", false);
        QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
        // It read the title bar and follows the window's screen (disconnect succeeds only for a
        // connection that exists).
        auto *helper = window->property("helper").value<TesFramelessHelper *>();
        QVERIFY(helper->appBar());
        QCOMPARE(helper->appBar(), window->property("appBar").value<QObject *>());
        const QMetaMethod screenChanged = QQmlProperty(window, QStringLiteral("screen")).property().notifySignal();
        const QMetaObject *helperMeta = helper->metaObject();
        const QMetaMethod onScreenChanged = helperMeta->method(helperMeta->indexOfSlot("_onScreenChanged()"));
        QVERIFY(screenChanged.isValid());
        QVERIFY(QObject::disconnect(window, screenChanged, helper, onScreenChanged));

        // Fixed size: the border does nothing; once resizable it resizes like the frameless item.
        send(window, QEvent::MouseMove, QPointF(3, 3));
        send(window, QEvent::MouseButtonPress, QPointF(3, 3));
        QVERIFY(m_system->operations.isEmpty());
        window->setProperty("fixSize", false);
        send(window, QEvent::MouseMove, QPointF(636, 476));
        QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
        send(window, QEvent::MouseButtonPress, QPointF(636, 476));
        QCOMPARE(m_system->operations, QStringList{QStringLiteral("resize %1").arg(int(Qt::BottomEdge | Qt::RightEdge))});

        delete window->property("helper").value<QObject *>();
        QCOMPARE(window->flags(), Qt::WindowFlags(Qt::Window));
    }

private:
    QQmlEngine *engine()
    {
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            m_engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        }
        return m_engine.get();
    }

    QQuickWindow *open(const QVariantMap &properties = {})
    {
        QQmlComponent component(engine(), QUrl::fromLocalFile(QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/FramelessWindow.qml")));
        QObject *object = component.beginCreate(engine()->rootContext());
        if (!object)
            qWarning() << component.errorString();
        for (auto it = properties.begin(); it != properties.end(); ++it)
            object->setProperty(it.key().toUtf8().constData(), it.value());
        component.completeCreate();
        m_window.reset(qobject_cast<QQuickWindow *>(object));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning() << "window not exposed";
        return m_window.get();
    }

    std::unique_ptr<RecordedSystem> m_system;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QTEST_MAIN(TestFrameless)
#include "tst_frameless.moc"
