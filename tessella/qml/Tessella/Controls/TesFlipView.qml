// Flips through its pages with back and forward buttons or the mouse wheel, never by swiping.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

Item {
    id: control
    property bool vertical: false
    default property alias content: swipe.contentData
    property alias currentIndex: swipe.currentIndex
    readonly property color buttonColor: TesTheme.dark ? Qt.rgba(45 / 255, 45 / 255, 45 / 255, 0.97) : Qt.rgba(237 / 255, 237 / 255, 237 / 255, 0.97)

    width: 400
    height: 300
    implicitWidth: width
    implicitHeight: height

    function back() {
        if (swipe.currentIndex > 0)
            swipe.currentIndex = swipe.currentIndex - 1
    }
    function forward() {
        if (swipe.currentIndex < swipe.count - 1)
            swipe.currentIndex = swipe.currentIndex + 1
    }

    SwipeView {
        id: swipe
        anchors.fill: parent
        clip: true
        interactive: false
        orientation: control.vertical ? Qt.Vertical : Qt.Horizontal
    }

    // One page per wheel turn: the events of the same turn that follow within 250 ms are ignored.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (wheelPause.running)
                return
            if (wheel.angleDelta.y > 0)
                control.back()
            else
                control.forward()
            wheelPause.start()
        }
    }
    Timer {
        id: wheelPause
        interval: 250
    }

    // A step button on one edge: left or top going back, right or bottom going on.
    component StepButton: TesIconButton {
        property bool forward: false
        width: control.vertical ? 40 : 20
        height: control.vertical ? 20 : 40
        padding: 0
        radius: 4
        x: control.vertical ? (control.width - width) / 2 : (forward ? control.width - width - 2 : 2)
        y: control.vertical ? (forward ? control.height - height - 2 : 2) : (control.height - height) / 2
        // Large and contrasting enough to be seen over any picture: in the dark the button's
        // fill is dark, so its glyph is light.
        iconSize: 24
        iconColor: TesTheme.dark ? (hovered ? TesColors.White : TesColors.Grey50)
                                 : (hovered ? TesColors.Grey220 : TesColors.Grey120)
        color: control.buttonColor
        onClicked: forward ? control.forward() : control.back()
    }

    StepButton {
        id: backButton
        iconSource: control.vertical ? TessellaIcons.CaretUpSolid8 : TessellaIcons.CaretLeftSolid8
        visible: swipe.currentIndex !== 0
    }
    StepButton {
        id: forwardButton
        forward: true
        iconSource: control.vertical ? TessellaIcons.CaretDownSolid8 : TessellaIcons.CaretRightSolid8
        visible: swipe.currentIndex !== swipe.count - 1
    }
}
