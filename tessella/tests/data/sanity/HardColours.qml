// Fixed colours without a dark/light choice.
import QtQuick 2.15

Rectangle {
    id: control
    color: "#FF0000"
    border.color: "white"
    property color fixedColor: "#838383"
    property color literalColor: Qt.rgba(0.5, 0.5, 0.5, 1)
}
