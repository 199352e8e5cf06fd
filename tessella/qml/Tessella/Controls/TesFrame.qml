// A framed container with rounded corners in the theme's frame colours.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Window 2.15
import Tessella 1.0

T.Frame {
    id: control
    property color color: Window.active ? TesTheme.frameActiveColor : TesTheme.frameColor
    property color border: Window.active ? TesTheme.frameActiveColor : TesTheme.frameColor
    property int radius: 4

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 0

    background: Rectangle {
        radius: control.radius
        color: control.color
        border.width: 1
        border.color: control.border
    }
}
