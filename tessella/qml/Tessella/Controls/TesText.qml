// Body text in the theme's primary font colour.
import QtQuick 2.15
import Tessella 1.0

Text {
    id: control
    property color textColor: TesTheme.fontPrimaryColor
    color: textColor
    font: TesTextStyle.Body
    renderType: TesTheme.nativeText ? Text.NativeRendering : Text.QtRendering
}
