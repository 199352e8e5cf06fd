// A button that stays pressed: accent fill while checked; clickListener drives the state.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color normalColor: checked ? TesTheme.primaryColor : (TesTheme.dark ? "#3E3E3E" : "#FEFEFE")
    property color hoverColor: checked ? (TesTheme.dark ? Qt.darker(normalColor, 1.1) : Qt.lighter(normalColor, 1.1)) : (TesTheme.dark ? "#444444" : "#F6F6F6")
    property color pressedColor: checked ? (TesTheme.dark ? Qt.darker(normalColor, 1.2) : Qt.lighter(normalColor, 1.2)) : (TesTheme.dark ? "#505050" : "#F0F0F0")
    property color disableColor: TesTheme.dark ? "#525252" : "#C7C7C7"
    property var clickListener: function () { control.checked = !control.checked }
    readonly property color textColor: checked && enabled ? (TesTheme.dark ? TesColors.Black : TesColors.White) : TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    checkable: false
    onCheckableChanged: if (checkable) checkable = false
    onClicked: clickListener()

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
        border.width: control.checked ? 0 : 1
        border.color: TesTheme.dark ? "#505050" : "#DFDFDF"
        color: !control.enabled ? control.disableColor : control.down ? control.pressedColor : control.hovered ? control.hoverColor : control.normalColor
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
