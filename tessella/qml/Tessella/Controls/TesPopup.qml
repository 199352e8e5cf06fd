// The kit's modal popup: centred over its window, rounded and shadowed, fading in and out.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

Popup {
    id: control
    padding: 0
    modal: true
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    height: parent ? Math.min(implicitHeight, parent.height) : implicitHeight
    closePolicy: Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: TesTheme.enableAnimation ? 83 : 0 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: TesTheme.enableAnimation ? 83 : 0 }
    }

    background: TesRectangle {
        radius: [5, 5, 5, 5]
        color: TesTheme.dark ? "#2B2B2B" : TesColors.White
        TesShadow { radius: 5 }
    }
}
