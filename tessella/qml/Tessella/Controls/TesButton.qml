// The plain push button in fixed greys, with the standard text colours.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    // Its colours: those of the dark appearance, unless it stands on a surface that stays light.
    property bool dark: TesTheme.dark
    property color normalColor: control.dark ? "#A3A3A3" : TesColors.White
    property color hoverColor: control.dark ? "#626262" : "#DEDEDE"
    property color disableColor: control.dark ? "#2B2B2B" : "#DEDEDE"
    property color textColor: control.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    font: TesTextStyle.Body

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 4
        border.width: 0
        // A pressed button keeps the hover fill even where no hover was seen (a press by key, or
        // before the pointer moved): the pressed text colour is legible only on that fill.
        color: !control.enabled ? control.disableColor : control.hovered || control.down ? control.hoverColor : control.normalColor
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
