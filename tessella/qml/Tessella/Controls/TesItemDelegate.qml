// A list row: plain text on a faint background while pressed, highlighted or focused.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ItemDelegate {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color textColor: control.down ? (TesTheme.dark ? TesColors.Grey80 : TesColors.Grey120) : (TesTheme.dark ? TesColors.White : TesColors.Grey220)

    enabled: !disabled
    Accessible.description: control.contentDescription

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    font: TesTextStyle.Body

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: control.textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitHeight: 36
        color: control.down || control.highlighted || control.visualFocus
               ? TesTools.withOpacity(TesTheme.dark ? TesColors.White : TesColors.Black, 0.05) : TesColors.Transparent
    }
}
