// A page whose column of content scrolls by its scroll bar inside a status layout.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

TesPage {
    id: control
    default property alias content: column.data
    property int spacing: 0
    property int leftPadding: 0
    property int rightPadding: 0
    property int bottomPadding: 0
    property alias color: statusLayout.color
    property alias statusMode: statusLayout.statusMode
    property alias loadingText: statusLayout.loadingText
    property alias emptyText: statusLayout.emptyText
    property alias errorText: statusLayout.errorText
    property alias errorButtonText: statusLayout.errorButtonText
    property alias loadingItem: statusLayout.loadingItem
    property alias emptyItem: statusLayout.emptyItem
    property alias errorItem: statusLayout.errorItem
    signal errorClicked()

    TesStatusLayout {
        id: statusLayout
        color: TesColors.Black
        statusMode: TesStatusLayoutType.Success
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: -48
        anchors.bottom: parent.bottom
        anchors.bottomMargin: control.bottomPadding
        onErrorClicked: control.errorClicked()

        Flickable {
            id: flickable
            anchors.fill: parent
            interactive: false
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: column.height
            // Content taller than the page is reachable through the bar, whatever the window's height.
            ScrollBar.vertical: TesScrollBar {
                objectName: "pageScrollBar"
                anchors.right: flickable.right
                anchors.rightMargin: 2
                color: TesColors.Black
                visible: flickable.contentHeight > flickable.height
            }
            // Not draggable, but the wheel scrolls it: a notch moves 48 pixels.
            WheelHandler {
                target: null
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: function (event) {
                    var step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 48
                    var end = Math.max(0, flickable.contentHeight - flickable.height)
                    flickable.contentY = Math.max(0, Math.min(end, flickable.contentY - step))
                }
            }
            Column {
                id: column
                clip: true
                spacing: control.spacing
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: control.leftPadding
                anchors.rightMargin: control.rightPadding
            }
        }
    }
}
