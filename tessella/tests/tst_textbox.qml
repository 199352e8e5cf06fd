// The text box: paddings and the clear button, Enter to commit, and its context menu (which
// entries each state offers, what they do, when the menu opens and closes).
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "TextBox"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: textBox; TesTextBox {} }
    Component { id: spyComponent; SignalSpy {} }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }

    function menuOf(box) {
        for (var i = 0; i < box.data.length; ++i) {
            if (box.data[i].inputItem === box)
                return box.data[i]
        }
        return null
    }
    function clearButton(box) {
        for (var i = 0; i < box.children.length; ++i) {
            var first = box.children[i].children[0]
            if (first && first.iconSource === TessellaIcons.Cancel)
                return first
        }
        return null
    }
    // The four entries in order.
    function entry(menu, index) {
        return menu.itemAt(index)
    }
    function shownEntries(menu) {
        var shown = []
        for (var i = 0; i < 4; ++i) {
            var entry = testCase.entry(menu, i)
            if (entry.visible) {
                shown.push(entry.text)
                compare(entry.height, 36)
            } else {
                compare(entry.height, 0)
            }
        }
        return shown.join(",")
    }

    function test_paddings_data() {
        return [
            {tag: "plain", props: {}, right: 40},
            {tag: "with end glyph", props: {iconSource: TessellaIcons.Search}, right: 66},
            {tag: "no clean", props: {cleanEnabled: false}, right: 10},
            {tag: "read-only with glyph", props: {readOnly: true, iconSource: TessellaIcons.Search}, right: 36},
        ]
    }

    function test_paddings(data) {
        var box = createTemporaryObject(textBox, testCase, data.props)
        compare(box.width, 240)
        compare(box.leftPadding, 11)
        compare(box.topPadding, 7)
        compare(box.rightPadding, data.right)
    }

    function test_clearButton_data() {
        return [
            {tag: "empty", props: {}, shown: false},
            {tag: "text", props: {text: "abc"}, shown: true},
            {tag: "read-only", props: {text: "abc", readOnly: true}, shown: false},
            {tag: "clean off", props: {text: "abc", cleanEnabled: false}, shown: false},
        ]
    }

    function test_clearButton(data) {
        var box = createTemporaryObject(textBox, testCase, data.props)
        var clear = clearButton(box)
        compare(clear.visible, data.shown)
        compare(clear.Accessible.description, "Clean")
        if (data.shown) {
            mouseClick(clear)
            compare(box.text, "")
            verify(!clear.visible)
        }
    }

    // A read-only box shows the start of its text, elided at its end, until something in it is
    // selected; the field underneath is scrolled to the start too, so a selection starts where
    // the text showed. An editable box and a password show the field alone.
    function test_readOnlyShowsTheStart_data() {
        var longText = "The start of a name far too long for the box it is shown in"
        return [
            {tag: "read-only, long", props: {text: longText, readOnly: true}, elided: true, truncated: true},
            {tag: "read-only, short", props: {text: "abc", readOnly: true}, elided: true, truncated: false},
            {tag: "read-only after its text", props: {text: longText}, later: true, elided: true, truncated: true},
            {tag: "editable", props: {text: longText}, elided: false},
            {tag: "read-only password", props: {text: longText, readOnly: true, echoMode: TextInput.Password}, elided: false},
        ]
    }
    function test_readOnlyShowsTheStart(data) {
        var box = createTemporaryObject(textBox, testCase, data.props)
        if (data.later)
            box.readOnly = true
        var shown = findChild(box, "elidedText")
        compare(shown.visible, data.elided)
        compare(box.color.a > 0, !data.elided)
        if (!data.elided)
            return
        compare(shown.text, box.text)
        compare(shown.truncated, data.truncated)
        compare(shown.x, box.leftPadding)
        compare(shown.width, box.width - box.leftPadding - box.rightPadding)
        compare(box.positionToRectangle(0).x, 0)
        box.select(0, 3)
        verify(!shown.visible)
        verify(box.color.a > 0)
        box.deselect()
        verify(shown.visible)
    }

    function test_commitOnEnterAndReturn() {
        var box = createTemporaryObject(textBox, testCase, {text: "label"})
        var commits = createTemporaryObject(spyComponent, testCase, {target: box, signalName: "commit"})
        var accepted = createTemporaryObject(spyComponent, testCase, {target: box, signalName: "accepted"})
        box.forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(commits.count, 2)
        compare(commits.signalArguments[0][0], "label")
        // The field's own handling still runs.
        compare(accepted.count, 2)
    }

    function test_menuEntries_data() {
        return [
            {tag: "empty", text: "", select: false, readOnly: false, entries: "Paste"},
            {tag: "text, no selection", text: "abc", select: false, readOnly: false, entries: "Paste,Select All"},
            {tag: "selection", text: "abc", select: true, readOnly: false, entries: "Cut,Copy,Paste,Select All"},
            {tag: "read-only selection", text: "abc", select: true, readOnly: true, entries: "Copy,Select All"},
            {tag: "read-only text", text: "abc", select: false, readOnly: true, entries: "Select All"},
        ]
    }

    function test_menuEntries(data) {
        var box = createTemporaryObject(textBox, testCase, {text: data.text, readOnly: data.readOnly})
        if (data.select)
            box.select(0, 2)
        mouseClick(box, 20, 10, Qt.RightButton)
        var menu = menuOf(box)
        tryCompare(menu, "opened", true)
        compare(shownEntries(menu), data.entries)
        compare(menu.width, 120)
        verify(box.activeFocus)
        menu.close()
    }

    function test_noMenu_data() {
        return [
            {tag: "read-only and empty", props: {readOnly: true}},
            {tag: "password", props: {text: "secret", echoMode: TextInput.Password}},
        ]
    }

    function test_noMenu(data) {
        var box = createTemporaryObject(textBox, testCase, data.props)
        mouseClick(box, 20, 10, Qt.RightButton)
        wait(50)
        verify(!menuOf(box).visible)
    }

    function test_menuActions() {
        var box = createTemporaryObject(textBox, testCase, {text: "hello world"})
        var menu = menuOf(box)
        var open = function () {
            mouseClick(box, 20, 10, Qt.RightButton)
            tryCompare(menu, "opened", true)
            waitForItemPolished(menu.contentItem)
        }
        var choose = function (index) {
            mouseClick(entry(menu, index))
            tryCompare(menu, "visible", false)
        }
        open()
        choose(3)
        compare(box.selectedText, "hello world")
        box.select(0, 6)
        open()
        choose(1)
        box.select(0, 6)
        open()
        choose(0)
        compare(box.text, "world")
        box.cursorPosition = 5
        open()
        choose(2)
        compare(box.text, "worldhello ")
        verify(box.activeFocus)
    }

    function test_menuClosesOnTextChangeAndFocusLoss() {
        var box = createTemporaryObject(textBox, testCase, {text: "abc"})
        var other = createTemporaryObject(textBox, testCase, {y: 100})
        var menu = menuOf(box)
        mouseClick(box, 20, 10, Qt.RightButton)
        tryCompare(menu, "opened", true)
        box.text = "abcd"
        tryCompare(menu, "visible", false)
        mouseClick(box, 20, 10, Qt.RightButton)
        tryCompare(menu, "opened", true)
        other.forceActiveFocus()
        tryCompare(menu, "visible", false)
    }
}
