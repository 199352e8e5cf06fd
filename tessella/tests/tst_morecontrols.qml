// The further controls, one case each: create it, use its main property or signal once, and
// check what it shows or reports. Controls sharing a pattern share a table.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "MoreControls"
    width: 640
    height: 480
    visible: true
    when: windowShown

    Component { id: badge; TesBadge {} }
    Component { id: breadcrumb; TesBreadcrumbBar { items: [{title: "Home"}, {title: "Disks"}, {title: "USB"}] } }
    Component { id: toggleSwitch; TesToggleSwitch { text: "Auto" } }
    Component { id: toggleButton; TesToggleButton { text: "Bold" } }
    Component { id: slider; TesSlider { width: 220 } }
    Component { id: rangeSlider; TesRangeSlider { width: 220 } }
    Component { id: spinBox; TesSpinBox { from: 0; to: 10 } }
    Component { id: comboBox; TesComboBox { model: ["NTFS", "exFAT", "APFS"] } }
    Component { id: itemDelegate; TesItemDelegate { text: "Row"; width: 200 } }
    Component { id: frame; TesFrame { width: 100; height: 60; radius: 6 } }
    Component { id: expander; TesExpander { headerText: "More"; contentHeight: 120; width: 300 } }
    Component { id: pagination; TesPagination { itemCount: 95 } }
    Component { id: passwordBox; TesPasswordBox {} }
    Component { id: multiline; TesMultilineTextBox { width: 240; height: 100 } }
    Component { id: copyable; TesCopyableText { text: "serial-1234" } }
    Component { id: textBox; TesTextBox {} }
    Component { id: rating; TesRatingControl {} }
    Component { id: qrCode; TesQRCode { size: 120; margins: 10; text: "https://example.org" } }
    Component {
        id: indicated
        Flickable {
            width: 100
            height: 100
            contentHeight: 1000
            property alias indicator: indicator
            ScrollIndicator.vertical: TesScrollIndicator { id: indicator }
        }
    }
    Component {
        id: splitLayout
        TesSplitLayout {
            width: 300
            height: 100
            property alias first: first
            property alias second: second
            Item { id: first; SplitView.preferredWidth: 100 }
            Item { id: second; SplitView.fillWidth: true }
        }
    }
    Component {
        id: staggered
        TesStaggeredLayout {
            width: 320
            itemWidth: 100
            model: ListModel {
                ListElement { h: 100 }
                ListElement { h: 50 }
                ListElement { h: 80 }
                ListElement { h: 30 }
                ListElement { h: 60 }
            }
            delegate: Rectangle { height: model.h; color: TesTheme.primaryColor }
        }
    }
    Component { id: timeline; TesTimeline { width: 300; model: [{lable: "08:00", text: "Plugged in"}, {lable: "08:01", text: "Mounted"}, {lable: "08:05", text: "Ejected"}] } }
    Component {
        id: pivot
        TesPivot {
            width: 400
            height: 200
            TesPivotItem { title: "All"; contentItem: Component { TesText { objectName: "page"; text: "all" } } }
            TesPivotItem { title: "NTFS"; argument: "ntfs"; contentItem: Component { TesText { objectName: "page"; text: "ntfs" } } }
        }
    }
    Component {
        id: carousel
        TesCarousel {
            loopTime: 50
            model: 3
            delegate: Rectangle { width: 400; height: 300; color: TesTheme.primaryColor }
        }
    }
    Component { id: tabView; TesTabView { width: 500; height: 300 } }
    Component { id: pageComponent; TesText { text: "page" } }
    Component {
        id: menuBar
        TesMenuBar {
            TesMenu { title: "File"; TesMenuItem { text: "Open" } }
            TesMenu { title: "Edit"; TesMenuItem { text: "Copy" } }
        }
    }
    Component { id: controlBackground; TesControlBackground { width: 100; height: 40 } }
    Component { id: progressButton; TesProgressButton { text: "Format"; width: 120 } }
    Component { id: spy; SignalSpy {} }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }

    function make(component, properties) {
        var item = createTemporaryObject(component, testCase, properties || {})
        verify(item)
        waitForRendering(item)
        return item
    }
    function spyOn(target, signalName) {
        return createTemporaryObject(spy, testCase, {target: target, signalName: signalName})
    }
    // The first item under root, depth first, for which test(item) holds.
    function findItem(root, test) {
        for (var i = 0; i < root.children.length; ++i) {
            var child = root.children[i]
            if (test(child))
                return child
            var found = findItem(child, test)
            if (found)
                return found
        }
        return null
    }
    function moveAway() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }
    function sameColor(a, b) {
        return Qt.colorEqual(a, b)
    }

    function test_badge_data() {
        return [
            {tag: "dot", props: {isDot: true, count: 3}, visible: true, width: 10, text: "3"},
            {tag: "one digit", props: {count: 7}, visible: true, width: 20, text: "7"},
            {tag: "two digits", props: {count: 42}, visible: true, width: 30, text: "42"},
            {tag: "three digits", props: {count: 420}, visible: true, width: 40, text: "420"},
            {tag: "capped", props: {count: 9999}, visible: true, width: -1, text: "9999+"},
            {tag: "zero hidden", props: {count: 0}, visible: false, width: 20, text: "0"},
            {tag: "zero shown", props: {count: 0, showZero: true}, visible: true, width: 20, text: "0"},
        ]
    }
    function test_badge(data) {
        var b = make(badge, data.props)
        compare(b.visible, data.visible)
        compare(b.countText, data.text)
        if (data.width > 0)
            compare(b.width, data.width)
        else
            verify(b.width >= 40 && b.width >= b.children[0].implicitWidth)
    }
    function test_badgePinsToTheParentCorner() {
        var host = createTemporaryQmlObject("import QtQuick 2.15; import Tessella 1.0; Rectangle { width: 80; height: 30; TesBadge { topRight: true; count: 5 } }", testCase)
        var b = host.children[0]
        compare(b.x + b.width / 2, host.width)
        compare(b.y + b.height / 2, 0)
    }

    function test_breadcrumbClicksAndRemoves() {
        var bar = make(breadcrumb)
        var clicks = spyOn(bar, "clickItem")
        var first = bar.children[0].children[0].children[0]
        mouseClick(first)
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][0].title, "Home")
        bar.remove(1, 2)
        compare(bar.count(), 1)
        compare(bar.items[0].title, "Home")
    }

    // Buttons whose state is driven through clickListener: a click flips checked, a user's
    // checkable is switched off again, and a disabled one ignores clicks.
    function test_stateButtons_data() {
        return [{tag: "toggle switch", component: toggleSwitch}, {tag: "toggle button", component: toggleButton}]
    }
    function test_stateButtons(data) {
        var button = make(data.component)
        button.checkable = true
        compare(button.checkable, false)
        mouseClick(button)
        compare(button.checked, true)
        mouseClick(button)
        compare(button.checked, false)
        button.disabled = true
        compare(button.enabled, false)
        mouseClick(button)
        compare(button.checked, false)
    }
    function test_toggleLooks() {
        moveAway()
        var sw = make(toggleSwitch)
        var dot = sw.contentItem.children[0].children[0]
        var offX = dot.x
        sw.checked = true
        verify(dot.x > offX)
        verify(sameColor(sw.contentItem.children[0].color, TesTheme.primaryColor))
        var button = make(toggleButton, {checked: true})
        verify(sameColor(button.background.color, TesTheme.primaryColor))
    }

    function test_sliderMovesAndShowsItsValue() {
        var s = make(slider)
        mouseClick(s, s.leftPadding + s.availableWidth * 0.75, s.height / 2)
        verify(Math.abs(s.value - 75) < 3, "value " + s.value)
        compare(s.text, String(Math.round(s.value)))
        mousePress(s, s.handle.x + 10, s.height / 2)
        var tip = null
        for (var i = 0; i < s.handle.data.length; ++i) {
            if (s.handle.data[i].text !== undefined)
                tip = s.handle.data[i]
        }
        tryCompare(tip, "visible", true)
        compare(tip.text, s.text)
        mouseRelease(s, s.handle.x + 10, s.height / 2)
    }
    function test_rangeSliderHandles() {
        var r = make(rangeSlider)
        compare(r.first.value, 0)
        compare(r.second.value, 100)
        mouseDrag(r, r.second.handle.x + 10, r.height / 2, -r.availableWidth / 2, 0)
        verify(r.second.value < 60 && r.second.value > 40, "second " + r.second.value)
        compare(r.tipText(12.6), "13")
        r.isTipInt = false
        compare(r.tipText(12.5), "12.5")
    }
    function test_spinBoxSteps() {
        var box = make(spinBox, {value: 9})
        mouseClick(box.up.indicator)
        compare(box.value, 10)
        mouseClick(box.up.indicator)
        compare(box.value, 10)
        mouseClick(box.down.indicator)
        compare(box.value, 9)
    }
    function test_comboBoxChoosesAndCommits() {
        var box = make(comboBox)
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        var list = box.popup.contentItem
        var row = list.itemAtIndex(1)
        verify(row)
        compare(row.text, "exFAT")
        mouseClick(row)
        compare(box.currentIndex, 1)
        compare(box.displayText, "exFAT")

        var editable = make(comboBox, {editable: true})
        var commits = spyOn(editable, "commit")
        editable.contentItem.forceActiveFocus()
        editable.contentItem.selectAll()
        keyClick(Qt.Key_H)
        keyClick(Qt.Key_F)
        keyClick(Qt.Key_S)
        keyClick(Qt.Key_Return)
        compare(commits.count, 1)
        compare(commits.signalArguments[0][0], "hfs")
    }
    function test_itemDelegateShadesWhenDown() {
        var row = make(itemDelegate)
        compare(row.background.color.a, 0)
        row.highlighted = true
        verify(Math.abs(row.background.color.a - 0.05) < 0.01)
        var clicks = spyOn(row, "clicked")
        mouseClick(row)
        compare(clicks.count, 1)
    }
    function test_frameDrawsItsRadius() {
        var f = make(frame)
        compare(f.background.radius, 6)
        verify(sameColor(f.background.color, f.color))
    }
    function test_expanderOpensAndShuts() {
        var e = make(expander)
        compare(e.height, 45)
        mouseClick(e, 20, 20)
        compare(e.expand, true)
        compare(e.height, 45 + 120)
        mouseClick(e, 20, 20)
        compare(e.height, 45)
    }

    function test_paginationLayout_data() {
        return [
            {tag: "few pages show all", current: 3, count: 7, pages: [1, 2, 3, 4, 5, 6, 7]},
            {tag: "start", current: 1, count: 10, pages: [1, 2, 3, 4, 5, 6, 0, 10]},
            {tag: "middle", current: 5, count: 10, pages: [1, 0, 3, 4, 5, 6, 7, 0, 10]},
            {tag: "end", current: 10, count: 10, pages: [1, 0, 5, 6, 7, 8, 9, 10]},
            {tag: "nothing", current: 0, count: 0, pages: []},
        ]
    }
    function test_paginationLayout(data) {
        var p = make(pagination)
        compare(p.layoutPages(data.current, data.count, 5), data.pages)
    }
    function test_paginationRequestsPages() {
        var p = make(pagination)
        compare(p.pageCount, 10)
        var requests = spyOn(p, "requestPage")
        var row = p.children[0]
        var next = row.children[row.children.length - 1]
        compare(next.text, "Next>")
        mouseClick(next)
        compare(requests.count, 1)
        compare([requests.signalArguments[0][0], requests.signalArguments[0][1]], [1, 10])
        p.choosePage(1)
        p.choosePage(11)
        compare(requests.count, 1)
        p.choosePage(10)
        compare(next.enabled, false)
        compare([requests.signalArguments[1][0], requests.signalArguments[1][1]], [10, 10])
    }

    function test_passwordBoxRevealsWhileHeld() {
        var box = make(passwordBox, {text: "secret"})
        var commits = spyOn(box, "commit")
        compare(box.echoMode, TextInput.Password)
        var reveal = findItem(box, function (item) { return item.iconSource === TessellaIcons.RevealPasswordMedium })
        verify(reveal.visible)
        mousePress(reveal)
        compare(box.echoMode, TextInput.Normal)
        mouseRelease(reveal)
        compare(box.echoMode, TextInput.Password)
        box.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(commits.signalArguments[0][0], "secret")
    }

    function test_multilineEnter_data() {
        return [
            {tag: "enter breaks the line", ctrlNewline: false, modifiers: Qt.NoModifier, text: "a\n", commits: 0},
            {tag: "ctrl+enter commits", ctrlNewline: false, modifiers: Qt.ControlModifier, text: "a", commits: 1},
            {tag: "swapped: enter commits", ctrlNewline: true, modifiers: Qt.NoModifier, text: "a", commits: 1},
            {tag: "swapped: ctrl+enter breaks", ctrlNewline: true, modifiers: Qt.ControlModifier, text: "a\n", commits: 0},
        ]
    }
    function test_multilineEnter(data) {
        var box = make(multiline, {isCtrlEnterForNewline: data.ctrlNewline})
        var commits = spyOn(box, "commit")
        box.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Return, data.modifiers)
        compare(box.text, data.text)
        compare(commits.count, data.commits)
    }

    function test_copyableTextCopies() {
        var text = make(copyable)
        compare(text.readOnly, true)
        text.selectAll()
        text.copy()
        var box = make(textBox)
        box.paste()
        compare(box.text, "serial-1234")
    }

    function test_ratingPreviewsAndSets() {
        var r = make(rating)
        var stars = r.children[0].children
        mouseClick(stars[2])
        compare(r.value, 3)
        mouseMove(stars[4], stars[4].width / 2, stars[4].height / 2)
        compare(r.shownValue, 5)
        compare(stars[4].iconSource, TessellaIcons.FavoriteStarFill)
        compare(r.value, 3)
        mouseMove(r, r.width + 20, 0)
        tryCompare(r, "shownValue", 3)
        compare(stars[4].iconSource, TessellaIcons.FavoriteStar)
    }

    function test_qrCodeDrawsInsideItsMargins() {
        var q = make(qrCode)
        compare(q.children[1].width, 100)
        var image = grabImage(q)
        verify(sameColor(image.pixel(3, 3), q.bgColor))
        var dark = 0
        for (var x = 10; x < 110; x += 3) {
            for (var y = 10; y < 110; y += 3) {
                if (sameColor(image.pixel(x, y), q.color))
                    ++dark
            }
        }
        verify(dark > 100, "dark modules " + dark)
    }

    function test_scrollIndicatorShowsWhileActive() {
        var f = make(indicated)
        compare(f.indicator.contentItem.opacity, 0)
        f.indicator.active = true
        compare(f.indicator.contentItem.opacity, 0.75)
        compare(f.indicator.contentItem.width, 2)
        f.indicator.active = false
        tryCompare(f.indicator.contentItem, "opacity", 0, 2000)
    }

    function test_splitLayoutHandle() {
        var s = make(splitLayout)
        compare(s.first.width, 100)
        compare(s.second.x, 112)
        compare(s.second.width, 300 - 112)
    }

    function test_staggeredUnderShortestColumn() {
        var s = make(staggered)
        compare(s.columns, 3)
        var items = []
        for (var i = 0; i < 5; ++i)
            items.push(s.children[i])
        tryVerify(function () { return items[4].y === 88 })
        compare([items[3].x, items[3].y], [108, 58])
        compare([items[4].x, items[4].y], [216, 88])
        compare(s.contentHeight, 148)
        s.clear()
        compare(s.model.count, 0)
    }

    function test_timelineSides_data() {
        return [
            {tag: "left", mode: TesTimelineType.Left, right: [true, true, true]},
            {tag: "right", mode: TesTimelineType.Right, right: [false, false, false]},
            {tag: "alternate", mode: TesTimelineType.Alternate, right: [true, false, true]},
        ]
    }
    function test_timelineSides(data) {
        var t = make(timeline, {mode: data.mode})
        var column = t.children[1]
        for (var i = 0; i < 3; ++i) {
            var entry = column.children[i]
            compare(entry.onRight, data.right[i])
            var texts = entry.children[1]
            if (data.right[i])
                verify(texts.x > t.lineX)
            else
                verify(texts.x + texts.width < t.lineX)
        }
    }

    function test_pivotSwitchesItem() {
        var p = make(pivot)
        var page = findChild(p, "page")
        compare(page.text, "all")
        var titles = p.header.children[0].children
        mouseClick(titles[1])
        compare(p.currentIndex, 1)
        tryVerify(function () { var c = findChild(p, "page"); return c && c.text === "ntfs" })
    }

    function test_carouselAdvancesAndLoops() {
        var c = make(carousel)
        // Indexes noted as they change: a loaded machine may advance twice before the wait returns.
        var seen = []
        c.currentIndexChanged.connect(function() { seen.push(c.currentIndex) })
        var changes = spyOn(c, "currentIndexChanged")
        changes.wait(10000)
        compare(seen[0], 1)
        tryCompare(c, "currentIndex", 0, 3000)
        c.autoPlay = false
        // Calling changedIndex moves the carousel; an index out of range leaves it.
        c.changedIndex(2)
        compare(c.currentIndex, 2)
        c.changedIndex(3)
        compare(c.currentIndex, 2)
    }

    function test_tabViewAddsAndCloses() {
        var t = make(tabView)
        var added = spyOn(t, "newPressed")
        t.appendTab(TessellaIcons.Settings, "One", pageComponent, 1)
        t.appendTab(0, "Two", pageComponent, 2)
        compare(t.count(), 2)
        compare(t.currentIndex, 1)
        waitForRendering(t)
        var bar = t.children[0]
        mouseClick(bar.children[0])
        compare(t.currentIndex, 0)
        var close = bar.children[0].children[3]
        mouseClick(close)
        compare(t.count(), 1)
        compare(t.tabList[0].text, "Two")
        compare(t.currentIndex, 0)
        mouseClick(bar.children[bar.children.length - 1])
        compare(added.count, 1)
    }
    function test_tabWidths_data() {
        return [
            {tag: "equal", behavior: TesTabViewType.Equal, widths: [146, 146]},
            {tag: "compact", behavior: TesTabViewType.Compact, widths: [50, 146]},
        ]
    }
    function test_tabWidths(data) {
        var t = make(tabView, {tabWidthBehavior: data.behavior})
        t.appendTab(0, "One", pageComponent)
        t.appendTab(0, "Two", pageComponent)
        waitForRendering(t)
        compare([t.children[0].children[0].width, t.children[0].children[1].width], data.widths)
    }

    function test_menuBarOpensMenu() {
        var bar = make(menuBar)
        compare(bar.height, 30)
        var file = bar.contentItem.children[0]
        compare(file.text, "File")
        mouseClick(file)
        tryCompare(bar.menus[0], "opened", true)
        verify(sameColor(file.background.color, TesTheme.itemCheckColor))
        bar.menus[0].close()
    }

    function test_controlBackgroundMargins() {
        var b = make(controlBackground, {bottomMargin: 4, leftMargin: 2})
        var frameRect = b.children[0]
        compare(frameRect.height, 36)
        compare(frameRect.x, 2)
        verify(sameColor(frameRect.children[0].color, b.color))
    }

    function test_progressButtonFills() {
        moveAway()
        var b = make(progressButton, {progress: 0.5})
        var bar = b.background.children[0]
        compare(bar.width, 60)
        compare(bar.visible, true)
        b.progress = 1
        compare(bar.visible, false)
        verify(sameColor(b.background.color, TesTheme.primaryColor))
    }
}
