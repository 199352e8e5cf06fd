// A colour computed from values is no fixed colour.
import QtQuick 2.15
import Tessella 1.0

Rectangle {
    id: control
    property real hue: 0.5
    color: Qt.hsva(hue, 1, 1, 1)
}
