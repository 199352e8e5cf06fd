// Progress bar and ring, the picture with its reload button, divider and shadow geometry.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Progress"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: bar; TesProgressBar { width: 200 } }
    Component { id: ring; TesProgressRing {} }
    Component { id: picture; TesImage { width: 120; height: 80 } }
    Component { id: divider; Item { width: 300; height: 100; property alias line: line; TesDivider { id: line } } }
    Component { id: shadow; Item { width: 50; height: 30; property alias shadow: shadow; TesShadow { id: shadow } } }

    function percentLabel(control) {
        for (var i = 0; i < control.children.length; ++i) {
            if (control.children[i].textColor !== undefined)
                return control.children[i]
        }
        return null
    }

    function test_barFromIndeterminateToDeterminate() {
        var control = createTemporaryObject(bar, testCase)
        var segment = control.contentItem.children[0]
        compare(segment.width, 100)
        wait(100)
        verify(segment.x !== 0)
        control.value = 0.5
        control.indeterminate = false
        compare(segment.x, 0)
        compare(segment.width, 100)
        control.value = 1
        compare(segment.width, 200)
    }

    function test_barText() {
        var control = createTemporaryObject(bar, testCase, {indeterminate: false, value: 0.456})
        var label = percentLabel(control)
        verify(!label.visible)
        control.progressVisible = true
        verify(label.visible)
        compare(label.text, "46%")
        compare(label.x, control.width + 5)
    }

    function test_ringRepaintsAndLabels() {
        var control = createTemporaryObject(ring, testCase, {indeterminate: false, value: 0.25, progressVisible: true})
        compare(control.width, 56)
        compare(control.background.border.width, 6)
        var label = percentLabel(control)
        compare(label.text, "25%")
        var painted = createTemporaryObject(spyComponent, testCase, {target: control.contentItem, signalName: "paint"})
        control.value = 0.75
        tryVerify(function () { return painted.count > 0 })
        // Indeterminate, the arc turns on its own.
        control.indeterminate = true
        var start = control.startAngle
        tryVerify(function () { return control.startAngle !== start })
        verify(!label.visible)
    }

    Component { id: spyComponent; SignalSpy {} }

    function test_imageReload() {
        var control = createTemporaryObject(picture, testCase, {source: "qrc:/no/such/picture.png"})
        tryCompare(control, "status", Image.Error)
        var overlay = control.children[0]
        var reload = overlay.children[1]
        verify(overlay.visible && reload.visible)
        compare(reload.text, "Reload")
        var requests = createTemporaryObject(spyComponent, testCase, {target: control, signalName: "sourceChanged"})
        mouseClick(reload)
        // Cleared, then the same picture asked for again.
        compare(requests.count, 2)
        compare(control.source, "qrc:/no/such/picture.png")
    }

    function test_divider() {
        var holder = createTemporaryObject(divider, testCase)
        compare(holder.line.width, 300)
        compare(holder.line.height, 1)
        holder.line.spacing = 4
        holder.line.size = 2
        compare(holder.line.height, 10)
        compare(holder.line.children[0].y, 4)
        holder.line.orientation = Qt.Vertical
        compare(holder.line.height, 100)
        compare(holder.line.width, 10)
        compare(holder.line.children[0].width, 2)
    }

    function test_shadowRings() {
        var holder = createTemporaryObject(shadow, testCase)
        var rings = []
        for (var i = 0; i < holder.shadow.children.length; ++i) {
            if (holder.shadow.children[i].border !== undefined)
                rings.push(holder.shadow.children[i])
        }
        compare(rings.length, 6)
        compare(rings[3].x, -3)
        compare(rings[3].width, 56)
        compare(rings[3].radius, 7)
        compare(rings[3].border.width, 3)
        fuzzyCompare(rings[3].opacity, 0.04, 1e-6)
        verify(Qt.colorEqual(rings[3].border.color, "#999999"))
    }
}
