// A red count badge, or a plain dot, optionally pinned over its parent's top-right corner.
import QtQuick 2.15
import Tessella 1.0

Rectangle {
    id: control
    property bool isDot: false
    property bool showZero: false
    property int count: 0
    property bool topRight: false
    readonly property color badgeColor: "#FF4D4F"
    readonly property string countText: count >= 9999 ? "9999+" : String(count)

    visible: showZero || count !== 0
    color: badgeColor
    border.width: 1
    border.color: TesColors.White
    width: isDot ? 10 : count < 10 ? 20 : count < 100 ? 30 : Math.max(40, label.implicitWidth + 12)
    height: isDot ? 10 : 20
    radius: height / 2
    z: 999
    anchors.right: topRight && parent ? parent.right : undefined
    anchors.top: topRight && parent ? parent.top : undefined
    anchors.rightMargin: -width / 2
    anchors.topMargin: -height / 2

    Text {
        id: label
        anchors.centerIn: parent
        visible: !control.isDot
        text: control.countText
        color: TesColors.White
        font.family: TesTextStyle.Caption.family
        font.pixelSize: 10
    }
}
