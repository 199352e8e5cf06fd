// A slider with a round handle on a thin track, showing its value in a tooltip while in use.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.Slider {
    id: control
    property bool disabled: false
    property string contentDescription: ""
    property bool tooltipEnabled: true
    property string text: String(Math.round(control.value))

    enabled: !disabled
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Slider
    Accessible.description: control.contentDescription

    from: 0
    to: 100
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: TesTheme.dark ? "#454545" : "#FFFFFF"
        border.width: 1
        border.color: TesTheme.dark ? "#505050" : "#E5E5E5"
        Rectangle {
            anchors.centerIn: parent
            width: control.pressed ? 10 : control.hovered ? 14 : 12
            height: width
            radius: width / 2
            color: control.enabled ? TesTheme.primaryColor : (TesTheme.dark ? "#525252" : "#C7C7C7")
        }
        TesTooltip {
            visible: control.tooltipEnabled && (control.pressed || control.hovered)
            text: control.text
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
                y: control.horizontal ? 0 : control.visualPosition * parent.height
                width: control.horizontal ? control.position * parent.width : 6
                height: control.horizontal ? 6 : (1 - control.visualPosition) * parent.height
                radius: 3
                color: control.enabled ? TesTheme.primaryColor : (TesTheme.dark ? "#525252" : "#C7C7C7")
            }
        }
        TesFocusRectangle {
            visible: control.activeFocus
            radius: 4
        }
    }
}
