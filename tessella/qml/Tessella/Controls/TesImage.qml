// A picture with a loading overlay and, when loading fails, a button that tries again.
import QtQuick 2.15
import Tessella 1.0

Image {
    id: control
    property string errorButtonText: qsTr("Reload")
    property var clickErrorListener: function () {
        var previous = control.source
        control.source = ""
        control.source = previous
    }

    Rectangle {
        anchors.fill: parent
        color: TesTheme.itemHoverColor
        visible: control.status === Image.Loading || control.status === Image.Error
        TesProgressRing {
            anchors.centerIn: parent
            visible: control.status === Image.Loading
        }
        TesFilledButton {
            anchors.centerIn: parent
            visible: control.status === Image.Error
            text: control.errorButtonText
            onClicked: control.clickErrorListener()
        }
    }
}
