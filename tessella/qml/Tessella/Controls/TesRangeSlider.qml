// A two-handle slider for a range, each handle showing its value in a tooltip while in use.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.RangeSlider {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property bool tooltipEnabled: true
    property bool isTipInt: true
    readonly property color accent: control.enabled ? TesTheme.primaryColor : (TesTheme.dark ? "#525252" : "#C7C7C7")

    function tipText(value) {
        return isTipInt ? String(Math.round(value)) : String(value)
    }

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Slider
    Accessible.description: control.contentDescription

    from: 0
    to: 100
    first.value: 0
    second.value: 100
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, first.implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, first.implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    first.handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.first.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.first.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: TesTheme.dark ? "#454545" : "#FFFFFF"
        border.width: 1
        border.color: TesTheme.dark ? "#505050" : "#E5E5E5"
        Rectangle {
            anchors.centerIn: parent
            width: control.first.pressed ? 10 : control.first.hovered ? 14 : 12
            height: width
            radius: width / 2
            color: control.accent
        }
        TesTooltip {
            visible: control.tooltipEnabled && (control.first.pressed || control.first.hovered)
            text: control.tipText(control.first.value)
        }
    }

    second.handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.second.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.second.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: TesTheme.dark ? "#454545" : "#FFFFFF"
        border.width: 1
        border.color: TesTheme.dark ? "#505050" : "#E5E5E5"
        Rectangle {
            anchors.centerIn: parent
            width: control.second.pressed ? 10 : control.second.hovered ? 14 : 12
            height: width
            radius: width / 2
            color: control.accent
        }
        TesTooltip {
            visible: control.tooltipEnabled && (control.second.pressed || control.second.hovered)
            text: control.tipText(control.second.value)
        }
    }

    background: Item {
        implicitWidth: control.horizontal ? 180 : 20
        implicitHeight: control.horizontal ? 20 : 180
        Rectangle {
            x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
            y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
            width: control.horizontal ? control.availableWidth : 6
            height: control.horizontal ? 6 : control.availableHeight
            radius: 3
            color: TesTheme.dark ? "#636363" : "#D6D6D6"
            Rectangle {
                x: control.horizontal ? control.first.position * parent.width : 0
                y: control.horizontal ? 0 : control.second.visualPosition * parent.height
                width: control.horizontal ? (control.second.position - control.first.position) * parent.width : 6
                height: control.horizontal ? 6 : (control.second.position - control.first.position) * parent.height
                radius: 3
                color: control.accent
            }
        }
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }
}
