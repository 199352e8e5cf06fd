// What assistive technology sees of the kit's clickable controls: the Button role, the text as
// name, contentDescription as description, and a press action that clicks the control.
#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Runs one check per control type: a small QML window is built around the control, its accessible
// interface is queried, and the role, name and description are compared before the press action is
// triggered. The type names come from the data function, and the same QML text serves all of them,
// so each type needs text, contentDescription and a clicked signal.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void pressActionClicks_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"TesButton", "TesFilledButton", "TesTextButton", "TesIconButton", "TesImageButton",
                                 "TesLoadingButton", "TesDropDownButton", "TesCheckBox", "TesRadioButton", "TesControl"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }

    void pressActionClicks()
    {
        QFETCH(QString, type);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH));
        QQmlComponent component(&engine);
        // The alias is needed because C++ cannot reach a QML id; it makes the control readable as
        // a property of the window.
        component.setData(QStringLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport Tessella 1.0\n"
                                         "Window { visible: true; width: 200; height: 100\n"
                                         "  property alias control: control\n"
                                         "  %1 { id: control; text: \"Eject\"; contentDescription: \"Ejects the disk\"; width: 80; height: 30 } }")
                              .arg(type).toUtf8(), QUrl());
        std::unique_ptr<QObject> window(component.create());
        // create() returns null when the type is unknown or lacks a property used above; the
        // message then gives the QML error.
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(window.get())));
        auto *control = window->property("control").value<QQuickItem *>();
        QVERIFY(control);

        // No assistive client runs during the test, so accessibility is switched on by hand before
        // the query.
        QAccessible::setActive(true);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Eject"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Ejects the disk"));
        QVERIFY(iface->actionInterface());
        // The spy must exist before the action. Exactly one click is required, so a control that
        // reacts twice to one press fails as well.
        QSignalSpy clicked(control, SIGNAL(clicked()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
