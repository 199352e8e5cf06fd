// The context menu of a text box: Cut, Copy, Paste and Select All, each shown only when it can
// act on the input item.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

TesMenu {
    id: control
    property string cutText: qsTr("Cut")
    property string copyText: qsTr("Copy")
    property string pasteText: qsTr("Paste")
    property string selectAllText: qsTr("Select All")
    property Item inputItem
    readonly property bool hasSelection: inputItem ? inputItem.selectedText !== "" : false
    readonly property bool writable: inputItem ? !inputItem.readOnly : false

    enableAnimation: false
    width: 120
    focus: false

    onOpened: if (inputItem) inputItem.forceActiveFocus()
    onClosed: if (inputItem) inputItem.forceActiveFocus()

    Connections {
        target: control.inputItem
        function onTextChanged() { control.close() }
        function onActiveFocusChanged() {
            if (!control.inputItem.activeFocus)
                control.close()
        }
    }

    // Whether the entry for an edit action is shown in the input item's present state.
    function offers(action) {
        switch (action) {
        case "cut": return hasSelection && writable
        case "copy": return hasSelection
        case "paste": return writable
        default: return inputItem ? inputItem.text !== "" : false
        }
    }

    Repeater {
        model: ["cut", "copy", "paste", "selectAll"]
        TesIconButton {
            width: control.availableWidth
            height: visible ? 36 : 0
            display: T.AbstractButton.TextOnly
            focusPolicy: Qt.NoFocus
            text: control[modelData + "Text"]
            visible: control.offers(modelData)
            onClicked: {
                control.inputItem[modelData]()
                control.close()
            }
        }
    }
}
