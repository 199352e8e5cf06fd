import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "ContentDialog"
    visible: true
    when: windowShown
    width: 800
    height: 700

    Component {
        id: spyComponent
        SignalSpy {}
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
    }
    function findAll(item, test, found) {
        found = found || []
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (test(child))
                found.push(child)
            findAll(child, test, found)
        }
        return found
    }
    function button(dialog, text) {
        return findAll(dialog.contentItem, function(c) { return c instanceof T.AbstractButton && c.text === text })[0]
    }

    Component {
        id: dialogComponent
        TesContentDialog {
            width: 600
            title: "Format"
            message: "Erase the disk?"
            property int contentCreated: 0
            contentDelegate: Component {
                Rectangle {
                    implicitHeight: 33
                    Component.onCompleted: contentCreated++
                }
            }
        }
    }

    function openDialog(properties) {
        var dialog = createTemporaryObject(dialogComponent, testCase, properties || {})
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_buttonLayouts_data() {
        var both = TesContentDialogType.NegativeButton | TesContentDialogType.PositiveButton
        return [
            {tag: "default", flags: both, negativeVisible: true, positiveVisible: true, negative: true, positive: true, area: true},
            {tag: "positive flag only", flags: TesContentDialogType.PositiveButton, negativeVisible: true, positiveVisible: true, negative: false, positive: true, area: true},
            {tag: "neutral flag only", flags: TesContentDialogType.NeutralButton, negativeVisible: true, positiveVisible: true, negative: false, positive: false, area: true},
            {tag: "no flags, area kept", flags: 0, negativeVisible: false, positiveVisible: true, negative: false, positive: false, area: true},
            {tag: "both hidden", flags: both, negativeVisible: false, positiveVisible: false, negative: false, positive: false, area: false},
        ]
    }
    function test_buttonLayouts(data) {
        var dialog = openDialog({buttonFlags: data.flags, negativeVisible: data.negativeVisible, positiveVisible: data.positiveVisible})
        var negative = button(dialog, "取消")
        var positive = button(dialog, "确认")
        compare(negative.visible, data.negative)
        compare(positive.visible, data.positive)
        compare(positive.parent.parent.visible, data.area)
        // Cells of 2 : 1 : 1 within margins 10 and spacing 10: the positive button takes the last quarter.
        var cell = (600 - 20 - 20) / 4
        var place = positive.mapToItem(dialog.contentItem, 0, 0)
        fuzzyCompare(place.x, 10 + 3 * cell + 20, 0.5)
        fuzzyCompare(positive.width, cell, 0.5)
        fuzzyCompare(negative.mapToItem(dialog.contentItem, 0, 0).x, 10 + 2 * cell + 10, 0.5)
    }

    function test_messageStartsBelowTheTitle() {
        var titled = openDialog()
        var message = findAll(titled.contentItem, function(c) { return c instanceof Text && c.text === "Erase the disk?" })[0]
        compare(message.mapToItem(titled.contentItem, 0, 0).y, 40)
        var untitled = openDialog({title: ""})
        message = findAll(untitled.contentItem, function(c) { return c instanceof Text && c.text === "Erase the disk?" })[0]
        compare(message.mapToItem(untitled.contentItem, 0, 0).y, 25)
    }

    function test_deviceTextsArePlain() {
        var dialog = openDialog({title: "<b>USB</b>", message: "<i>Disk</i>"})
        var texts = findAll(dialog.contentItem, function(c) { return c instanceof Text && (c.text === "<b>USB</b>" || c.text === "<i>Disk</i>") })
        compare(texts.length, 2)
        compare(texts[0].textFormat, Text.PlainText)
        compare(texts[1].textFormat, Text.PlainText)
    }

    function test_longMessageScrollsIn300() {
        var lines = []
        for (var i = 0; i < 1000; ++i)
            lines.push("line " + i)
        var dialog = openDialog({message: lines.join("\n")})
        var area = findAll(dialog.contentItem, function(c) { return c instanceof Flickable && c.contentHeight > 1000 })[0]
        compare(area.height, 300)
        verify(findAll(area, function(c) { return c instanceof T.ScrollBar }).length === 1 || area.ScrollBar.vertical !== null)
    }

    function test_contentLivesWhileVisible() {
        var dialog = openDialog()
        compare(dialog.contentCreated, 1)
        dialog.close()
        tryCompare(dialog, "visible", false)
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(dialog.contentCreated, 2)
    }

    function test_clicks() {
        var dialog = openDialog()
        var negatives = spy(dialog, "negativeClicked")
        var positives = spy(dialog, "positiveClicked")
        dialog.noclose = true
        mouseClick(button(dialog, "确认"))
        compare(positives.count, 1)
        verify(dialog.visible)
        compare(dialog.noclose, false)
        mouseClick(button(dialog, "确认"))
        compare(positives.count, 2)
        tryCompare(dialog, "visible", false)

        dialog.open()
        tryCompare(dialog, "opened", true)
        var heard = 0
        dialog.onNegativeClickListener = function() { heard++ }
        mouseClick(button(dialog, "取消"))
        compare(heard, 1)
        compare(negatives.count, 0)
        verify(dialog.visible)
        dialog.onNegativeClickListener = undefined
        mouseClick(button(dialog, "取消"))
        compare(negatives.count, 1)
        tryCompare(dialog, "visible", false)
    }

    function lines(dialog) {
        var result = []
        for (var i = 0; i < dialog.progressLines.count; ++i)
            result.push(dialog.progressLines.get(i).line)
        return result
    }
    function ticks(dialog, count) {
        for (var i = 0; i < count; ++i)
            dialog.progressTick()
    }

    // The simulated count against the service's result: success is written only for result 0.
    function test_formatProgress_data() {
        return [
            {tag: "37 ticks", start: 0, ticks: 37, result: -1, count: 19, last: "36%  37%", progress: 37},
            {tag: "count waits at 99", start: 0, ticks: 150, result: -1, count: 50, last: "98%  99%", progress: 99},
            {tag: "success after the count", start: 0, ticks: 150, result: 0, count: 51, last: "100% NTFS format Successful!", progress: 100},
            {tag: "success before the end", start: 0, ticks: 10, result: 0, count: 7, last: "100% NTFS format Successful!", progress: 100},
            {tag: "failure", start: 0, ticks: 150, result: 1, count: 51, last: "NTFS format failed!", progress: 99},
            {tag: "restart at 100 without result", start: 100, ticks: 1, result: -1, count: 0, last: undefined, progress: 100},
        ]
    }
    function test_formatProgress(data) {
        var dialog = openDialog({currentProgress: data.start})
        ticks(dialog, data.ticks)
        if (data.result >= 0) {
            dialog.formatResult = data.result
            ticks(dialog, 3)
        }
        var shown = lines(dialog)
        compare(shown.length, data.count)
        compare(shown[shown.length - 1], data.last)
        compare(dialog.currentProgress, data.progress)
        if (data.count > 1) {
            compare(shown[0], "1%")
            compare(shown[1], "2%  3%")
        }
        if (data.result !== 0)
            verify(shown.indexOf("100% NTFS format Successful!") < 0)
    }

    function test_formatPanelFlow() {
        var dialog = openDialog({positiveVisible: false, negativeVisible: false, formatVisible: true, formatText: "Complete",
                                 detailText: "Show Details", formatUnmount: "Uninstalling disk ...",
                                 formatingText: "Format in progress, please wait ..."})
        var details = spy(dialog, "showDetailClicked")
        var downs = spy(dialog, "formatDownClicked")
        var detailLabel = findAll(dialog.contentItem, function(c) { return c instanceof Text && c.text === "Show Details" })[0]
        mouseClick(detailLabel)
        compare(details.count, 1)
        dialog.expanded = true
        var actionArea = findAll(dialog.contentItem, function(c) { return c instanceof Rectangle && c.radius === 5 && c.width === 600 })[0]
        tryCompare(actionArea, "height", 360)

        dialog.bUnmountDisk = true
        dialog.bStartFormat = true
        tryVerify(function() { return dialog.currentProgress >= 3 })
        var estimate = findAll(dialog.contentItem, function(c) { return c instanceof Text && c.text === "Estimated progress" })[0]
        verify(estimate.visible)
        dialog.bStartFormat = false
        var stopped = dialog.currentProgress
        wait(250)
        compare(dialog.currentProgress, stopped)

        var format = button(dialog, "Complete")
        verify(!format.enabled)
        dialog.formatResult = 0
        verify(!estimate.visible)
        dialog.formatEnabled = true
        dialog.noclose = true
        mouseClick(format)
        compare(downs.count, 1)
        compare(dialog.progressLines.count, 0)
        compare(dialog.formatResult, -1)
        verify(dialog.visible)
    }

    // The details list follows the theme: light text on a dark panel in dark mode, and back.
    function test_detailsFollowTheTheme() {
        var dialog = openDialog({positiveVisible: false, negativeVisible: false, formatVisible: true,
                                 expanded: true, formatUnmount: "Uninstalling disk ..."})
        dialog.bUnmountDisk = true
        var line = findAll(dialog.contentItem, function(c) { return c instanceof Text && c.text === "Uninstalling disk ..." })[0]
        var panel = line.parent.parent.parent.parent
        var before = TesTheme.darkMode
        TesTheme.darkMode = TesThemeType.Dark
        verify(Qt.colorEqual(line.color, TesColors.White))
        verify(panel.color.hslLightness < 0.3)
        TesTheme.darkMode = TesThemeType.Light
        verify(Qt.colorEqual(line.color, TesColors.Black))
        verify(Qt.colorEqual(panel.color, TesColors.White))
        TesTheme.darkMode = before
    }
}
