import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Chart"
    visible: true
    when: windowShown
    width: 300
    height: 300

    Rectangle { id: stage; anchors.fill: parent; color: "white" }

    Component {
        id: chartComponent
        TesChart {
            width: 200
            height: 200
            chartType: "doughnut"
            animationDuration: 50
        }
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "animationFinished" }
    }

    function usage(used, free) {
        return {datasets: [{data: [used, free], backgroundColor: ["#ff0000", "#00ff00"], borderWidth: 0}]}
    }

    function options(extra) {
        var result = {legend: {display: false}, tooltips: {enabled: false}, cutoutPercentage: 50}
        for (var key in extra)
            result[key] = extra[key]
        return result
    }

    function colourAt(image, x, y) {
        if (image.red(x, y) > 200 && image.green(x, y) < 60)
            return "red"
        if (image.green(x, y) > 200 && image.red(x, y) < 60)
            return "green"
        return "none"
    }

    // A finished chart, drawn at full progress.
    function settledChart(data, opts) {
        var chart = createTemporaryObject(chartComponent, stage, {chartData: data, chartOptions: opts || options({})})
        var finished = createTemporaryObject(spyComponent, testCase, {target: chart})
        finished.wait(20000)
        chart.requestPaint()
        waitForRendering(chart)
        return chart
    }

    function test_doughnutPixels() {
        var chart = settledChart(usage(25, 75))
        var image = grabImage(chart)
        // Segments clockwise from the top: a quarter red, the rest green; the hole is empty.
        compare(colourAt(image, 150, 50), "red")
        compare(colourAt(image, 50, 150), "green")
        compare(colourAt(image, 150, 150), "green")
        compare(colourAt(image, 50, 50), "green")
        compare(colourAt(image, 100, 100), "none")
        compare(colourAt(image, 2, 2), "none")
    }

    // A rebuilt chart replays Chart.js's opening from progress 0.1, where a tenth of the ring is
    // drawn. Chart.js draws the opening frames only while its animation runs (at its end the
    // chart settles for good), so the opening is slowed down to be seen: its eased progress
    // stays near 0.1 for seconds and below 0.5 for about nine.
    function test_openingStartsFromNothing() {
        var chart = settledChart(usage(25, 75))
        chart.animationDuration = 20000
        // Values are noted as they change: a loaded machine may advance the animation between polls.
        var progress = []
        chart.chartAnimationProgressChanged.connect(function() { progress.push(chart.chartAnimationProgress) })
        chart.chartData = usage(25, 75)
        chart.requestPaint()
        tryVerify(function() { return progress.length > 0 })
        fuzzyCompare(progress[0], 0.1, 1e-9)
        tryVerify(function() {
            var image = grabImage(chart)
            return colourAt(image, 150, 50) === "none" && colourAt(image, 50, 150) === "none"
                    && colourAt(image, 108, 3) === "red"
        }, 5000, "an opening frame shows only the start of the red segment")
    }

    // Stopping the opening part-way still ends with the whole chart drawn.
    function test_openingRunsToTheEnd() {
        var chart = settledChart(usage(25, 75))
        chart.animationDuration = 1000
        var finished = createTemporaryObject(spyComponent, testCase, {target: chart})
        chart.chartData = usage(75, 25)
        chart.requestPaint()
        tryVerify(function() { return chart.animationRunning })
        chart.animationRunning = false
        finished.wait(20000)
        compare(chart.chartAnimationProgress, 1)
    }

    function test_rebuildsOnlyForNewObjects() {
        var data = usage(25, 75)
        var chart = settledChart(data)
        var built = chart._chart
        compare(chart.chartAnimationProgress, 1)

        chart.chartData = data
        chart.requestPaint()
        waitForRendering(chart)
        verify(chart._chart === built)
        compare(chart.chartAnimationProgress, 1)

        var finished = createTemporaryObject(spyComponent, testCase, {target: chart})
        var lowest = 1
        chart.chartAnimationProgressChanged.connect(function() {
            lowest = Math.min(lowest, chart.chartAnimationProgress)
        })
        chart.chartData = usage(75, 25)
        chart.requestPaint()
        tryVerify(function() { return chart._chart !== built })
        tryVerify(function() { return lowest < 1 })
        finished.wait(20000)
        compare(chart.chartAnimationProgress, 1)
        chart.requestPaint()
        waitForRendering(chart)
        compare(colourAt(grabImage(chart), 50, 150), "red")

        var rebuilt = chart._chart
        chart.chartOptions = options({cutoutPercentage: 10})
        chart.requestPaint()
        tryVerify(function() { return chart._chart !== rebuilt })
    }

    function test_animateToNewData() {
        var data = usage(25, 75)
        var chart = settledChart(data)
        var built = chart._chart
        var finished = createTemporaryObject(spyComponent, testCase, {target: chart})
        data.datasets[0].data = [75, 25]
        chart.animateToNewData()
        compare(chart.chartAnimationProgress, 0.1)
        verify(chart.animationRunning)
        finished.wait(20000)
        chart.requestPaint()
        waitForRendering(chart)
        verify(chart._chart === built)
        compare(colourAt(grabImage(chart), 50, 150), "red")
    }

    function test_resizeRedraws() {
        var chart = settledChart(usage(25, 75))
        var built = chart._chart
        chart.width = 100
        chart.height = 100
        waitForRendering(chart)
        verify(chart._chart === built)
        var image = grabImage(chart)
        compare(colourAt(image, 75, 25), "red")
        compare(colourAt(image, 25, 75), "green")
    }

    // The hole that something laid over a doughnut has to fit: its cutout of the radius the
    // chart's smaller side gives, following a resize; a pie has none.
    function test_holeRadius() {
        var chart = settledChart(usage(25, 75))
        fuzzyCompare(chart.holeRadius, 50, 0.5)
        chart.height = 130
        waitForRendering(chart)
        tryVerify(function() { return Math.abs(chart.holeRadius - 32.5) < 0.5 }, 5000, "the hole follows the height")
        var pie = settledChart(usage(25, 75), options({cutoutPercentage: 0}))
        compare(pie.holeRadius, 0)
    }

    // A segment that fills the whole circle is a ring, its hole left empty, with or without the
    // inner border the volume page draws; so is an empty segment beside a full one.
    function test_wholeRingKeepsItsHole_data() {
        return [
            {tag: "one segment", data: {datasets: [{data: [1], backgroundColor: ["#00ff00"], borderWidth: 0}]}},
            {tag: "nothing used", data: usage(0, 75)},
            {tag: "inner border", data: {datasets: [{data: [0, 75], backgroundColor: ["#ff0000", "#00ff00"],
                                                     borderColor: "#d0d0ce", borderAlign: "inner", borderWidth: 0.5}]}},
        ]
    }
    function test_wholeRingKeepsItsHole(data) {
        var image = grabImage(settledChart(data.data))
        compare(colourAt(image, 100, 100), "none")
        compare(colourAt(image, 100, 70), "none")
        compare(colourAt(image, 130, 100), "none")
        // The ring all round, from the top clockwise.
        compare(colourAt(image, 104, 25), "green")
        compare(colourAt(image, 175, 100), "green")
        compare(colourAt(image, 100, 175), "green")
        compare(colourAt(image, 25, 100), "green")
    }

    // Chart.js's own tooltip, fed by the canvas's hover: the segment under the pointer, none
    // in the hole, outside the ring or once the pointer has left the chart.
    function test_tooltipFollowsThePointer() {
        var chart = settledChart(usage(25, 75), options({tooltips: {enabled: true}}))
        var shown = function() {
            var tooltip = chart._chart.chart.tooltip
            return tooltip._model.opacity > 0 ? tooltip._active.map(function(e) { return e._index }) : []
        }
        mouseMove(chart, 150, 50)
        compare(shown(), [0])
        mouseMove(chart, 50, 150)
        compare(shown(), [1])
        mouseMove(chart, 100, 100)
        compare(shown(), [])
        mouseMove(chart, 150, 50)
        compare(shown(), [0])
        mouseMove(chart, 2, 2)
        compare(shown(), [])
        mouseMove(chart, 50, 50)
        compare(shown(), [1])
        mouseMove(stage, 280, 280)
        compare(shown(), [])
    }

    function test_mouseEventsReachTheChart() {
        var clicked = []
        var chart = settledChart(usage(25, 75), options({
            onClick: function(event, elements) { clicked.push(elements.length ? elements[0]._index : -1) }
        }))
        mouseClick(chart, 150, 50)
        mouseClick(chart, 50, 150)
        mouseClick(chart, 100, 100)
        compare(clicked, [0, 1, -1])
    }
}
