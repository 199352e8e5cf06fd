// A button that is mostly its text: the text takes the accent colour, the background the theme's
// item colours.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color normalColor: TesTheme.primaryColor
    property color hoverColor: TesTheme.dark ? Qt.darker(normalColor, 1.15) : Qt.lighter(normalColor, 1.15)
    property color pressedColor: TesTheme.dark ? Qt.darker(normalColor, 1.3) : Qt.lighter(normalColor, 1.3)
    property color disableColor: TesTheme.dark ? "#525252" : "#C7C7C7"
    property color backgroundNormalColor: TesTheme.itemNormalColor
    property color backgroundHoverColor: TesTheme.itemHoverColor
    property color backgroundPressedColor: TesTheme.itemPressColor
    property color backgroundDisableColor: TesTheme.itemNormalColor

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 6
    rightPadding: 6
    font: TesTextStyle.Body

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 4
        color: !control.enabled ? control.backgroundDisableColor : control.down ? control.backgroundPressedColor : control.hovered ? control.backgroundHoverColor : control.backgroundNormalColor
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 8
        }
    }

    contentItem: TesText {
        text: control.text
        font: control.font
        textColor: !control.enabled ? control.disableColor : control.down ? control.pressedColor : control.hovered ? control.hoverColor : control.normalColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
