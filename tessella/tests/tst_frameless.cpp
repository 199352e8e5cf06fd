// The frameless item's tables against a recorded window system and a driven clock: border
// edges and cursors, the title-bar double press, fixed size, stay on top, the disabled item,
// and the older helper's border and flags.
#include "TesFrameless.h"
#include "TesFramelessHelper.h"
#include "TesWindowSystem.h"

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Records what would go to the window manager; the clock moves only when told.
class RecordedSystem : public TesWindowSystem
{
public:
    bool startSystemMove(QWindow *) override
    {
        operations.append(QStringLiteral("move"));
        return true;
    }
    bool startSystemResize(QWindow *, Qt::Edges edges) override
    {
        operations.append(QStringLiteral("resize %1").arg(int(edges)));
        return true;
    }
    void showFullScreen(QWindow *) override { operations.append(QStringLiteral("fullscreen")); }
    qint64 elapsedMs() const override { return now; }

    QStringList operations;
    qint64 now = 5;
};

void send(QWindow *window, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, window->mapToGlobal(pos.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void click(QWindow *window, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(window, QEvent::MouseMove, pos);
    send(window, QEvent::MouseButtonPress, pos, button);
    send(window, QEvent::MouseButtonRelease, pos, button);
}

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

    // Presses on the title bar at the given clock readings: what each one does.
    void titleBarPresses_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("first press moves") << QList<qint64>{5} << QStringList{"move"};
        QTest::newRow("299 ms apart toggle") << QList<qint64>{1000, 1299} << QStringList{"move", "maximised"};
        QTest::newRow("300 ms apart move twice") << QList<qint64>{1000, 1300} << QStringList{"move", "move"};
        QTest::newRow("toggle back") << QList<qint64>{1000, 1100, 1200} << QStringList{"move", "maximised", "windowed"};
        QTest::newRow("a toggle restarts the interval")
            << QList<qint64>{1000, 1200, 1500} << QStringList{"move", "maximised", "move"};
    }

    void titleBarPresses()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QStringList, outcomes);
        QQuickWindow *window = open();
        for (int i = 0; i < times.size(); ++i) {
            m_system->operations.clear();
            m_system->now = times.at(i);
            click(window, QPointF(300, 15));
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
        QCOMPARE(m_system->operations, QStringList());
        QCOMPARE(window->visibility(), QWindow::Windowed);

        // A hidden button is no longer in the way; a destroyed one drops out of the list.
        pin->setVisible(false);
        click(window, QPointF(705, 12));
        delete window->property("closeButton").value<QQuickItem *>();
        m_system->now += 1000;
        click(window, QPointF(15, 10));
        QCOMPARE(m_system->operations, (QStringList{"move", "move"}));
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
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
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
