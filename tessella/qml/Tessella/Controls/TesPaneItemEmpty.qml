// The invisible stand-in the navigation view puts into its main list for each footer row.
import QtQuick 2.15
import Tessella 1.0

QtObject {
    id: control
    readonly property string key: TesTools.uuid()
    property int _idx
    property var _ext
    property var _parent
    property bool visible: true
}
