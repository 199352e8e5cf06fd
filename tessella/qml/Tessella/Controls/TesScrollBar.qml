// A slim scroll bar that thickens, after a pause, while in use, and then shows a track with step
// arrows at both ends.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ScrollBar {
    id: control
    property color color: TesTheme.dark ? "#9F9F9F" : "#8A8A8A"
    property color pressedColor: TesTheme.dark ? Qt.darker(color, 1.2) : Qt.lighter(color, 1.2)
    readonly property bool expanded: handle.thickness >= 6

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: vertical ? Math.max(width / height, 0.3) : Math.max(height / width, 0.3)
    topPadding: vertical ? 15 : 3
    bottomPadding: vertical ? 15 : 3
    leftPadding: vertical ? 3 : 15
    rightPadding: vertical ? 3 : 15

    contentItem: Rectangle {
        id: handle
        property real thickness: 2
        implicitWidth: control.vertical ? thickness : 100
        implicitHeight: control.vertical ? 100 : thickness
        radius: thickness / 2
        color: control.pressed ? control.pressedColor : control.color
        visible: control.size < 1.0

        states: State {
            name: "expanded"
            when: (control.active && control.size < 1.0) || control.policy === T.ScrollBar.AlwaysOn
            PropertyChanges { target: handle; thickness: 6 }
        }
        transitions: Transition {
            SequentialAnimation {
                PauseAnimation { duration: TesTheme.enableAnimation ? 450 : 0 }
                NumberAnimation { property: "thickness"; duration: TesTheme.enableAnimation ? 167 : 0; easing.type: Easing.OutCubic }
            }
        }
    }

    background: Rectangle {
        radius: 5
        color: TesTheme.dark ? "#2C2C2C" : TesColors.White
        opacity: control.expanded ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: TesTheme.enableAnimation
            NumberAnimation { duration: 50 }
        }

        TesIconButton {
            x: control.vertical ? (parent.width - width) / 2 : 2
            y: control.vertical ? 2 : (parent.height - height) / 2
            width: 12
            height: 12
            padding: 0
            focusPolicy: Qt.NoFocus
            iconSize: 8
            iconColor: control.color
            iconSource: control.vertical ? TessellaIcons.CaretUpSolid8 : TessellaIcons.CaretLeftSolid8
            onClicked: control.decrease()
        }
        TesIconButton {
            x: control.vertical ? (parent.width - width) / 2 : parent.width - width - 2
            y: control.vertical ? parent.height - height - 2 : (parent.height - height) / 2
            width: 12
            height: 12
            padding: 0
            focusPolicy: Qt.NoFocus
            iconSize: 8
            iconColor: control.color
            iconSource: control.vertical ? TessellaIcons.CaretDownSolid8 : TessellaIcons.CaretRightSolid8
            onClicked: control.increase()
        }
    }
}
