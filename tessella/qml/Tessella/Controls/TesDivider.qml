// A thin divider line across its parent, with room above and below (or beside).
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property int orientation: Qt.Horizontal
    property int spacing: 0
    property int size: 1
    readonly property bool horizontal: orientation === Qt.Horizontal
    width: horizontal ? (parent ? parent.width : 0) : spacing * 2 + size
    height: horizontal ? spacing * 2 + size : (parent ? parent.height : 0)

    Rectangle {
        anchors.centerIn: parent
        width: control.horizontal ? parent.width : control.size
        height: control.horizontal ? control.size : parent.height
        color: TesTheme.dividerColor
    }
}
