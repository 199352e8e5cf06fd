// One glyph of the kit's icon font, named by its TessellaIcons code point.
import QtQuick 2.15
import Tessella 1.0

Text {
    id: control
    property int iconSource
    property int iconSize: 20
    property color iconColor: TesTheme.dark ? "#FFFFFF" : "#409EFF"

    // The family is whatever name the shipped font file carries.
    FontLoader {
        id: iconFont
        source: "../Font/Segoe_Fluent_Icons.ttf"
    }

    font.family: iconFont.name
    font.pixelSize: iconSize
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: iconColor
    text: String.fromCharCode(iconSource)
}
