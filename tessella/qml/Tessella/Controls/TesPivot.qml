// Large tab titles with an accent underline over the content of the current pivot item.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Page {
    id: control
    default property list<QtObject> content
    property int currentIndex: 0
    property color textNormalColor: TesColors.Grey120
    property color textHoverColor: TesTheme.dark ? TesColors.Grey10 : TesColors.Black
    property int textSize: 28
    property bool textBold: true
    property int textSpacing: 10
    property int headerSpacing: 20
    property int headerHeight: 40
    readonly property var currentItem: currentIndex >= 0 && currentIndex < content.length ? content[currentIndex] : null

    implicitWidth: 400
    implicitHeight: 300
    background: Item {}

    header: Item {
        implicitHeight: control.headerHeight
        Row {
            height: parent.height
            spacing: control.headerSpacing
            Repeater {
                model: control.content
                delegate: Item {
                    width: title.implicitWidth
                    height: control.headerHeight
                    TesText {
                        id: title
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.title
                        font.pixelSize: control.textSize
                        font.bold: control.textBold
                        textColor: index === control.currentIndex || mouse.containsMouse ? control.textHoverColor : control.textNormalColor
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 32)
                        height: 3
                        radius: 1.5
                        color: TesTheme.primaryColor
                        visible: index === control.currentIndex
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: control.currentIndex = index
                    }
                }
            }
        }
    }

    contentItem: Item {
        Loader {
            id: loader
            anchors.fill: parent
            anchors.topMargin: control.textSpacing
            property var argument: control.currentItem ? control.currentItem.argument : undefined
            sourceComponent: control.currentItem ? control.currentItem.contentItem : null
        }
    }
}
