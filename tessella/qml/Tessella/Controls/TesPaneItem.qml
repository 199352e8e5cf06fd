// One row of the navigation view: a page link, and in the client a disk with its state.
import QtQuick 2.15
import Tessella 1.0

QtObject {
    id: control
    readonly property string key: TesTools.uuid()
    property int _idx
    property var _ext
    property var _parent
    property bool visible: true
    property string title
    property var url
    property bool disabled: false
    property int icon
    property bool iconVisible: true
    property Component infoBadge
    property int count: 0
    property var onTapListener
    property Component iconDelegate
    property Component menuDelegate
    property Component editDelegate
    property var extra
    property bool showEdit
    signal tap()
    property bool isfooter: false
    property string mytip
    property string iconurl
    property color isMountedColor
    signal unload()
    property string icontype
    property bool readOnly: false
    property bool mounted: false
    property var deviceInfo: ({})
    property string readOnlyText
}
