// A group of radio buttons laid out in a column or a row; exactly the button at currentIndex is
// checked, and a click on a button makes it current.
import QtQuick 2.15
import Tessella 1.0

Item {
    id: control
    default property alias buttons: layout.children
    property int currentIndex: -1
    property int spacing: 8
    property int orientation: Qt.Vertical
    property bool disabled: false
    property bool manuallyDisabled: false

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    function applyChecks() {
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].checked = false
        if (currentIndex >= 0 && currentIndex < buttons.length)
            buttons[currentIndex].checked = true
    }

    // The buttons' own disabled flag drives their enabled, so it is what the group sets.
    function applyEnabled() {
        if (manuallyDisabled)
            return
        for (var i = 0; i < buttons.length; ++i) {
            if (buttons[i].disabled !== undefined)
                buttons[i].disabled = disabled
            else
                buttons[i].enabled = !disabled
        }
    }

    function listenerFor(index) {
        return function () { control.currentIndex = index }
    }

    onCurrentIndexChanged: applyChecks()
    onDisabledChanged: applyEnabled()
    onManuallyDisabledChanged: applyEnabled()

    Component.onCompleted: {
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].clickListener = listenerFor(i)
        applyChecks()
        applyEnabled()
    }

    Grid {
        id: layout
        columns: control.orientation === Qt.Vertical ? 1 : -1
        rows: control.orientation === Qt.Vertical ? -1 : 1
        spacing: control.spacing
    }
}
