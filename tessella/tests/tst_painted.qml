import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "PaintedItems"
    visible: true
    when: windowShown
    width: 400
    height: 300

    Rectangle {
        id: stage
        width: 400
        height: 300
        color: "black"
    }

    Component {
        id: rectangleComponent
        TesRectangle { width: 60; height: 40; color: "#ff0000" }
    }
    Component {
        id: watermarkComponent
        TesWatermark {}
    }
    Component {
        id: qrComponent
        TesQrCodeItem {}
    }
    Component {
        id: metricsComponent
        TextMetrics {}
    }

    function isRed(image, x, y) {
        return image.red(x, y) > 250 && image.green(x, y) < 5 && image.blue(x, y) < 5
    }

    function inkIn(image, x0, x1) {
        for (var x = Math.max(0, x0); x < Math.min(image.width, x1); ++x)
            for (var y = 0; y < image.height; ++y)
                if (image.red(x, y) > 60)
                    return true
        return false
    }

    function test_rectangleCorners_data() {
        return [
            {tag: "square", radius: [0, 0, 0, 0], round: []},
            {tag: "top-left", radius: [10, 0, 0, 0], round: [0]},
            {tag: "bottom-right", radius: [0, 0, 12, 0], round: [2]},
            {tag: "short list", radius: [8], round: [0]},
            {tag: "empty list", radius: [], round: []},
        ]
    }

    function test_rectangleCorners(data) {
        var item = createTemporaryObject(rectangleComponent, stage, {radius: data.radius})
        waitForRendering(item)
        var image = grabImage(item)
        var corners = [[0, 0], [59, 0], [59, 39], [0, 39]]
        for (var i = 0; i < 4; ++i) {
            var round = data.round.indexOf(i) >= 0
            compare(isRed(image, corners[i][0], corners[i][1]), !round, "corner " + i)
        }
        verify(isRed(image, 30, 20))
    }

    function test_rectangleNotifiesOnlyOnChange() {
        var item = createTemporaryObject(rectangleComponent, stage)
        var changes = 0
        item.colorChanged.connect(function() { ++changes })
        item.radiusChanged.connect(function() { ++changes })
        item.color = "#ff0000"
        item.radius = [0, 0, 0, 0]
        compare(changes, 0)
        item.radius = [4, 0, 0, 0]
        item.color = "blue"
        compare(changes, 2)
    }

    function test_watermarkColumns() {
        var metrics = createTemporaryObject(metricsComponent, testCase, {text: "WWWW", "font.pixelSize": 16})
        var w = metrics.advanceWidth
        var sx = Math.floor(100 + w)
        var columns = Math.floor(300 / sx + 1)
        verify(columns === 2, "text width " + w)
        // Column 0 sits left of the item; column 1 starts at x 0; a third column would start
        // at sx, inside the item, and must not be drawn.
        var item = createTemporaryObject(watermarkComponent, stage, {
            width: 300, height: 60, text: "WWWW", rotate: 0, textColor: "white",
            gap: Qt.point(100, 100), offset: Qt.point(-sx, 0)})
        compare(item.z, 9999)
        waitForRendering(item)
        var image = grabImage(item)
        verify(inkIn(image, 0, Math.ceil(w)))
        verify(!inkIn(image, Math.floor(w) + 2, 300))
    }

    function test_watermarkDefaultsAndEmptyText() {
        var item = createTemporaryObject(watermarkComponent, stage, {width: 200, height: 100})
        compare(item.gap, Qt.point(100, 100))
        compare(item.offset, Qt.point(50, 50))
        compare(item.rotate, 22)
        compare(item.textSize, 16)
        waitForRendering(item)
        verify(!inkIn(grabImage(item), 0, 200))
    }

    function test_qrCodeSizeAndLimits() {
        var item = createTemporaryObject(qrComponent, stage)
        compare(item.width, 100)
        compare(item.height, 100)
        item.size = 150
        compare(item.width, 150)
        compare(item.height, 150)

        var longText = new Array(1026).join("a")
        compare(longText.length, 1025)
        item.text = longText
        waitForRendering(item)
        verify(!inkIn(grabImage(item), 0, 150))
        item.text = longText.substring(1)
        waitForRendering(item)
        verify(inkIn(grabImage(item), 0, 150))
    }
}
