// The drawing pieces: scroll bar states and steps, the clip's rounded mask, the area's paddings
// and where a tooltip stands.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Panels"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: scrolled
        Flickable {
            width: 100
            height: 200
            contentHeight: 1000
            property alias bar: bar
            T.ScrollBar.vertical: TesScrollBar { id: bar }
        }
    }
    Component {
        id: clipped
        TesClip {
            width: 60
            height: 60
            radius: [20, 20, 20, 20]
            Rectangle { anchors.fill: parent; color: "#FF0000" }
        }
    }
    Component {
        id: area
        TesArea {
            width: 200
            height: 100
            property alias child: child
            Item { id: child; anchors.fill: parent }
        }
    }
    Component {
        id: tipped
        Item {
            x: 100
            y: 100
            width: 80
            height: 30
            property alias tip: tip
            TesTooltip { id: tip; text: "Tip" }
        }
    }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }

    function test_scrollBarRestsThinAndWidensInUse() {
        var view = createTemporaryObject(scrolled, testCase)
        var bar = view.bar
        compare(bar.contentItem.thickness, 2)
        verify(!bar.background.visible)
        compare(bar.topPadding, 15)
        compare(bar.leftPadding, 3)
        compare(bar.minimumSize, 0.3)
        bar.policy = T.ScrollBar.AlwaysOn
        tryCompare(bar.contentItem, "thickness", 6)
        tryCompare(bar.background, "visible", true)
        bar.policy = T.ScrollBar.AsNeeded
        tryCompare(bar.contentItem, "thickness", 2)
        bar.policy = T.ScrollBar.AlwaysOff
        verify(!bar.visible)
    }

    function test_scrollBarWaitsBeforeWidening() {
        TesTheme.enableAnimation = true
        var view = createTemporaryObject(scrolled, testCase)
        view.bar.policy = T.ScrollBar.AlwaysOn
        wait(200)
        compare(view.bar.contentItem.thickness, 2)
        tryCompare(view.bar.contentItem, "thickness", 6, 2000)
    }

    function test_scrollBarArrowsStep() {
        var view = createTemporaryObject(scrolled, testCase)
        var bar = view.bar
        bar.policy = T.ScrollBar.AlwaysOn
        tryCompare(bar.background, "visible", true)
        var up = bar.background.children[0], down = bar.background.children[1]
        compare(up.iconSource, TessellaIcons.CaretUpSolid8)
        compare(down.iconSource, TessellaIcons.CaretDownSolid8)
        compare(down.y + down.height, bar.height - 2)
        mouseClick(down)
        verify(bar.position > 0)
        var stepped = bar.position
        mouseClick(up)
        verify(bar.position < stepped)
    }

    function test_scrollBarHiddenWhenContentFits() {
        var view = createTemporaryObject(scrolled, testCase, {contentHeight: 100})
        verify(!view.bar.contentItem.visible)
    }

    // Children are cut to the rounded shape: corners stay empty, the middle is drawn.
    function test_clipRoundsItsChildren() {
        // The whole scene, as the mask is applied where the clip is drawn.
        var clip = createTemporaryObject(clipped, testCase)
        waitForRendering(clip)
        var image = grabImage(testCase)
        // Red inside the shape; the window's white shows through the corners.
        var red = function (x, y) { return image.red(x, y) > 250 && image.green(x, y) < 10 }
        verify(red(30, 30), "middle")
        verify(red(30, 1), "edge")
        verify(!red(1, 1), "corner")
        verify(!red(58, 58), "corner")
    }

    function test_areaPaddings() {
        var panel = createTemporaryObject(area, testCase, {paddings: 8, leftPadding: 20, topPadding: 2})
        var inner = panel.child.parent
        compare(inner.x, 20)
        compare(inner.y, 8)
        compare(inner.width, 200 - 28)
        compare(inner.height, 100 - 16)
        compare(panel.radius, 4)
        compare(panel.implicitWidth, 200)
    }

    function test_tooltipStandsCentredAbove() {
        var holder = createTemporaryObject(tipped, testCase)
        holder.tip.delay = 0
        holder.tip.open()
        tryCompare(holder.tip, "opened", true)
        compare(holder.tip.y, -holder.tip.height - 3)
        compare(holder.tip.x, (80 - holder.tip.width) / 2)
        keyClick(Qt.Key_Escape)
        tryCompare(holder.tip, "visible", false)
    }
}
