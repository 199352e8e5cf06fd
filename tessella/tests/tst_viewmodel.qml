import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "ViewModel"

    // One top-level object per created holder: its view model's window.
    Component {
        id: holderComponent
        Item {
            id: root
            property string modelName
            property int modelScope: TesViewModelType.Application
            property alias model: model
            property int inits: 0
            TesViewModel {
                id: model
                objectName: root.modelName
                scope: root.modelScope
                property int count: 0
                property string label: "initial"
                property var info: ({})
                onInitData: {
                    root.inits++
                    count = 7
                }
            }
        }
    }

    function holder(name, scope) {
        var h = createTemporaryObject(holderComponent, null, {modelName: name, modelScope: scope})
        verify(h)
        return h
    }

    function test_applicationScopeShares() {
        var first = holder("shared", TesViewModelType.Application)
        compare(first.inits, 1)
        compare(first.model.count, 7)
        first.model.label = "changed"
        first.model.info = {name: "disk"}

        var second = holder("shared", TesViewModelType.Application)
        compare(second.inits, 0)
        compare(second.model.count, 7)
        compare(second.model.label, "changed")
        compare(second.model.info.name, "disk")

        second.model.count = 11
        compare(first.model.count, 11)
        first.model.label = "both"
        compare(second.model.label, "both")

        // The values outlive every model of the key.
        first.destroy()
        second.destroy()
        wait(0)
        var third = holder("shared", TesViewModelType.Application)
        compare(third.inits, 0)
        compare(third.model.count, 11)
        compare(third.model.label, "both")

        var other = holder("other", TesViewModelType.Application)
        compare(other.inits, 1)
        compare(other.model.label, "initial")
    }

    function test_windowScopeIsPerWindow() {
        var a1 = holder("perWindow", TesViewModelType.Window)
        var b = holder("perWindow", TesViewModelType.Window)
        compare(a1.inits, 1)
        compare(b.inits, 1)
        a1.model.count = 3
        compare(b.model.count, 7)

        // A second model in the same window shares that window's values.
        var a2 = createTemporaryObject(Qt.createComponent("data/ViewModelChild.qml"), a1)
        verify(a2)
        compare(a2.objectName, "perWindow")
        compare(a2.count, 3)
        a2.count = 4
        compare(a1.model.count, 4)
        compare(b.model.count, 7)
    }

    function test_windowValuesEndWithTheWindow() {
        var window = holder("closing", TesViewModelType.Window)
        window.model.count = 21
        window.destroy()
        wait(0)
        var again = holder("closing", TesViewModelType.Window)
        compare(again.inits, 1)
        compare(again.model.count, 7)
    }

    function test_scopeChangeKeepsTheKey() {
        var first = holder("keyed", TesViewModelType.Application)
        var second = holder("keyed", TesViewModelType.Application)
        first.model.scope = TesViewModelType.Window
        first.model.count = 30
        compare(second.model.count, 30)
    }

    function test_emptyKeySharesNothing() {
        ignoreWarning(/TesViewModel: an application-wide view model needs an objectName/)
        var first = holder("", TesViewModelType.Application)
        ignoreWarning(/TesViewModel: an application-wide view model needs an objectName/)
        var second = holder("", TesViewModelType.Application)
        compare(first.inits, 1)
        compare(second.inits, 1)
        first.model.count = 99
        compare(second.model.count, 7)
    }
}
