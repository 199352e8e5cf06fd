// Shows a key combination as accent key caps; a click opens a dialog that records the next
// key press (Alt, Ctrl, Shift and one named key), which Save makes current.
import QtQuick 2.15
import Tessella 1.0

TesIconButton {
    id: control
    signal accepted()
    property var current: ["Ctrl", "Shift", "A"]
    property string title: qsTr("Activate the Shortcut")
    property string message: qsTr("Press the key combination to change the shortcut")
    property string positiveText: qsTr("Save")
    property string neutralText: qsTr("Cancel")
    property string negativeText: qsTr("Reset")
    // What the dialog shows: the combination pressed last, or the current one.
    property var recorded: current
    readonly property alias dialog: dialog

    iconSource: TessellaIcons.EditMirrored
    iconSize: 14
    text: current.join("+")

    contentItem: Row {
        spacing: 5
        Repeater {
            model: control.current
            delegate: Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(28, cap.implicitWidth + 12)
                height: 26
                radius: 4
                color: TesTheme.primaryColor
                TesText {
                    id: cap
                    anchors.centerIn: parent
                    text: modelData
                    textColor: TesTheme.dark ? TesColors.Black : TesColors.White
                }
            }
        }
        TesIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconSource: control.iconSource
            iconSize: control.iconSize
            iconColor: control.iconColor
        }
    }

    onClicked: {
        recorded = current
        dialog.open()
    }

    // The name of a key that may end a combination, or "" for a modifier or an unnamed key.
    function keyName(key, text) {
        if (key >= Qt.Key_A && key <= Qt.Key_Z)
            return String.fromCharCode(key)
        if (key >= Qt.Key_0 && key <= Qt.Key_9)
            return String.fromCharCode(key)
        if (key >= Qt.Key_F1 && key <= Qt.Key_F12)
            return "F" + (key - Qt.Key_F1 + 1)
        var named = {}
        named[Qt.Key_Space] = "Space"
        named[Qt.Key_Tab] = "Tab"
        named[Qt.Key_Return] = "Enter"
        named[Qt.Key_Enter] = "Enter"
        named[Qt.Key_Backspace] = "Backspace"
        named[Qt.Key_Delete] = "Delete"
        named[Qt.Key_Insert] = "Insert"
        named[Qt.Key_Home] = "Home"
        named[Qt.Key_End] = "End"
        named[Qt.Key_PageUp] = "PageUp"
        named[Qt.Key_PageDown] = "PageDown"
        named[Qt.Key_Up] = "Up"
        named[Qt.Key_Down] = "Down"
        named[Qt.Key_Left] = "Left"
        named[Qt.Key_Right] = "Right"
        if (named[key] !== undefined)
            return named[key]
        return text && text.length === 1 && text.trim() !== "" ? text.toUpperCase() : ""
    }
    function record(event) {
        var name = keyName(event.key, event.text)
        if (name === "")
            return
        var keys = []
        if (event.modifiers & Qt.AltModifier)
            keys.push("Alt")
        if (event.modifiers & Qt.ControlModifier)
            keys.push("Ctrl")
        if (event.modifiers & Qt.ShiftModifier)
            keys.push("Shift")
        keys.push(name)
        recorded = keys
    }

    TesContentDialog {
        id: dialog
        title: control.title
        message: control.message
        positiveText: control.positiveText
        negativeText: control.negativeText
        buttonFlags: TesContentDialogType.NegativeButton | TesContentDialogType.PositiveButton
        onNegativeClickListener: function () { control.recorded = control.current }
        onPositiveClickListener: function () {
            control.current = control.recorded
            dialog.close()
            control.accepted()
        }
        onOpened: recorder.forceActiveFocus()
        contentDelegate: Component {
            Item {
                implicitHeight: 96
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 10
                    spacing: 6
                    Repeater {
                        model: control.recorded
                        delegate: Rectangle {
                            width: Math.max(36, key.implicitWidth + 16)
                            height: 36
                            radius: 4
                            color: TesTheme.primaryColor
                            TesText {
                                id: key
                                anchors.centerIn: parent
                                text: modelData
                                textColor: TesTheme.dark ? TesColors.Black : TesColors.White
                            }
                        }
                    }
                }
                // The dialog has two buttons; the picker's own Cancel stands under the keys.
                TesButton {
                    x: 10
                    y: 56
                    text: control.neutralText
                    onClicked: dialog.close()
                }
            }
        }
        Item {
            id: recorder
            Keys.onPressed: function (event) {
                control.record(event)
                event.accepted = true
            }
        }
    }
}
