// A separator row of the navigation view; it takes no height.
import QtQuick 2.15
import Tessella 1.0

QtObject {
    id: control
    readonly property string key: TesTools.uuid()
    property int _idx
    property bool visible: true
    property var parent
    property real spacing
    property int size: 1
}
