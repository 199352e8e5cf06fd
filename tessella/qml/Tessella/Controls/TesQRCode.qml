// A QR code of text on a square background.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    property string text: ""
    property color color: TesColors.Black
    property color bgColor: TesColors.White
    property int size: 50
    property int margins: 0

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        color: control.bgColor
    }
    TesQrCodeItem {
        id: code
        anchors.centerIn: parent
        text: control.text
        color: control.color
        bgColor: control.bgColor
        size: Math.max(0, control.size - 2 * control.margins)
        width: size
        height: size
    }
}
