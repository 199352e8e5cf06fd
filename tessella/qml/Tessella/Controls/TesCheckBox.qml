// A check box whose state is driven by code: a click calls clickListener, which by default
// inverts checked. Shows an indeterminate mark while indeterminate.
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
    property bool enableAnimation: TesTheme.enableAnimation
    property bool indeterminate: false
    property var clickListener: function () { control.checked = !control.checked }
    property color textColor: control.dark ? (!enabled ? "#838383" : down ? "#A2A2A2" : TesColors.White) : (!enabled ? "#A0A0A0" : down ? "#606060" : TesColors.Black)
    property color borderNormalColor: control.dark ? "#A0A0A0" : "#888888"
    property color bordercheckedColor: control.accent
    property color borderHoverColor: control.dark ? "#A7A7A7" : "#878787"
    property color borderDisableColor: control.dark ? "#525252" : "#C7C7C7"
    property color borderPressedColor: control.dark ? "#5A5A5A" : "#BFBFBF"
    property color checkedColor: control.accent
    property color checkedHoverColor: control.dark ? Qt.darker(checkedColor, 1.15) : Qt.lighter(checkedColor, 1.15)
    property color checkedPreesedColor: control.dark ? Qt.darker(checkedColor, 1.3) : Qt.lighter(checkedColor, 1.3)
    property color checkedDisableColor: control.dark ? "#525252" : "#C7C7C7"
    property color normalColor: control.dark ? "#A3A3A3" : TesColors.White
    property color hoverColor: control.dark ? "#626262" : "#DEDEDE"
    property color disableColor: control.dark ? "#2B2B2B" : "#DEDEDE"
    // The mark stands on the checked fill, so an indeterminate box takes the checked colours too.
    readonly property bool marked: checked || indeterminate

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.contentDescription
    Accessible.onPressAction: control.clicked()

    // The check state belongs to code: a user's checkable is switched off again at once.
    checkable: false
    onCheckableChanged: if (checkable) checkable = false
    onClicked: clickListener()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    font: TesTextStyle.ItemTitle

    contentItem: Row {
        spacing: control.textSpacing
        layoutDirection: control.textRight ? Qt.LeftToRight : Qt.RightToLeft

        Rectangle {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            width: control.size
            height: control.size
            radius: 4
            border.width: 1
            border.color: !control.enabled ? control.borderDisableColor : control.checked ? control.bordercheckedColor : control.down ? control.borderPressedColor : control.hovered ? control.borderHoverColor : control.borderNormalColor
            color: control.marked ? (!control.enabled ? control.checkedDisableColor : control.down ? control.checkedPreesedColor : control.hovered ? control.checkedHoverColor : control.checkedColor) : (!control.enabled ? control.disableColor : control.hovered ? control.hoverColor : control.normalColor)
            Behavior on color {
                enabled: control.enableAnimation
                ColorAnimation { duration: 83 }
            }
            TesIcon {
                anchors.centerIn: parent
                iconSize: 14
                iconColor: control.dark ? TesColors.Black : TesColors.White
                visible: control.marked
                iconSource: control.indeterminate ? TessellaIcons.CheckboxIndeterminate : TessellaIcons.AcceptMedium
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
