// Menus, menu entries and separators, and where the drop-down button opens its menu: below,
// above, or fitted into the window.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Menus"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: menuComponent
        TesMenu {
            TesMenuItem { text: "Open"; iconSource: TessellaIcons.Eject }
            TesMenuSeparator {}
            TesMenuItem { text: "Checked"; checkable: true; checked: true }
            TesMenuItem { text: "Hidden"; visible: false }
        }
    }
    Component {
        id: dropDown
        TesDropDownButton { width: 140; text: "Choose" }
    }
    Component {
        id: entry
        TesMenuItem {}
    }
    Component { id: spyComponent; SignalSpy {} }

    function test_menuTable() {
        var menu = createTemporaryObject(menuComponent, testCase)
        compare(menu.margins, 0)
        compare(menu.overlap, 1)
        compare(menu.spacing, 0)
        compare(menu.background.radius, 5)
        compare(menu.background.implicitWidth, 150)
        compare(menu.count, 4)
        menu.open()
        tryCompare(menu, "opened", true)
        var open = menu.itemAt(0), separator = menu.itemAt(1), checked = menu.itemAt(2), hidden = menu.itemAt(3)
        compare(open.height, 36)
        compare(hidden.height, 0)
        compare(separator.height, 1)
        compare(separator.contentItem.implicitWidth, 188)
        compare(open.padding, 6)
        // The icon loads only for entries that have one; the check mark only while checked.
        compare(open.contentItem.children[0].children[0].status, Loader.Ready)
        compare(checked.contentItem.children[0].children[0].status, Loader.Null)
        verify(checked.indicator.visible && !open.indicator.visible)
        compare(checked.indicator.iconSource, TessellaIcons.CheckMark)
        // The text keeps 5 from the check mark's room.
        compare(open.leftPadding, 11)
        compare(checked.leftPadding, 6 + checked.indicator.width + 6 + 5)
        // The highlight sits 4 in from the entry's edges.
        var highlight = open.background.children[0].children[0]
        compare(highlight.x + highlight.parent.x, 4)
        compare(highlight.width, open.width - 8)
        open.highlighted = true
        verify(Qt.colorEqual(highlight.color, TesTheme.itemCheckColor))
        open.highlighted = false
        verify(Qt.colorEqual(highlight.color, TesTheme.itemNormalColor))
        // Short enough for its window: no scrolling.
        verify(!menu.contentItem.interactive)
        menu.close()
    }

    function test_subMenuArrow() {
        var item = createTemporaryObject(entry, testCase, {text: "More"})
        verify(!item.arrow.visible)
        compare(item.rightPadding, 11)
        compare(item.arrow.iconSource, TessellaIcons.ChevronRightMed)
    }

    function test_fadeFollowsBothSwitches_data() {
        return [
            {tag: "both on", menu: true, theme: true, duration: 83},
            {tag: "menu off", menu: false, theme: true, duration: 0},
            {tag: "theme off", menu: true, theme: false, duration: 0},
        ]
    }

    function test_fadeFollowsBothSwitches(data) {
        var menu = createTemporaryObject(menuComponent, testCase, {enableAnimation: data.menu})
        TesTheme.enableAnimation = data.theme
        compare(menu.fadeDuration, data.duration)
        TesTheme.enableAnimation = true
    }

    function entries(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(Qt.createQmlObject("import Tessella 1.0; TesMenuItem { text: 'Entry " + i + "' }", testCase))
        return list
    }

    // The window is 400 high, the button 28, each entry 36.
    function test_dropDownPlacement_data() {
        return [
            {tag: "below", top: 10, count: 3, y: 28},
            {tag: "below, just fitting", top: 263, count: 3, y: 28},
            {tag: "above", top: 300, count: 3, y: -108},
            {tag: "above, not fitting below by a pixel", top: 264, count: 3, y: -108},
            {tag: "fitted", top: 60, count: 10, y: 400 - (60 + 360)},
        ]
    }

    function test_dropDownPlacement(data) {
        TesTheme.enableAnimation = false
        var button = createTemporaryObject(dropDown, testCase, {y: data.top})
        var items = entries(data.count)
        for (var i = 0; i < items.length; ++i)
            button.menu.addItem(items[i])
        compare(button.height, 28)
        mouseClick(button)
        tryCompare(button.menu, "opened", true)
        compare(button.menu.y, data.y)
        compare(button.menu.width, button.width)
        verify(button.menu.modal)
        button.menu.close()
        tryCompare(button.menu, "visible", false)
        TesTheme.enableAnimation = true
    }

    function test_dropDownWithoutEntriesOpensNothing() {
        var button = createTemporaryObject(dropDown, testCase)
        mouseClick(button)
        wait(50)
        verify(!button.menu.visible)
    }

    function test_dropDownEntryRunsItsHandler() {
        TesTheme.enableAnimation = false
        var button = Qt.createQmlObject("import Tessella 1.0; TesDropDownButton { id: language; width: 140; text: 'Language';"
                                        + " TesMenuItem { text: 'English'; onClicked: language.text = text } }", testCase)
        compare(button.menu.count, 1)
        mouseClick(button)
        tryCompare(button.menu, "opened", true)
        mouseClick(button.menu.itemAt(0))
        tryCompare(button.menu, "visible", false)
        compare(button.text, "English")
        button.destroy()
        TesTheme.enableAnimation = true
    }
}
