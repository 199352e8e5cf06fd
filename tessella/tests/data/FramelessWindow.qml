// A window with a frameless item, a 30-pixel title bar and a close button in it, and a header
// below that drags the window too, with a button of its own, for the frameless tests. The
// window's own height is its content's: the item adds the bar.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0

Window {
    id: window
    width: 800
    height: 570

    property bool fixed: false
    property bool disabled: false
    property bool onTop: false
    property alias frameless: frameless
    property alias bar: bar
    property alias closeButton: closeButton
    property alias pinButton: pinButton
    property alias headerButton: headerButton

    Rectangle {
        id: bar
        width: window.width
        height: 30
        color: "#B5B5AF"
        Rectangle { id: closeButton; x: 10; y: 5; width: 12; height: 12; radius: 6; color: "#FF5F57" }
        Rectangle { id: pinButton; x: 700; y: 10; width: 20; height: 15; color: "#2B3656" }
    }

    Rectangle {
        y: 100
        width: window.width
        height: 50
        color: "#C7C7C4"
        TesMoveArea { anchors.fill: parent }
        MouseArea { id: headerButton; width: 100; height: 50 }
    }

    TesFrameless {
        id: frameless
        appbar: bar
        closeButton: closeButton
        fixSize: window.fixed
        disabled: window.disabled
        topmost: window.onTop
    }
}
