// A rounded, bordered panel whose children sit inside its paddings.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0

Rectangle {
    id: control
    default property alias contentData: inner.data
    property int paddings: 0
    property int leftPadding: 0
    property int rightPadding: 0
    property int topPadding: 0
    property int bottomPadding: 0

    implicitWidth: width
    implicitHeight: height
    radius: 4
    color: TesTheme.dark ? (Window.active ? "#262C36" : "#272727") : "#FBFBFD"
    border.width: 1
    border.color: TesTheme.dark ? (Window.active ? "#373737" : "#2D2D2D") : "#E2E5EA"

    Item {
        id: inner
        anchors.fill: parent
        anchors.leftMargin: Math.max(control.paddings, control.leftPadding)
        anchors.rightMargin: Math.max(control.paddings, control.rightPadding)
        anchors.topMargin: Math.max(control.paddings, control.topPadding)
        anchors.bottomMargin: Math.max(control.paddings, control.bottomPadding)
    }
}
