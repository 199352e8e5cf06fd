// The kit's buttons, text, glyphs, pictures and progress indicators: the shared conventions
// (disabled, Tab focus with the frame, clicks) and each control's own rules.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Buttons"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: button; TesButton { text: "OK" } }
    Component { id: filledButton; TesFilledButton { text: "OK" } }
    Component { id: textButton; TesTextButton { text: "OK" } }
    Component { id: iconButton; TesIconButton { iconSource: TessellaIcons.Eject; text: "Eject" } }
    Component { id: imageButton; TesImageButton { normalImage: "../Image/btn_close_normal.png"; hoveredImage: "../Image/btn_close_hovered.png" } }
    Component { id: loadingButton; TesLoadingButton { text: "Enable" } }
    Component { id: dropDownButton; TesDropDownButton { text: "NTFS" } }
    Component { id: checkBox; TesCheckBox { text: "Auto" } }
    Component { id: radioButton; TesRadioButton { text: "Light" } }
    Component { id: plainControl; TesControl { width: 40; height: 20 } }
    Component { id: spyComponent; SignalSpy {} }

    function init() {
        TesTheme.enableAnimation = false
    }
    function cleanup() {
        TesTheme.enableAnimation = true
    }

    function focusFrame(item) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.z === 65535)
                return child
            var found = focusFrame(child)
            if (found)
                return found
        }
        return null
    }

    function test_conventions_data() {
        return [
            {tag: "TesButton", component: button},
            {tag: "TesFilledButton", component: filledButton},
            {tag: "TesTextButton", component: textButton},
            {tag: "TesIconButton", component: iconButton},
            {tag: "TesImageButton", component: imageButton},
            {tag: "TesLoadingButton", component: loadingButton},
            {tag: "TesControl", component: plainControl},
        ]
    }

    // disabled drives enabled; a click emits clicked; focus comes by Tab only, and the focus
    // frame shows exactly while the button has it.
    function test_conventions(data) {
        var control = createTemporaryObject(data.component, testCase, {contentDescription: "what it does"})
        verify(control)
        compare(control.focusPolicy, Qt.TabFocus)
        compare(control.Accessible.description, "what it does")
        var clicked = createTemporaryObject(spyComponent, testCase, {target: control, signalName: "clicked"})
        mouseClick(control)
        compare(clicked.count, 1)
        verify(!control.activeFocus, "a click gives no focus")
        var frame = focusFrame(control)
        verify(frame)
        verify(!frame.visible)

        control.forceActiveFocus(Qt.TabFocusReason)
        verify(control.activeFocus)
        verify(frame.visible)

        control.disabled = true
        verify(!control.enabled)
        mouseClick(control)
        compare(clicked.count, 1)
        control.disabled = false
        verify(control.enabled)
    }

    function test_standardTextColours_data() {
        return [
            {tag: "light normal", dark: 1, disabled: false, down: false, colour: "#000000"},
            {tag: "light pressed", dark: 1, disabled: false, down: true, colour: "#606060"},
            {tag: "light disabled", dark: 1, disabled: true, down: false, colour: "#a0a0a0"},
            {tag: "dark normal", dark: 2, disabled: false, down: false, colour: "#ffffff"},
            {tag: "dark pressed", dark: 2, disabled: false, down: true, colour: "#a2a2a2"},
            {tag: "dark disabled", dark: 2, disabled: true, down: false, colour: "#838383"},
        ]
    }

    function test_standardTextColours(data) {
        TesTheme.darkMode = data.dark
        var control = createTemporaryObject(button, testCase, {disabled: data.disabled, down: data.down})
        verify(Qt.colorEqual(control.textColor, data.colour), control.textColor)
        TesTheme.darkMode = 1
    }

    // x1.1 and x1.2 away: darker in dark mode, lighter in light mode.
    function test_colourFactors() {
        var control = createTemporaryObject(filledButton, testCase, {normalColor: "#808080"})
        verify(Qt.colorEqual(control.hoverColor, Qt.lighter("#808080", 1.1)))
        verify(Qt.colorEqual(control.pressedColor, Qt.lighter("#808080", 1.2)))
        TesTheme.darkMode = 2
        verify(Qt.colorEqual(control.hoverColor, Qt.darker("#808080", 1.1)))
        verify(Qt.colorEqual(control.pressedColor, Qt.darker("#808080", 1.2)))
        TesTheme.darkMode = 1
    }

    function test_iconButtonDisplay_data() {
        return [
            {tag: "icon only", display: T.AbstractButton.IconOnly, icon: true, text: false, column: false},
            {tag: "text only", display: T.AbstractButton.TextOnly, icon: false, text: true, column: false},
            {tag: "beside", display: T.AbstractButton.TextBesideIcon, icon: true, text: true, column: false},
            {tag: "under", display: T.AbstractButton.TextUnderIcon, icon: true, text: true, column: true},
        ]
    }

    function test_iconButtonDisplay(data) {
        var control = createTemporaryObject(iconButton, testCase, {display: data.display})
        var content = control.contentItem
        var glyph = content.children[0].children[0]
        var label = content.children[0].children[1]
        compare(glyph.visible, data.icon)
        compare(label.visible, data.text)
        if (data.icon) {
            compare(glyph.item.text, String.fromCharCode(TessellaIcons.Eject))
            compare(glyph.item.font.pixelSize, 20)
        }
        if (data.icon && data.text) {
            if (data.column)
                verify(label.y >= glyph.y + glyph.height)
            else
                verify(label.x >= glyph.x + glyph.width)
        }
        verify(control.implicitWidth >= content.implicitWidth + 16)
    }

    function test_iconButtonTooltip() {
        var control = createTemporaryObject(iconButton, testCase)
        var tip = null
        for (var i = 0; i < control.data.length; ++i) {
            if (control.data[i].delay !== undefined)
                tip = control.data[i]
        }
        compare(tip.text, "Eject")
        compare(tip.delay, 1000)
        mouseMove(control)
        tryCompare(tip, "visible", true)
        control.display = T.AbstractButton.TextBesideIcon
        verify(!tip.visible)
    }

    function test_imageButtonResolvesAgainstTheKit() {
        var control = createTemporaryObject(imageButton, testCase)
        var picture = control.background.children[0]
        compare(picture.source, "qrc:/qt/qml/Tessella/Image/btn_close_normal.png")
        mouseMove(control)
        tryCompare(picture, "source", "qrc:/qt/qml/Tessella/Image/btn_close_hovered.png")
    }

    function test_loadingButton() {
        var control = createTemporaryObject(loadingButton, testCase)
        var row = control.contentItem.children[0]
        var area = row.children[1]
        compare(area.width, 0)
        control.loading = true
        verify(!control.enabled)
        verify(area.width >= 16) // the whole ring shows
        verify(Qt.colorEqual(row.children[0].color, "#838383"))
        control.loading = false
        verify(control.enabled)
        compare(area.width, 0)
        control.disabled = true
        control.loading = true
        control.loading = false
        verify(!control.enabled)
    }

    // Its label sits in the middle of a button wider than it, as the plain button's does.
    function test_loadingButtonCentresItsText() {
        var loading = createTemporaryObject(loadingButton, testCase, {width: 200})
        var plain = createTemporaryObject(button, testCase, {width: 200, text: "Enable"})
        waitForRendering(loading)
        var text = loading.contentItem.children[0].children[0]
        var centre = text.mapToItem(loading, text.width / 2, 0).x
        fuzzyCompare(centre, 100, 1)
        fuzzyCompare(centre, plain.contentItem.mapToItem(plain, plain.contentItem.width / 2, 0).x, 1)
    }

    // While loading, the ring sits beside the label inside the button, never over it: a short
    // label keeps a gap before the ring, a label too long for both is elided before it, and a
    // button of its own width shows the whole label.
    function test_loadingRingBesideItsText_data() {
        return [
            {tag: "short", text: "Enable", width: 180},
            {tag: "long", text: "Enable Quorvane on every disk", width: 180},
            {tag: "own width", text: "Enable Quorvane", width: 0},
        ]
    }
    function test_loadingRingBesideItsText(data) {
        var properties = {text: data.text, loading: true}
        if (data.width > 0)
            properties.width = data.width
        var control = createTemporaryObject(loadingButton, testCase, properties)
        var row = control.contentItem.children[0]
        var text = row.children[0]
        var ring = row.children[1].children[0]
        waitForRendering(control)
        if (data.width === 0)
            compare(text.width, text.implicitWidth)
        var label = text.mapToItem(control, 0, 0, Math.max(text.width, text.contentWidth), text.height)
        var busy = ring.mapToItem(control, 0, 0, ring.width, ring.height)
        verify(busy.x >= label.x + label.width + 4,
               "ring at " + busy.x + " overlaps the label ending at " + (label.x + label.width))
        verify(label.x >= control.leftPadding && busy.x + busy.width <= control.width - control.rightPadding,
               "label at " + label.x + " or ring ending at " + (busy.x + busy.width) + " outside the button")
    }

    // WCAG's relative luminance and contrast ratio of two colours.
    function luminance(c) {
        function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    }
    function contrast(a, b) {
        var la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Pressed without a hover seen first (a key press, or a press before any pointer motion),
    // in both appearances: the text stands out from the fill under it.
    function test_textLegibleOnItsFill_data() {
        var rows = []
        var kinds = [{name: "button", component: button}, {name: "drop-down", component: dropDownButton}]
        for (var k = 0; k < kinds.length; ++k) {
            for (var dark = 1; dark <= 2; ++dark) {
                var states = [{name: "normal", disabled: false, down: false},
                              {name: "pressed", disabled: false, down: true},
                              {name: "disabled", disabled: true, down: false}]
                for (var i = 0; i < states.length; ++i)
                    rows.push({tag: kinds[k].name + (dark === 2 ? " dark " : " light ") + states[i].name,
                               component: kinds[k].component, dark: dark,
                               disabled: states[i].disabled, down: states[i].down})
            }
        }
        return rows
    }

    function test_textLegibleOnItsFill(data) {
        TesTheme.darkMode = data.dark
        var control = createTemporaryObject(data.component, testCase, {disabled: data.disabled, down: data.down})
        verify(!control.hovered)
        var ratio = contrast(control.contentItem.color, control.background.color)
        var colours = "text " + control.contentItem.color + " on " + control.background.color
        TesTheme.darkMode = 1
        verify(ratio >= 1.5, colours + ": " + ratio)
    }

    // A control on a surface that stays light takes, in the dark appearance, every colour it
    // has in the light one; and the other way round.
    function test_appearanceOfItsOwn_data() {
        var rows = []
        var kinds = [{name: "button", component: button}, {name: "drop-down", component: dropDownButton},
                     {name: "check box", component: checkBox}, {name: "radio button", component: radioButton}]
        for (var k = 0; k < kinds.length; ++k) {
            rows.push({tag: kinds[k].name + " light in the dark", component: kinds[k].component, theme: 2, own: 1})
            rows.push({tag: kinds[k].name + " dark in the light", component: kinds[k].component, theme: 1, own: 2})
        }
        return rows
    }

    function test_appearanceOfItsOwn(data) {
        TesTheme.darkMode = data.own
        var reference = createTemporaryObject(data.component, testCase)
        var colours = {}
        for (var name in reference) {
            if (/Color$/.test(name))
                colours[name] = "" + reference[name]
        }
        TesTheme.darkMode = data.theme
        var control = createTemporaryObject(data.component, testCase, {dark: data.own === 2})
        var differing = []
        for (name in colours) {
            if ("" + control[name] !== colours[name])
                differing.push(name + ": " + control[name] + ", not " + colours[name])
        }
        TesTheme.darkMode = 1
        verify(Object.keys(colours).length >= 3, Object.keys(colours))
        compare(differing, [])
    }
}
