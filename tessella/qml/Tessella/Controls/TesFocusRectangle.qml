// The 2-pixel keyboard-focus frame drawn around a control while it has the focus.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property int radius: 4
    anchors.fill: parent
    z: 65535

    Rectangle {
        anchors.fill: parent
        radius: control.radius
        color: TesColors.Transparent
        border.width: 2
        border.color: TesTheme.dark ? TesColors.White : TesColors.Black
    }
}
