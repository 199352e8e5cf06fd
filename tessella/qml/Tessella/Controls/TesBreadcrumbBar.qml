// A horizontal path of clickable titles; the last one is where the user stands.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    signal clickItem(var model)
    property int textSize: 15
    property string separator: "/"
    property var items: []
    property int spacing: 5

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function remove(index, count) {
        var list = control.items.slice()
        list.splice(index, count)
        control.items = list
    }
    function count() {
        return control.items.length
    }

    Row {
        id: row
        spacing: control.spacing
        Repeater {
            model: control.items
            delegate: Row {
                spacing: control.spacing
                readonly property bool last: index === control.items.length - 1
                TesText {
                    text: modelData.title
                    font.pixelSize: control.textSize
                    textColor: parent.last ? TesTheme.fontPrimaryColor : mouse.containsMouse ? TesTheme.fontPrimaryColor : TesTheme.fontSecondaryColor
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: control.clickItem(modelData)
                    }
                }
                TesText {
                    visible: !parent.last
                    text: control.separator
                    font.pixelSize: control.textSize
                    textColor: TesTheme.fontSecondaryColor
                }
            }
        }
    }
}
