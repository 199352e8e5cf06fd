// An entry of the menu bar: a rounded highlight while open or hovered.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.MenuBarItem {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color textColor: TesTheme.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)

    enabled: !disabled
    Accessible.description: control.contentDescription

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    font: TesTextStyle.Body

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: control.textColor
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 30
        implicitHeight: 26
        radius: 3
        color: control.highlighted ? TesTheme.itemCheckColor : control.hovered ? TesTheme.itemHoverColor : TesTheme.itemNormalColor
    }
}
