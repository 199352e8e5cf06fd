// A button that turns busy: disabled while loading, with a small ring sliding in after its text.
import QtQuick 2.15
import Tessella 1.0

TesButton {
    id: control
    property bool loading: false
    property color newTextColor: TesTheme.fontPrimaryColor
    readonly property color disabledTextColor: "#838383"

    // Loading disables the button whatever its user binds to disabled.
    enabled: !disabled && !loading

    // Text and ring centred as a whole, as the plain button centres its text.
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            TesText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                textColor: control.enabled ? control.newTextColor : control.disabledTextColor
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: control.loading ? 16 : 0
                height: 16
                clip: true
                Behavior on width {
                    enabled: TesTheme.enableAnimation
                    NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
                }
                TesProgressRing {
                    anchors.right: parent.right
                    width: 16
                    height: 16
                    strokeWidth: 3
                    visible: parent.width > 0
                }
            }
        }
    }
}
