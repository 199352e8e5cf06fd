// A small wrapping note centred above the item it belongs to.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ToolTip {
    id: control
    x: parent ? (parent.width - width) / 2 : 0
    y: -height - 3
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    margins: 6
    padding: 6
    font: TesTextStyle.Body
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: TesText {
        text: control.text
        // Tooltips show device-provided names (a volume's whole label): never markup.
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: 3
        color: TesTheme.dark ? "#323130" : TesColors.White
        TesShadow {
            radius: 3
        }
    }
}
