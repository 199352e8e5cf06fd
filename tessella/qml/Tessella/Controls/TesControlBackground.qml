// A rounded background whose border shades from lighter at the top to the border colour in
// the last three pixels, as raised controls are drawn.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property int radius: 4
    property bool shadow: true
    property color border: TesTheme.dark ? "#303030" : "#E5E5E5"
    property color color: TesTheme.dark ? "#2A2A2A" : "#FEFEFE"
    property Gradient gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(control.border, 1.08) }
        GradientStop { position: control.shadow ? 1 - 3 / Math.max(frame.height, 4) : 1; color: Qt.lighter(control.border, 1.08) }
        GradientStop { position: 1; color: control.shadow ? Qt.darker(control.border, 1.15) : Qt.lighter(control.border, 1.08) }
    }
    property int topMargin: 0
    property int bottomMargin: 0
    property int leftMargin: 0
    property int rightMargin: 0

    Behavior on bottomMargin {
        enabled: TesTheme.enableAnimation
        NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
    }
    Behavior on topMargin {
        enabled: TesTheme.enableAnimation
        NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.topMargin: control.topMargin
        anchors.bottomMargin: control.bottomMargin
        anchors.leftMargin: control.leftMargin
        anchors.rightMargin: control.rightMargin
        radius: control.radius
        gradient: control.gradient
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: Math.max(0, control.radius - 1)
            color: control.color
        }
    }
}
