// A guided tour: dims the window, cuts a hole around each step's target and explains it.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Tessella 1.0

Popup {
    id: control
    property var steps: []
    property int targetMargins: 5
    property int index: 0
    property string finishText: qsTr("Finish")
    property string nextText: qsTr("Next")
    property string previousText: qsTr("Previous")
    readonly property color dimColor: "#88000000"
    readonly property color panelColor: TesTheme.dark ? "#272727" : "#FBFBFD"

    readonly property var step: steps[index] || ({})
    readonly property bool lastStep: index >= steps.length - 1
    // The current target's rectangle in window coordinates, grown by the margins.
    property rect hole: Qt.rect(0, 0, 0, 0)
    readonly property bool panelAbove: hole.y + hole.height + 15 + panel.height > height

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    background: Item {}

    function locate() {
        var current = steps[index]
        var target = current && current.target ? current.target() : null
        if (!target) {
            hole = Qt.rect(0, 0, 0, 0)
        } else {
            var origin = target.mapToItem(null, 0, 0)
            hole = Qt.rect(origin.x - targetMargins, origin.y - targetMargins,
                           target.width + 2 * targetMargins, target.height + 2 * targetMargins)
        }
        dim.requestPaint()
    }

    onAboutToShow: {
        index = 0
        locate()
    }
    onIndexChanged: locate()
    onWidthChanged: relocate()
    onHeightChanged: relocate()

    function relocate() {
        if (!visible)
            return
        locate()
        settle.restart()
    }

    // Layout that finishes after the window's size change is caught by a second pass.
    Timer {
        id: settle
        interval: 200
        onTriggered: control.locate()
    }

    Canvas {
        id: dim
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            ctx.fillStyle = control.dimColor
            ctx.fillRect(0, 0, width, height)
            var h = control.hole
            if (h.width <= 0 || h.height <= 0)
                return
            ctx.globalCompositeOperation = "destination-out"
            ctx.fillStyle = TesColors.Black
            ctx.beginPath()
            ctx.roundedRect(h.x, h.y, h.width, h.height, 2, 2)
            ctx.fill()
            ctx.globalCompositeOperation = "source-over"
        }
    }

    TesIcon {
        id: arrow
        iconSource: control.panelAbove ? TessellaIcons.FlickUp : TessellaIcons.FlickDown
        iconColor: control.panelColor
        iconSize: 20
        width: 20
        height: 20
        x: control.hole.x + control.hole.width / 2 - 10
        y: control.panelAbove ? control.hole.y - height : control.hole.y + control.hole.height
    }

    TesArea {
        id: panel
        width: 500
        height: 88 + description.height
        radius: 5
        border.width: 0
        color: control.panelColor
        x: Math.max(0, Math.min(control.width - width, control.hole.x + control.hole.width / 2 - width / 2))
        y: control.panelAbove ? control.hole.y - 15 - height : control.hole.y + control.hole.height + 15

        TesShadow { radius: 5 }

        TesText {
            id: title
            text: control.step.title || ""
            font: TesTextStyle.BodyStrong
            elide: Text.ElideRight
            anchors.top: parent.top
            anchors.topMargin: 15
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 32
        }
        TesText {
            id: description
            text: control.step.description || ""
            font: TesTextStyle.Body
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 4
            elide: Text.ElideRight
            anchors.top: parent.top
            anchors.topMargin: 42
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 15
        }
        TesIconButton {
            id: closeButton
            iconSource: TessellaIcons.ChromeClose
            iconSize: 12
            width: 26
            height: 26
            padding: 0
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            onClicked: control.close()
        }
        TesFilledButton {
            id: nextButton
            text: control.lastStep ? control.finishText : control.nextText
            anchors.top: description.bottom
            anchors.topMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 15
            onClicked: {
                if (control.lastStep)
                    control.close()
                else
                    control.index = control.index + 1
            }
        }
        TesButton {
            id: previousButton
            text: control.previousText
            visible: control.index !== 0
            anchors.top: nextButton.top
            anchors.right: nextButton.left
            anchors.rightMargin: 14
            onClicked: control.index = control.index - 1
        }
    }
}
