// A header with a chevron that slides a content area open or shut.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property string headerText: ""
    property bool expand: false
    property int contentHeight: 300
    default property alias content: container.data

    enabled: !disabled
    implicitWidth: 400
    implicitHeight: header.height + body.height
    clip: true

    Rectangle {
        id: header
        width: parent.width
        height: 45
        radius: 4
        color: TesTheme.dark ? "#2D2D2D" : "#FBFBFB"
        border.width: 1
        border.color: TesTheme.dark ? "#373737" : "#E2E5EA"
        z: 1
        Accessible.role: Accessible.Button
        Accessible.name: control.headerText
        Accessible.description: control.contentDescription
        Accessible.onPressAction: control.expand = !control.expand
        activeFocusOnTab: true
        Keys.onSpacePressed: control.expand = !control.expand
        TesText {
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            text: control.headerText
        }
        TesIconButton {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            iconSize: 15
            iconSource: TessellaIcons.ChevronDown
            rotation: control.expand ? 180 : 0
            onClicked: control.expand = !control.expand
            Behavior on rotation {
                enabled: TesTheme.enableAnimation
                NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
            }
        }
        MouseArea {
            anchors.fill: parent
            anchors.rightMargin: 45
            onClicked: control.expand = !control.expand
        }
        TesFocusRectangle {
            visible: header.activeFocus
            radius: 4
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.topMargin: -1
        width: parent.width
        height: control.expand ? control.contentHeight : 0
        clip: true
        Behavior on height {
            enabled: TesTheme.enableAnimation
            NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
        }
        Rectangle {
            id: container
            width: parent.width
            height: control.contentHeight
            anchors.bottom: parent.bottom
            radius: 4
            color: TesTheme.dark ? "#272727" : "#F7F7F7"
            border.width: 1
            border.color: TesTheme.dark ? "#373737" : "#E2E5EA"
        }
    }
}
