// The pickers: pick a day in the calendar, a date and a time from their lists, and a colour by
// its hex text or a channel; each sets current and emits accepted.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Pickers"
    width: 800
    height: 700
    visible: true
    when: windowShown

    Component { id: calendar; TesCalendarPicker { y: 10 } }
    Component { id: datePicker; TesDatePicker { y: 10 } }
    Component { id: timePicker; TesTimePicker { y: 10 } }
    Component { id: colorPicker; TesColorPicker {} }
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
    function dayButton(picker, day) {
        return findItem(picker.popup.contentItem, function (item) {
            return item.inMonth === true && item.contentItem && item.contentItem.text === String(day)
        })
    }
    function listButton(picker, part, text) {
        return findItem(picker.popup.contentItem, function (item) {
            return item.contentItem && item.parent && item.parent.parent && item.parent.parent.part === part
                   && item.contentItem.text === text
        })
    }
    function textButton(picker, text) {
        return findItem(picker.popup.contentItem, function (item) { return item.text === text && item.clicked !== undefined })
    }

    function test_calendarPicksADay() {
        var picker = make(calendar, {current: new Date(2026, 11, 17)})
        var accepted = spyOn(picker, "accepted")
        compare(picker.currentText, "2026/12/17")
        mouseClick(picker)
        tryCompare(picker.popup, "opened", true)
        var day = dayButton(picker, 20)
        verify(day)
        mouseClick(day)
        compare(accepted.count, 1)
        compare(picker.current.getDate(), 20)
        compare(picker.currentText, "2026/12/20")
        tryCompare(picker.popup, "visible", false)
    }
    function test_calendarKeepsToItsRange() {
        var picker = make(calendar, {current: new Date(2026, 11, 17), from: new Date(2026, 11, 10)})
        var accepted = spyOn(picker, "accepted")
        picker.open()
        tryCompare(picker.popup, "opened", true)
        var early = dayButton(picker, 5)
        compare(early.enabled, false)
        mouseClick(early)
        compare(accepted.count, 0)
        compare(picker.current.getDate(), 17)
        // The title climbs to the month page and the ten-year page.
        mouseClick(textButton(picker, "2026/12"))
        compare(picker.displayMode, TesCalendarViewType.Year)
        picker.step(1)
        compare(picker.title(), "2027")
        picker.displayMode = TesCalendarViewType.Decade
        compare(picker.title(), "2020 - 2029")
        picker.popup.close()
    }
    function test_calendarShowsItsPromptUntilPicked() {
        var picker = make(calendar)
        compare(picker.text, "Pick a date")
        verify(findItem(picker, function (item) { return item.text === "Pick a date" }))
    }

    // Picking 2023 for 29 February keeps the day inside the shorter month.
    function test_datePickerClampsTheDay() {
        var picker = make(datePicker, {current: new Date(2024, 1, 29)})
        var accepted = spyOn(picker, "accepted")
        picker.open()
        tryCompare(picker.popup, "opened", true)
        var year = listButton(picker, 0, "2023")
        verify(year)
        mouseClick(year)
        compare(picker.pickYear, 2023)
        mouseClick(textButton(picker, "OK"))
        compare(accepted.count, 1)
        compare(picker.current.getFullYear(), 2023)
        compare(picker.current.getMonth(), 1)
        compare(picker.current.getDate(), 28)
    }
    function test_datePickerCancelKeepsCurrent() {
        var picker = make(datePicker, {current: new Date(2024, 1, 29), showYear: false})
        var accepted = spyOn(picker, "accepted")
        picker.open()
        tryCompare(picker.popup, "opened", true)
        verify(!listButton(picker, 0, "2023"))
        mouseClick(listButton(picker, 1, "3"))
        mouseClick(textButton(picker, "Cancel"))
        compare(accepted.count, 0)
        compare(picker.current.getMonth(), 1)
    }

    function test_timePickerFormats_data() {
        return [
            {tag: "12-hour", format: TesTimePickerType.H, texts: ["3", "05", "下午"]},
            {tag: "24-hour", format: TesTimePickerType.HH, texts: ["15", "05"]},
        ]
    }
    function test_timePickerFormats(data) {
        var picker = make(timePicker, {hourFormat: data.format, current: new Date(2026, 0, 1, 15, 5)})
        compare(picker.fieldTexts(), data.texts)
    }
    function test_timePickerPicksMorning() {
        var picker = make(timePicker, {current: new Date(2026, 0, 1, 15, 5)})
        var accepted = spyOn(picker, "accepted")
        picker.open()
        tryCompare(picker.popup, "opened", true)
        mouseClick(listButton(picker, 2, "上午"))
        compare(picker.pickHour, 3)
        mouseClick(listButton(picker, 0, "12"))
        compare(picker.pickHour, 0)
        mouseClick(textButton(picker, "确定"))
        compare(accepted.count, 1)
        compare(picker.current.getHours(), 0)
        compare(picker.current.getMinutes(), 5)
        compare(picker.fieldTexts(), ["12", "05", "上午"])
    }

    // Within one step of 255 on every channel: hue, saturation and value round on the way.
    function near(actual, expected) {
        var e = Qt.lighter(expected, 1.0)
        return Math.abs(actual.r - e.r) <= 1 / 255 && Math.abs(actual.g - e.g) <= 1 / 255
               && Math.abs(actual.b - e.b) <= 1 / 255 && Math.abs(actual.a - e.a) <= 1 / 255
    }
    function test_colorPickerByHexAndChannel() {
        var picker = make(colorPicker)
        var accepted = spyOn(picker, "accepted")
        mouseClick(picker)
        tryCompare(picker.popup, "opened", true)
        compare(picker.titleText, "颜色选择器")
        verify(!picker.setHex("#GG0000"))
        verify(picker.setHex("ff0000"))
        verify(near(picker.editColor, "#FF0000"))
        picker.setChannel(1, 255)
        verify(near(picker.editColor, "#FFFF00"), String(picker.editColor))
        verify(Qt.colorEqual(picker.current, "#FFFFFF"))
        picker.confirm()
        compare(accepted.count, 1)
        verify(near(picker.current, "#FFFF00"))
        verify(near(picker.contentItem.color, "#FFFF00"))
    }
}
