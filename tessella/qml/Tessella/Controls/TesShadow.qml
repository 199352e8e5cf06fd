// A soft outline shadow around its parent: rings of growing width and fading opacity.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property color color: TesTheme.dark ? "#FFFFFF" : "#999999"
    property int elevation: 6
    property int radius: 4
    anchors.fill: parent

    Repeater {
        model: control.elevation
        Rectangle {
            anchors.fill: parent
            anchors.margins: -index
            color: TesColors.Transparent
            opacity: 0.01 * (control.elevation - index + 1)
            radius: control.radius + index
            border.width: index
            border.color: control.color
        }
    }
}
