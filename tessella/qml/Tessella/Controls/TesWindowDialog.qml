// A fixed-size window used as a dialog: shown by showDialog over its transient parent, hidden
// again on close, and holding its content only while visible.
import QtQuick 2.15
import Tessella 1.0

TesWindow {
    id: control
    property Component contentDelegate

    autoVisible: false
    autoCenter: false
    autoDestroy: true
    fixSize: true
    showMinimize: false
    showMaximize: false
    closeListener: function (event) {
        control.visible = false
        event.accepted = false
    }

    function showDialog() {
        var owner = control.transientParent
        if (owner) {
            control.x = Math.round(owner.x + (owner.width - control.width) / 2)
            control.y = Math.round(owner.y + (owner.height - control.height) / 2)
        }
        control.show()
        control.raise()
        control.requestActivate()
    }

    TesLoader {
        id: content
        anchors.fill: parent
        sourceComponent: control.autoDestroy && !control.visible ? undefined : control.contentDelegate
    }
}
