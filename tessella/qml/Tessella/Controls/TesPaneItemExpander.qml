// A row of the navigation view that folds its child rows in and out.
import QtQuick 2.15
import Tessella 1.0

TesObject {
    id: control
    readonly property string key: TesTools.uuid()
    property int _idx
    property bool visible: true
    property string title
    property var icon
    property bool disabled: false
    property bool iconVisible: true
    property bool isExpand: false
    property bool showEdit
    property Component iconDelegate
    property Component menuDelegate
    property Component editDelegate
}
