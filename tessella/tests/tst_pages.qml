import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Pages"
    visible: true
    when: windowShown
    width: 700
    height: 600

    Item { id: stage; anchors.fill: parent }

    Component {
        id: spyComponent
        SignalSpy {}
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
    }

    // Items of a type among the descendants of an item.
    function findAll(item, test, found, skipButtons) {
        found = found || []
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (test(child))
                found.push(child)
            if (!(skipButtons && child instanceof T.AbstractButton))
                findAll(child, test, found, skipButtons)
        }
        return found
    }
    // Texts shown outside buttons.
    function visibleTexts(item) {
        return findAll(item, function(c) { return c instanceof Text && shown(c) }, [], true)
            .map(function(c) { return c.text })
    }
    function shown(item) {
        for (var i = item; i; i = i.parent)
            if (!i.visible)
                return false
        return true
    }

    Component {
        id: statusComponent
        TesStatusLayout {
            width: 300
            height: 200
            property alias child: child
            Rectangle { id: child; width: 20; height: 20 }
        }
    }

    function test_statusLayoutStates() {
        var layout = createTemporaryObject(statusComponent, stage)
        // Loading by default: a ring above the loading text, the children hidden.
        verify(!shown(layout.child))
        compare(visibleTexts(layout), ["正在加载..."])
        compare(findAll(layout, function(c) { return c instanceof T.ProgressBar }).length, 1)

        layout.showEmptyView()
        verify(!shown(layout.child))
        var empty = findAll(layout, function(c) { return c.text === "空空如也" })
        compare(empty.length, 1)
        compare(findAll(layout, function(c) { return c instanceof T.ProgressBar }).length, 0)
        var centre = empty[0].mapToItem(layout, empty[0].width / 2, empty[0].height / 2)
        fuzzyCompare(centre.x, 150, 1)
        fuzzyCompare(centre.y, 100, 1)

        layout.showSuccessView()
        verify(shown(layout.child))
        compare(visibleTexts(layout), [])
        layout.showLoadingView()
        compare(layout.statusMode, TesStatusLayoutType.Loading)
    }

    function test_statusLayoutErrorRetry() {
        var layout = createTemporaryObject(statusComponent, stage, {statusMode: TesStatusLayoutType.Error})
        var clicks = spy(layout, "errorClicked")
        compare(visibleTexts(layout), ["页面出错了.."])
        var retry = findAll(layout, function(c) { return c instanceof T.AbstractButton && c.text === "重新加载" })
        compare(retry.length, 1)
        waitForRendering(layout)
        mouseClick(retry[0])
        compare(clicks.count, 1)
    }

    Component {
        id: pageComponent
        TesScrollablePage {
            width: 300
            height: 400
            property alias column: content
            Rectangle { id: content; width: 100; height: 300 }
        }
    }

    function test_pageAppearsAfterCompletion() {
        var page = createTemporaryObject(pageComponent, stage)
        verify(page.visible)
        compare(page.launchMode, TesPageType.SingleTop)
        tryCompare(page.transform[0], "y", 0)
    }

    // The bar shows exactly while the content is taller than the page, whatever the window.
    function test_scrollBarFollowsContentHeight_data() {
        return [
            {tag: "fits", content: 300, bar: false},
            {tag: "taller", content: 900, bar: true},
        ]
    }
    function test_scrollBarFollowsContentHeight(data) {
        var page = createTemporaryObject(pageComponent, stage)
        page.column.height = data.content
        var bars = findAll(page, function(c) { return c instanceof T.ScrollBar })
        compare(bars.length, 1)
        tryCompare(bars[0].parent, "contentHeight", data.content)
        compare(bars[0].visible, data.bar)
    }

    Component {
        id: flipComponent
        TesFlipView {
            Rectangle { color: "red" }
            Rectangle { color: "green" }
            Rectangle { color: "blue" }
        }
    }

    function flipButtons(view) {
        return findAll(view, function(c) { return c instanceof T.AbstractButton })
    }

    function test_flipViewButtons() {
        var view = createTemporaryObject(flipComponent, stage)
        compare(view.width, 400)
        var buttons = flipButtons(view)
        compare(buttons.length, 2)
        var back = buttons[0], forward = buttons[1]
        compare(back.visible, false)
        compare(forward.visible, true)
        compare(forward.x, 400 - 2 - 20)
        waitForRendering(view)
        mouseClick(forward)
        mouseClick(forward)
        compare(view.currentIndex, 2)
        compare(forward.visible, false)
        compare(back.visible, true)
        mouseClick(back)
        compare(view.currentIndex, 1)
    }

    // The step buttons' glyphs stand out from their fill, over a page of the appearance's own
    // colour, light and dark, hovered or not: a shape of some size, not a few pixels.
    function test_flipViewButtonsVisible_data() {
        return [
            {tag: "light", dark: false, hovered: false},
            {tag: "light, hovered", dark: false, hovered: true},
            {tag: "dark", dark: true, hovered: false},
            {tag: "dark, hovered", dark: true, hovered: true},
        ]
    }
    function test_flipViewButtonsVisible(data) {
        var previous = TesTheme.darkMode
        TesTheme.darkMode = data.dark ? TesThemeType.Dark : TesThemeType.Light
        var view = createTemporaryObject(flipComponent, stage, {currentIndex: 1})
        var buttons = flipButtons(view)
        if (data.hovered)
            mouseMove(buttons[1], 10, 20)
        waitForRendering(view)
        var image = grabImage(view)
        for (var b = 0; b < 2; ++b) {
            var at = buttons[b].mapToItem(view, 0, 0)
            var fill = image.pixel(at.x + 2, at.y + 20)
            var ink = 0
            for (var y = at.y; y < at.y + buttons[b].height; ++y) {
                for (var x = at.x; x < at.x + buttons[b].width; ++x) {
                    var c = image.pixel(x, y)
                    ink += Math.abs(0.3 * c.r + 0.59 * c.g + 0.11 * c.b - (0.3 * fill.r + 0.59 * fill.g + 0.11 * fill.b)) >= 0.3
                }
            }
            verify(ink >= 20, "button " + b + ": " + ink + " glyph pixels")
        }
        TesTheme.darkMode = previous
    }

    function test_flipViewWheel() {
        var view = createTemporaryObject(flipComponent, stage)
        waitForRendering(view)
        for (var i = 0; i < 3; ++i)
            mouseWheel(view, 200, 150, 0, -120)
        compare(view.currentIndex, 1)
        wait(300)
        mouseWheel(view, 200, 150, 0, 120)
        compare(view.currentIndex, 0)
    }

    Component {
        id: tourComponent
        Item {
            anchors.fill: parent
            property alias tour: tour
            property alias upper: topTarget
            property alias lower: bottomTarget
            Rectangle { id: topTarget; x: 100; y: 40; width: 60; height: 30 }
            Rectangle { id: bottomTarget; x: 600; y: 570; width: 60; height: 30 }
            TesTour {
                id: tour
                steps: [
                    {title: "Top", description: "At the top", target: function() { return topTarget }},
                    {title: "Bottom", description: "At the bottom edge", target: function() { return bottomTarget }},
                ]
            }
        }
    }

    function tourParts(tour) {
        var root = tour.contentItem
        return {
            panel: findAll(root, function(c) { return c.width === 500 && c.radius === 5 })[0],
            arrow: findAll(root, function(c) { return c.iconSource === TessellaIcons.FlickUp || c.iconSource === TessellaIcons.FlickDown })[0],
            next: findAll(root, function(c) { return c instanceof T.AbstractButton && (c.text === "Next" || c.text === "Finish") })[0],
            previous: findAll(root, function(c) { return c instanceof T.AbstractButton && c.text === "Previous" })[0]
        }
    }

    function test_tourPlacesPanelAndSteps() {
        var holder = createTemporaryObject(tourComponent, stage)
        var tour = holder.tour
        tour.open()
        tryCompare(tour, "opened", true)
        var parts = tourParts(tour)
        compare(tour.index, 0)
        verify(!parts.previous.visible)
        // Below the top target: margins 5 and 15 below its bottom edge, the arrow under it.
        compare(parts.panel.y, 40 + 30 + 5 + 15)
        compare(parts.panel.x, 0)
        compare(parts.arrow.iconSource, TessellaIcons.FlickDown)
        compare(parts.next.text, "Next")

        mouseClick(parts.next)
        compare(tour.index, 1)
        // The bottom target leaves no room below: the panel stands above, the arrow above the target.
        compare(parts.panel.y + parts.panel.height, 570 - 5 - 15)
        compare(parts.panel.x, 700 - 500)
        compare(parts.arrow.iconSource, TessellaIcons.FlickUp)
        compare(parts.arrow.x, 630 - 10)
        verify(parts.arrow.y + parts.arrow.height <= 570)
        compare(parts.next.text, "Finish")
        verify(parts.previous.visible)

        mouseClick(parts.next)
        tryCompare(tour, "visible", false)
        tour.open()
        tryCompare(tour, "opened", true)
        compare(tour.index, 0)
    }

    function test_tourDimsAroundTheHole() {
        var holder = createTemporaryObject(tourComponent, stage)
        holder.tour.open()
        tryCompare(holder.tour, "opened", true)
        // Outside the hole it is dimmed once the overlay has been drawn; inside the hole the white
        // target shows undimmed in that same frame.
        var image
        tryVerify(function() { image = grabImage(testCase); return image.red(300, 300) < 200 }, 5000,
                  "outside the hole is dimmed")
        compare(image.red(130, 55), 255)
    }
}
