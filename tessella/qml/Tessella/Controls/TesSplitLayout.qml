// A split view whose panes are resized with a 12-pixel handle.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

SplitView {
    id: control
    property color handleColor: TesTheme.dark ? "#9F9F9F" : "#8A8A8A"

    handle: Item {
        implicitWidth: 12
        implicitHeight: 12
        Rectangle {
            anchors.centerIn: parent
            width: control.orientation === Qt.Horizontal ? 3 : 24
            height: control.orientation === Qt.Horizontal ? 24 : 3
            radius: 1.5
            color: SplitHandle.pressed ? Qt.darker(control.handleColor, 1.2) : control.handleColor
            opacity: SplitHandle.hovered || SplitHandle.pressed ? 1 : 0.6
        }
    }
}
