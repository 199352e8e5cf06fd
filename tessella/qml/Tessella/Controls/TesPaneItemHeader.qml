// A section header row of the navigation view.
import QtQuick 2.15
import Tessella 1.0

QtObject {
    id: control
    readonly property string key: TesTools.uuid()
    property int _idx
    property bool visible: true
    property string title
    property var parent
}
