// App.qml as start-up loads it, on a system whose language is not the client's: the kit's own
// texts (title bar, dialog buttons, format panel) follow the client's language.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "App"
    when: windowShown

    Item {
        id: probe
        property string progress: qsTranslate("TesContentDialog", "Estimated progress")
        property string close: qsTranslate("TesAppBar", "Close")
    }

    function test_kitFollowsTheClientsLanguage() {
        verify(Qt.locale().name.indexOf("zh") !== 0, "the system's language is " + Qt.locale().name)
        TranslateHelper.setLanguge("zh_CN")
        var component = Qt.createComponent("qrc:/zavclient/qml/App.qml")
        compare(component.status, Component.Ready, component.errorString())
        verify(component.createObject(testCase))
        tryCompare(probe, "progress", "预计进度")
        compare(probe.close, "关闭")
    }
}
