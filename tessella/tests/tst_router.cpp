// The window router's table: SingleTask reuses its window with the new argument, SingleInstance
// replaces it, Standard opens one more, an unknown route or a broken window file opens nothing,
// and exit deletes the windows and reaches the engine's exit with its code.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Drives the router through the meta-object system rather than through a C++ interface. Before a
// test, init builds a fresh engine, obtains TesRouter from a small holder object and fills its
// routes; the test then calls navigate and reads the outcome back through windows, which returns
// the router's own list. Showing, activating and deleting windows can finish after the call
// returns, so such results are awaited with the event loop running.
const QString kData = QStringLiteral(TESSELLA_SOURCE_DIR "/tests/data/");

} // namespace

class TestRouter : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        QQmlComponent component(m_engine.get());
        component.setData("import QtQml 2.15\nimport Tessella 1.0\nQtObject { property var router: TesRouter }", QUrl());
        m_holder.reset(component.create());
        QVERIFY2(m_holder, qPrintable(component.errorString()));
        m_router = m_holder->property("router").value<QObject *>();
        QVERIFY(m_router);
        QVariantMap routes;
        // The route /Standard maps to RouteStandardWindow.qml in the data folder, and the other
        // two follow the same pattern.
        for (const char *mode : {"Standard", "SingleTask", "SingleInstance"})
            routes.insert(QLatin1Char('/') + QLatin1String(mode), QUrl::fromLocalFile(kData + "Route" + mode + "Window.qml").toString());
        // A known route whose file fails to load, unlike /nowhere, which is absent from the table.
        routes.insert(QStringLiteral("/broken"), QUrl::fromLocalFile(kData + "NoSuchWindow.qml").toString());
        m_router->setProperty("routes", routes);
    }

    void cleanup()
    {
        // The helper returns a copy, so the loop is unaffected when closing changes the router's
        // list.
        for (QQuickWindow *window : windows())
            window->close();
        QTRY_VERIFY(windows().isEmpty());
        // The holder was created by this engine, so it is released first.
        m_holder.reset();
        m_engine.reset();
    }

    void singleTaskReusesItsWindow()
    {
        navigate("/SingleTask", QVariantMap{{"n", 1}});
        QCOMPARE(windows().size(), 1);
        // A QPointer turns null if its window is deleted, so the comparison below would expose a
        // replacement.
        QPointer<QQuickWindow> first = windows().first();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        // Hidden so that the visibility check below proves the second navigate showed it again.
        first->hide();
        navigate("/SingleTask", QVariantMap{{"n", 2}});
        QCOMPARE(windows().size(), 1);
        QCOMPARE(windows().first(), first.data());
        QCOMPARE(first->property("argument").toMap().value("n").toInt(), 2);
        QVERIFY(first->isVisible());
        QTRY_VERIFY(first->isActive());
        QCOMPARE(first->property("_route").toString(), QStringLiteral("/SingleTask"));
    }

    void singleInstanceReplacesItsWindow()
    {
        navigate("/SingleInstance", QVariantMap{{"n", 1}});
        QPointer<QQuickWindow> first = windows().value(0);
        QVERIFY(first);
        navigate("/SingleInstance", QVariantMap{{"n", 2}});
        QTRY_VERIFY(!first);
        QCOMPARE(windows().size(), 1);
        QCOMPARE(windows().first()->property("argument").toMap().value("n").toInt(), 2);
    }

    void standardOpensAnotherWindow()
    {
        navigate("/Standard");
        navigate("/Standard");
        const QList<QQuickWindow *> opened = windows();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.at(0) != opened.at(1));
        for (QQuickWindow *window : opened)
            QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void unknownRouteOrBrokenFileOpensNothing()
    {
        // Must be set up before the call; Qt Test also fails the function if the announced message
        // never arrives.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Not Found Route /nowhere$")));
        navigate("/nowhere");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("NoSuchWindow.qml")));
        navigate("/broken");
        QVERIFY(windows().isEmpty());
    }

    void resultReceiverGetsTheWindow()
    {
        QQmlComponent component(m_engine.get());
        component.setData("import QtQml 2.15\nQtObject { property var _to; property var result\n"
                          "  function setResult(data) { result = data } }", QUrl());
        std::unique_ptr<QObject> receiver(component.create());
        QVERIFY(receiver);
        // Called directly because the navigate helper passes an empty third argument, the place of
        // the receiver.
        QMetaObject::invokeMethod(m_router, "navigate", Q_ARG(QVariant, QStringLiteral("/Standard")),
                                  Q_ARG(QVariant, QVariantMap()), Q_ARG(QVariant, QVariant::fromValue(receiver.get())));
        QCOMPARE(windows().size(), 1);
        QQuickWindow *window = windows().first();
        QCOMPARE(receiver->property("_to").value<QObject *>(), window);
        QMetaObject::invokeMethod(window, "setResult", Q_ARG(QVariant, 42));
        QCOMPARE(receiver->property("result").toInt(), 42);
    }

    void exitDeletesTheWindowsAndEndsWithItsCode()
    {
        navigate("/Standard");
        navigate("/SingleTask");
        QPointer<QQuickWindow> a = windows().value(0);
        QPointer<QQuickWindow> b = windows().value(1);
        QSignalSpy exits(m_engine.get(), &QQmlEngine::exit);
        QMetaObject::invokeMethod(m_router, "exit", Q_ARG(QVariant, 931));
        QCOMPARE(exits.size(), 1);
        QCOMPARE(exits.first().first().toInt(), 931);
        // The list must be empty as soon as exit returns, while the window objects may be deleted
        // a little later.
        QVERIFY(windows().isEmpty());
        QTRY_VERIFY(!a && !b);
    }

private:
    void navigate(const QString &route, const QVariantMap &argument = {})
    {
        // invokeMethod matches the full argument list of a QML function, so the third argument is
        // given even when there is no receiver.
        QMetaObject::invokeMethod(m_router, "navigate", Q_ARG(QVariant, route), Q_ARG(QVariant, argument),
                                  Q_ARG(QVariant, QVariant()));
    }

    QList<QQuickWindow *> windows() const
    {
        QList<QQuickWindow *> result;
        const QVariant value = m_router->property("windows");
        // A JavaScript array arrives wrapped in a QJSValue and is unpacked to a list of variants;
        // an entry that is not a QQuickWindow becomes null here.
        for (const QVariant &entry : value.value<QJSValue>().toVariant().toList())
            result.append(qobject_cast<QQuickWindow *>(entry.value<QObject *>()));
        return result;
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_holder;
    // Borrowed from the holder's property and not deleted here; after cleanup it must not be used
    // until init sets it again.
    QObject *m_router = nullptr;
};

QTEST_MAIN(TestRouter)
#include "tst_router.moc"
