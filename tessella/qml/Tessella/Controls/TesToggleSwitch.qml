// An on/off switch with a sliding dot; its state is driven by code through clickListener.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color disableColor: TesTheme.dark ? "#3B3B3B" : "#E7E7E7"
    property color checkColor: TesTheme.primaryColor
    property color hoverColor: TesTheme.dark ? "#3E3E3E" : "#F3F3F3"
    property color normalColor: TesTheme.dark ? "#272727" : "#FFFFFF"
    property color borderNormalColor: TesTheme.dark ? "#A0A0A0" : "#888888"
    property color borderCheckColor: TesTheme.primaryColor
    property color borderDisableColor: TesTheme.dark ? "#525252" : "#C7C7C7"
    property color dotNormalColor: TesTheme.dark ? "#D0D0D0" : "#5D5D5D"
    property color dotCheckColor: TesTheme.dark ? "#000000" : "#FFFFFF"
    property color dotDisableColor: TesTheme.dark ? "#5E5E5E" : "#A0A0A0"
    property int textSpacing: 6
    property bool textRight: true
    property color textColor: TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)
    property var clickListener: function () { control.checked = !control.checked }

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    checkable: false
    onCheckableChanged: if (checkable) checkable = false
    onClicked: clickListener()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    font: TesTextStyle.Body

    contentItem: Row {
        spacing: control.textSpacing
        layoutDirection: control.textRight ? Qt.LeftToRight : Qt.RightToLeft
        Rectangle {
            id: track
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 20
            radius: 10
            border.width: control.checked && control.enabled ? 0 : 1
            border.color: !control.enabled ? control.borderDisableColor : control.checked ? control.borderCheckColor : control.borderNormalColor
            color: !control.enabled ? control.disableColor : control.checked ? (control.hovered ? Qt.lighter(control.checkColor, 1.1) : control.checkColor) : control.hovered ? control.hoverColor : control.normalColor
            Rectangle {
                id: dot
                width: control.down ? 16 : 12
                height: 12
                radius: 6
                anchors.verticalCenter: parent.verticalCenter
                x: control.checked ? track.width - width - 4 : 4
                color: !control.enabled ? control.dotDisableColor : control.checked ? control.dotCheckColor : control.dotNormalColor
                Behavior on x {
                    enabled: TesTheme.enableAnimation
                    NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
                }
            }
        }
        TesText {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: control.text
            font: control.font
            textColor: control.textColor
        }
    }

    background: Item {
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }
}
