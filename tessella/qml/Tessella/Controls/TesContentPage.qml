// A page with a title and a glyph above a status layout that holds its content.
import QtQuick 2.15
import Tessella 1.0

TesPage {
    id: control
    property string title: ""
    property int iconSource: 0
    default property alias content: container.data
    property int leftPadding: 10
    property int topPadding: 0
    property int rightPadding: 10
    property int bottomPadding: 10
    property int iconPadding: 30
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

    Item {
        id: header
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.title !== "" || control.iconSource !== 0 ? Math.max(titleText.implicitHeight, 40) : 0
        visible: height > 0
        TesIcon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconSource !== 0
            iconSource: control.iconSource
            iconSize: 20
            iconColor: TesTheme.fontPrimaryColor
        }
        TesText {
            id: titleText
            x: glyph.visible ? control.iconPadding : 0
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x
            text: control.title
            font: TesTextStyle.Title
            elide: Text.ElideRight
        }
    }

    TesStatusLayout {
        id: statusLayout
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: control.leftPadding
        anchors.rightMargin: control.rightPadding
        anchors.bottomMargin: control.bottomPadding
        statusMode: TesStatusLayoutType.Success
        onErrorClicked: control.errorClicked()
        Item {
            id: container
            anchors.fill: parent
        }
    }
}
