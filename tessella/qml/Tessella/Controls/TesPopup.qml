// The kit's modal popup: centred over its window, rounded and shadowed, fading in and out.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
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

    // While a modal popup shows, its window holds its messages back: none covers the popup, and
    // they show once it has gone or been destroyed.
    QtObject {
        id: messageHold
        property var window: null
        function update(hold) {
            if (hold && !window && control.modal && control.parent) {
                var found = control.parent.Window.window
                if (found && typeof found.holdMessages === "function") {
                    window = found
                    window.holdMessages(control, true)
                }
            } else if (!hold && window) {
                window.holdMessages(control, false)
                window = null
            }
        }
    }
    onVisibleChanged: if (control) messageHold.update(control.visible)
    Component.onDestruction: messageHold.update(false)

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
