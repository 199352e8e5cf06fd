// A round radio button whose state is driven by code: a click calls clickListener, which by
// default inverts checked. The ring widens to show the checked state.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Button {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    // Its colours: those of the dark appearance, unless it stands on a surface that stays light.
    property bool dark: TesTheme.dark
    // The theme's accent as its own appearance draws it.
    readonly property color accent: control.dark === TesTheme.dark ? TesTheme.primaryColor
        : control.dark ? TesTheme.accentColor.lighter : TesTheme.accentColor.dark
    property int size: 18
    property bool textRight: true
    property int textSpacing: 6
    property var clickListener: function () { control.checked = !control.checked }
    property color textColor: control.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)
    property color borderNormalColor: checked ? control.accent : (control.dark ? "#A1A1A1" : "#8D8D8D")
    property color borderDisableColor: control.dark ? "#525252" : "#C6C6C6"
    property color hoverColor: checked ? (control.dark ? "#323232" : TesColors.White) : (control.dark ? "#2B2B2B" : "#DEDEDE")
    property color disableColor: checked ? "#9F9F9F" : (control.dark ? "#2B2B2B" : "#DEDEDE")
    property color newNormalColor: control.dark ? "#A3A3A3" : TesColors.White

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
            id: circle
            anchors.verticalCenter: parent.verticalCenter
            width: control.size
            height: control.size
            radius: width / 2
            border.width: control.checked && !control.enabled ? 3 : control.down ? (control.checked ? 4 : 1) : control.hovered ? (control.checked ? 3 : 1) : (control.checked ? 4 : 1)
            border.color: !control.enabled ? control.borderDisableColor : control.borderNormalColor
            color: !control.enabled ? control.disableColor : control.hovered ? control.hoverColor : control.newNormalColor
            Behavior on border.width {
                enabled: TesTheme.enableAnimation
                NumberAnimation { duration: 167; easing.type: Easing.OutCubic }
            }
        }
        TesText {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            padding: 2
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
