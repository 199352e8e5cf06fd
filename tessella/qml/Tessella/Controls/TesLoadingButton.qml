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

    // Text and ring centred as one row, as the plain button centres its text; the ring keeps a
    // gap after the text, and a text too long for both is elided rather than run under the ring.
    contentItem: Item {
        // From the text's own width, so that eliding it to the room left does not shrink the button.
        implicitWidth: label.implicitWidth + ringArea.width
        implicitHeight: Math.max(label.implicitHeight, ringArea.height)
        Row {
            id: row
            anchors.centerIn: parent
            TesText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, row.parent.width - ringArea.width))
                text: control.text
                font: control.font
                elide: Text.ElideRight
                textColor: control.enabled ? control.newTextColor : control.disabledTextColor
            }
            Item {
                id: ringArea
                readonly property int gap: 6
                anchors.verticalCenter: parent.verticalCenter
                width: control.loading ? gap + 16 : 0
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
