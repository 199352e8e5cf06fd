// A circular progress indicator: a chasing arc while indeterminate, else an arc from the top.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

T.ProgressBar {
    id: control
    property int duration: 2000
    property int strokeWidth: 6
    property bool progressVisible: false
    property color color: TesTheme.primaryColor
    property color backgroundColor: TesTheme.dark ? "#636363" : "#D6D6D6"
    property real startAngle: 0
    property real sweepAngle: 0

    indeterminate: true
    clip: true
    implicitWidth: 56
    implicitHeight: 56

    onStartAngleChanged: canvas.requestPaint()
    onVisualPositionChanged: canvas.requestPaint()
    onIndeterminateChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onStrokeWidthChanged: canvas.requestPaint()

    Connections {
        target: TesTheme
        function onDarkChanged() { canvas.requestPaint() }
    }

    SequentialAnimation {
        running: control.indeterminate && control.visible
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: control; property: "startAngle"; from: 0; to: 450; duration: control.duration / 2 }
            NumberAnimation { target: control; property: "sweepAngle"; from: 0; to: 180; duration: control.duration / 2 }
        }
        ParallelAnimation {
            NumberAnimation { target: control; property: "startAngle"; from: 450; to: 1080; duration: control.duration / 2 }
            NumberAnimation { target: control; property: "sweepAngle"; from: 180; to: 0; duration: control.duration / 2 }
        }
    }

    background: Rectangle {
        width: control.width
        height: control.height
        radius: width / 2
        color: TesColors.Transparent
        border.width: control.strokeWidth
        border.color: control.backgroundColor
    }

    contentItem: Canvas {
        id: canvas
        width: control.width
        height: control.height
        onPaint: {
            var ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            var from = control.indeterminate ? control.startAngle - 90 : -90
            var span = control.indeterminate ? control.sweepAngle : control.visualPosition * 360
            if (span <= 0)
                return
            ctx.lineWidth = control.strokeWidth
            ctx.lineCap = "round"
            ctx.strokeStyle = control.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - control.strokeWidth / 2, from * Math.PI / 180, (from + span) * Math.PI / 180, false)
            ctx.stroke()
        }
    }

    TesText {
        anchors.centerIn: parent
        visible: !control.indeterminate && control.progressVisible
        text: (control.visualPosition * 100).toFixed(0) + "%"
    }
}
