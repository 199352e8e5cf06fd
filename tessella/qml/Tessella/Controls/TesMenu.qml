// A pop-up menu of TesMenuItem entries on a rounded, shadowed panel.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Window 2.15
import Tessella 1.0

T.Menu {
    id: control
    property bool enableAnimation: true
    readonly property int fadeDuration: enableAnimation && TesTheme.enableAnimation ? 83 : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    margins: 0
    overlap: 1
    spacing: 0
    delegate: TesMenuItem {}

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: control.fadeDuration }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: control.fadeDuration }
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
        ScrollIndicator.vertical: ScrollIndicator {}
    }

    background: Rectangle {
        implicitWidth: 150
        implicitHeight: 36
        radius: 5
        border.width: 1
        border.color: TesTheme.dark ? (Window.active ? "#373737" : "#2D2D2D") : "#E2E5EA"
        color: TesTheme.dark ? "#2D2D2D" : "#F0F0F0"
        TesShadow {
            radius: 5
        }
    }

    T.Overlay.modal: Rectangle {
        color: TesTools.withOpacity(control.palette.shadow, 0.5)
    }
    T.Overlay.modeless: Rectangle {
        color: TesTools.withOpacity(control.palette.shadow, 0.12)
    }
}
