// Check box, radio button and radio group: state driven by code through clickListener, the
// tri-state marks, ring widths, and the group's current index and enabling rules.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Checks"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: checkBox; TesCheckBox { text: "Auto" } }
    Component { id: radioButton; TesRadioButton { text: "NTFS" } }
    Component {
        id: group
        TesRadioButtons {
            TesRadioButton { text: "A" }
            TesRadioButton { text: "B" }
            TesRadioButton { text: "C" }
        }
    }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }

    function mark(box) {
        return box.contentItem.children[0].children[0]
    }

    function test_checkBoxMarks_data() {
        return [
            {tag: "unchecked", checked: false, indeterminate: false, shown: false, glyph: 0},
            {tag: "checked", checked: true, indeterminate: false, shown: true, glyph: TessellaIcons.AcceptMedium},
            {tag: "indeterminate", checked: false, indeterminate: true, shown: true, glyph: TessellaIcons.CheckboxIndeterminate},
            {tag: "checked and indeterminate", checked: true, indeterminate: true, shown: true, glyph: TessellaIcons.CheckboxIndeterminate},
        ]
    }

    function test_checkBoxMarks(data) {
        var box = createTemporaryObject(checkBox, testCase, {checked: data.checked, indeterminate: data.indeterminate})
        var glyph = mark(box)
        compare(glyph.visible, data.shown)
        if (data.shown) {
            compare(glyph.iconSource, data.glyph)
            compare(glyph.iconSize, 14)
            // The mark stands on the checked fill, never on the white unchecked one.
            verify(Qt.colorEqual(box.contentItem.children[0].color, box.checkedColor))
        }
    }

    function test_checkBoxTogglesThroughItsListener() {
        var box = createTemporaryObject(checkBox, testCase)
        box.checkable = true
        compare(box.checkable, false)
        mouseClick(box)
        compare(box.checked, true)
        mouseClick(box)
        compare(box.checked, false)

        var calls = 0
        box.clickListener = function () { calls++ }
        mouseClick(box)
        compare(calls, 1)
        compare(box.checked, false)

        box.disabled = true
        mouseClick(box)
        compare(calls, 1)
    }

    function test_checkBoxBorder_data() {
        return [
            {tag: "disabled checked", disabled: true, checked: true, down: false, border: "borderDisableColor"},
            {tag: "checked pressed", disabled: false, checked: true, down: true, border: "bordercheckedColor"},
            {tag: "pressed", disabled: false, checked: false, down: true, border: "borderPressedColor"},
            {tag: "normal", disabled: false, checked: false, down: false, border: "borderNormalColor"},
        ]
    }

    function test_checkBoxBorder(data) {
        var box = createTemporaryObject(checkBox, testCase, {disabled: data.disabled, checked: data.checked, down: data.down})
        verify(Qt.colorEqual(box.contentItem.children[0].border.color, box[data.border]))
    }

    function test_checkBoxLabelSide() {
        var box = createTemporaryObject(checkBox, testCase)
        var square = box.contentItem.children[0]
        var label = box.contentItem.children[1]
        verify(square.x < label.x)
        compare(label.x - square.x - square.width, 6)
        box.textRight = false
        verify(square.x > label.x)
        box.text = ""
        verify(!label.visible)
        tryCompare(box, "implicitWidth", 18)
    }

    function test_radioRingWidth_data() {
        return [
            {tag: "checked", checked: true, disabled: false, down: false, width: 4},
            {tag: "unchecked", checked: false, disabled: false, down: false, width: 1},
            {tag: "checked disabled", checked: true, disabled: true, down: false, width: 3},
            {tag: "checked pressed", checked: true, disabled: false, down: true, width: 4},
            {tag: "unchecked pressed", checked: false, disabled: false, down: true, width: 1},
        ]
    }

    function test_radioRingWidth(data) {
        var radio = createTemporaryObject(radioButton, testCase, {checked: data.checked, disabled: data.disabled, down: data.down})
        compare(radio.contentItem.children[0].border.width, data.width)
    }

    function test_radioHoverWidens() {
        var radio = createTemporaryObject(radioButton, testCase, {checked: true})
        mouseMove(radio, 5, 5)
        tryCompare(radio, "hovered", true)
        compare(radio.contentItem.children[0].border.width, 3)
        radio.checkable = true
        compare(radio.checkable, false)
    }

    function test_groupClickMakesCurrent() {
        var buttons = createTemporaryObject(group, testCase)
        compare(buttons.currentIndex, -1)
        for (var i = 0; i < 3; ++i)
            verify(!buttons.buttons[i].checked)
        mouseClick(buttons.buttons[2])
        compare(buttons.currentIndex, 2)
        verify(buttons.buttons[2].checked)
        mouseClick(buttons.buttons[0])
        compare(buttons.currentIndex, 0)
        verify(buttons.buttons[0].checked && !buttons.buttons[2].checked)
        // A second click on the current button keeps it checked.
        mouseClick(buttons.buttons[0])
        verify(buttons.buttons[0].checked)
    }

    function test_groupIndexOutOfRange_data() {
        return [{tag: "five of three", index: 5}, {tag: "none", index: -1}]
    }

    function test_groupIndexOutOfRange(data) {
        var buttons = createTemporaryObject(group, testCase, {currentIndex: 1})
        verify(buttons.buttons[1].checked)
        buttons.currentIndex = data.index
        for (var i = 0; i < 3; ++i)
            verify(!buttons.buttons[i].checked, i)
    }

    function test_groupDisabling() {
        var buttons = createTemporaryObject(group, testCase, {disabled: true})
        for (var i = 0; i < 3; ++i)
            verify(!buttons.buttons[i].enabled)
        buttons.disabled = false
        verify(buttons.buttons[1].enabled)

        buttons.manuallyDisabled = true
        buttons.buttons[1].disabled = true
        buttons.disabled = true
        verify(buttons.buttons[0].enabled)
        verify(!buttons.buttons[1].enabled)
        buttons.disabled = false
        verify(!buttons.buttons[1].enabled)
    }

    function test_groupLayout() {
        var buttons = createTemporaryObject(group, testCase)
        var a = buttons.buttons[0], b = buttons.buttons[1]
        compare(b.y, a.y + a.height + 8)
        compare(b.x, a.x)
        buttons.orientation = Qt.Horizontal
        buttons.spacing = 12
        tryCompare(b, "x", a.x + a.width + 12)
        compare(b.y, a.y)
        compare(buttons.implicitHeight, a.height)
    }
}
