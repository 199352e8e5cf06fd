// A number field between two step buttons.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.SpinBox {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property color normalColor: TesTheme.dark ? "#383838" : "#E8E8E8"
    property color hoverColor: TesTheme.dark ? "#404040" : "#E0E0E0"
    property color pressedColor: TesTheme.dark ? "#484848" : "#D8D8D8"
    readonly property color glyphColor: TesTheme.dark ? (!enabled ? "#838383" : TesColors.White) : (!enabled ? "#A0A0A0" : TesColors.Black)

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.SpinBox
    Accessible.description: control.contentDescription

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentItem.implicitWidth + 2 * 32 + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 32
    rightPadding: 32
    editable: true
    font: TesTextStyle.Body

    validator: IntValidator {
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        text: control.displayText
        font: control.font
        color: control.glyphColor
        selectionColor: TesTools.withOpacity(TesTheme.primaryColor, 0.5)
        selectedTextColor: color
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        selectByMouse: true
    }

    down.indicator: Rectangle {
        x: control.mirrored ? parent.width - width : 0
        height: parent.height
        implicitWidth: 32
        implicitHeight: 32
        radius: 4
        color: control.down.pressed ? control.pressedColor : control.down.hovered ? control.hoverColor : control.normalColor
        TesIcon {
            anchors.centerIn: parent
            iconSource: TessellaIcons.ChevronDown
            iconSize: 12
            iconColor: control.glyphColor
        }
    }

    up.indicator: Rectangle {
        x: control.mirrored ? 0 : parent.width - width
        height: parent.height
        implicitWidth: 32
        implicitHeight: 32
        radius: 4
        color: control.up.pressed ? control.pressedColor : control.up.hovered ? control.hoverColor : control.normalColor
        TesIcon {
            anchors.centerIn: parent
            iconSource: TessellaIcons.ChevronUp
            iconSize: 12
            iconColor: control.glyphColor
        }
    }

    background: TesTextBoxBackground {
        implicitWidth: 136
        implicitHeight: 32
        inputItem: control.contentItem
        TesFocusRectangle {
            visible: control.activeFocus && !control.contentItem.activeFocus
            radius: 4
        }
    }
}
