// A chart drawn by Chart.js on a canvas. A new data, options or context object rebuilds the
// chart at the next paint and replays its opening animation; otherwise a paint only redraws.
import QtQuick 2.15
import Tessella 1.0
import "../JS/ChartCanvas.js" as ChartCanvas

Canvas {
    id: control

    property string chartType
    property var chartData
    property var chartOptions
    property double chartAnimationProgress: 0.1
    property int animationEasingType: Easing.InOutExpo
    property double animationDuration: 300
    property alias animationRunning: animator.running
    // The radius of a doughnut's hole as last drawn (0 for other charts), for what is laid over it.
    readonly property alias holeRadius: d.holeRadius
    signal animationFinished()

    property var _chart: null
    property var _context: null
    property var _data: null
    property var _options: null
    property var _handler: null

    function animateToNewData() {
        chartAnimationProgress = 0.1
        if (_chart)
            _chart.update()
        animator.restart()
    }

    function _buildIfChanged(context) {
        if (_chart && context === _context && chartData === _data && chartOptions === _options)
            return
        if (_chart)
            _chart.destroy()
        _chart = ChartCanvas.build(context, {type: chartType, data: chartData, options: chartOptions})
        _context = context
        _data = chartData
        _options = chartOptions
        _chart.bindEvents(function(handler) { control._handler = handler })
        chartAnimationProgress = 0.1
        animator.restart()
    }

    function _pass(type, mouse) {
        if (!_handler)
            return
        var x = mouse ? mouse.x : 0
        var y = mouse ? mouse.y : 0
        _handler({type: type, x: x, y: y, clientX: x, clientY: y, left: 0, top: 0, target: control})
        requestPaint()
    }

    onPaint: {
        var context = getContext("2d")
        _buildIfChanged(context)
        _chart.draw(chartAnimationProgress)
        d.holeRadius = _chart.holeRadius()
    }
    onChartAnimationProgressChanged: requestPaint()
    onWidthChanged: _resize()
    onHeightChanged: _resize()

    function _resize() {
        if (!_chart)
            return
        _chart.resize()
        requestPaint()
    }

    QtObject {
        id: d
        property real holeRadius: 0
    }

    NumberAnimation {
        id: animator
        target: control
        property: "chartAnimationProgress"
        to: 1
        // A stopped opening would leave the chart drawn part-way.
        alwaysRunToEnd: true
        duration: control.animationDuration
        easing.type: control.animationEasingType
        onFinished: control.animationFinished()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: control._pass("click", mouse)
        onPositionChanged: control._pass("mousemove", mouse)
        onExited: control._pass("mouseout", null)
        onEntered: control._pass("mouseenter", null)
        onPressed: control._pass("mousedown", mouse)
        onReleased: control._pass("mouseup", mouse)
    }
}
