// The volume page: its buttons per kind of volume, the settings round trip (loading never saves,
// a click does, a late reply for another volume is ignored) and the format flow.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "VolumePage"
    when: windowShown
    property var window: null
    property var page: null

    Component {
        id: host
        TesWindow {
            width: 812
            height: 700
            readonly property var hosted: loader.item
            Loader { id: loader; anchors.fill: parent; source: "qrc:/zavclient/qml/page/T_Home.qml" }
        }
    }

    // The page area of the main window: beside the 275-wide list, below its 43-high header bar
    // (the page's own header starts 48 above the area, beside the bar).
    Component {
        id: pageArea
        TesWindow {
            width: 812 - 275
            height: 513 - 20
            readonly property var hosted: loader.item
            Loader { id: loader; anchors.fill: parent; anchors.topMargin: 48; source: "qrc:/zavclient/qml/page/T_Home.qml" }
        }
    }

    function initTestCase() {
        window = host.createObject(null)
        window.show()
        tryVerify(function() { return window.hosted !== null })
        page = window.hosted
    }

    function record(overrides) {
        var r = {name: "/dev/disk4s1", volumeName: "STICK", fileSystem: "NTFS", OSystem: "Windows",
                 readWrite: false, deviceLocation: "External", serialNumber: "SN4", mountPath: "/Volumes/STICK",
                 isMounted: true, totalByte: 1000000, usedByte: 400, freeByte: 999600,
                 totalSize: "1MB", usedSize: "400B", freeSize: "999.6KB"}
        for (var k in overrides)
            r[k] = overrides[k]
        return r
    }
    function show(overrides) {
        chartOpened.target = item("usageChart")
        chartOpened.clear()
        pClient.calls = []
        page.updateData({deviceInfo: record(overrides)})
    }
    function item(name) { return findChild(page, name) }
    // A test that failed half-way leaves no dialog over the next one.
    function cleanup() {
        findChild(page, "formatDialog").close()
        findChild(page, "formatProgress").close()
        tryCompare(findChild(page, "formatProgress"), "visible", false)
        pClient.iFormatResult = 0
    }

    function test_buttons_data() {
        return [
            {tag: "mounted", r: {}, mount: true, label: "Eject", open: true, format: true, perm: "Read-write"},
            {tag: "unmounted", r: {isMounted: false, mountPath: ""}, mount: true, label: "Mount", open: false, format: true, perm: "-"},
            {tag: "read-only", r: {readWrite: true}, mount: true, label: "Eject", open: true, format: true, perm: "Read-only"},
            {tag: "internal", r: {deviceLocation: "Internal"}, mount: true, label: "Eject", open: true, format: false,
             perm: "Read-write", refusal: "Internal volumes cannot be formatted"},
            {tag: "start-up", r: {mountPath: "/", deviceLocation: "Internal"}, mount: false, label: "Eject", open: true,
             format: false, perm: "Read-write", refusal: "The start-up volume cannot be formatted"},
            {tag: "start-up on an external disk", r: {mountPath: "/"}, mount: false, label: "Eject", open: true,
             format: false, perm: "Read-write", refusal: "The start-up volume cannot be formatted"},
        ]
    }
    function test_buttons(data) {
        show(data.r)
        compare(item("mountButton").enabled, data.mount)
        compare(item("mountButton").label, data.label)
        compare(item("openButton").enabled, data.open)
        compare(item("formatButton").enabled, data.format)
        compare(item("formatRefusal").visible, !!data.refusal)
        if (data.refusal)
            compare(item("formatRefusal").text, data.refusal)
        compare(item("permissionsValue").text, data.perm)
        compare(item("readOnlyBox").visible, data.r.mountPath !== "/")
        compare(item("readOnlyBox").enabled, data.r.deviceLocation !== "Internal")
        compare(item("accessTimeBox").visible, data.r.readWrite !== true && data.r.deviceLocation !== "Internal")
        // Every volume asks for its icon and its settings by its device id.
        compare(pClient.calls, ["getDeviceIconPath(SN4," + (data.r.mountPath !== undefined ? data.r.mountPath : "/Volumes/STICK") + ")",
                                "initVolumeSetting(SN4)"])
    }

    function test_freePercent_data() {
        return [
            {tag: "empty", free: 0, total: 0, text: "0%"},
            {tag: "full", free: 0, total: 1000, text: "0.0%"},
            {tag: "rounds to full", free: 999600, total: 1000000, text: "100.0%"},
            {tag: "half", free: 500, total: 1000, text: "50.0%"},
            {tag: "beyond doubles", free: "5000000000000000001", total: "10000000000000000000", text: "50.0%"},
        ]
    }
    function test_freePercent(data) {
        compare(page.freePercent(data.free, data.total), data.text)
    }

    function test_settingsRoundTrip() {
        show({})
        // Loaded values go into the boxes without a save.
        pClient.loadSettings("SN4", false, true, true, false, true)
        compare(item("spotlightBox").checked, true)
        compare(item("readOnlyBox").checked, true)
        compare(item("autoInstallBox").checked, false)
        compare(pClient.calls.filter(function(c) { return c.indexOf("save") === 0 }), [])

        // A click saves all four, and Spotlight also switches indexing on an NTFS volume.
        mouseClick(item("autoInstallBox"))
        compare(pClient.calls[pClient.calls.length - 1], "saveVolumeSetting(SN4,false,true,true,true)")
        mouseClick(item("spotlightBox"))
        compare(pClient.calls.slice(-2), ["enabledSpotLight(/Volumes/STICK,false)", "saveVolumeSetting(SN4,false,false,true,true)"])

        // The reply for the volume shown before arrives late: nothing changes.
        show({serialNumber: "SN5", name: "/dev/disk5s1"})
        pClient.loadSettings("SN5", true, false, false, true, true)
        pClient.loadSettings("SN4", false, true, true, false, true)
        compare(item("accessTimeBox").checked, true)
        compare(item("spotlightBox").checked, false)
        compare(item("autoInstallBox").checked, true)
    }

    function saves() { return pClient.calls.filter(function(c) { return c.indexOf("save") === 0 }) }

    // A volume without saved settings shows the defaults and stores them at once, so the service
    // acts on what the page shows (auto install on); the service's answer to the save is not
    // saved again.
    function test_defaultsWithoutSavedSettings_data() {
        return [
            {tag: "external writable", r: {}, boxes: [true, false, false, true]},
            {tag: "external read-only", r: {readWrite: true}, boxes: [false, false, false, true]},
            {tag: "internal mounted NTFS", r: {deviceLocation: "Internal"}, boxes: [false, true, false, true],
             indexing: "enabledSpotLight(/Volumes/STICK,true)"},
            {tag: "start-up", r: {mountPath: "/", deviceLocation: "Internal", fileSystem: "APFS"}, boxes: [false, true, false, true]},
        ]
    }
    function test_defaultsWithoutSavedSettings(data) {
        show(data.r)
        pClient.loadSettings("SN4", false, false, false, true, false)
        var shown = [item("accessTimeBox").checked, item("spotlightBox").checked,
                     item("readOnlyBox").checked, item("autoInstallBox").checked]
        compare(shown, data.boxes)
        compare(saves(), ["saveVolumeSetting(SN4," + data.boxes.join(",") + ")"])
        compare(pClient.calls.filter(function(c) { return c.indexOf("enabledSpotLight") === 0 }),
                data.indexing ? [data.indexing] : [])
        pClient.loadSettings("SN4", data.boxes[0], data.boxes[1], data.boxes[2], data.boxes[3], true)
        compare(saves().length, 1)
    }

    // No volume left to show: nothing is asked or stored for an empty device id.
    function test_noVolume() {
        pClient.calls = []
        page.updateData({deviceInfo: {}})
        compare(page.hasVolume, false)
        pClient.loadSettings("", false, false, false, true, false)
        compare(pClient.calls, [])
    }

    // Whether a text item under `root` shows `text` (the window's messages).
    function shows(root, text) {
        if (root.text === text && root.visible)
            return true
        var children = root.children || []
        for (var i = 0; i < children.length; ++i) {
            if (shows(children[i], text))
                return true
        }
        return false
    }

    // The path, and the progress line in its place, stand on the "Path:" label's baseline.
    function baselineOf(text) { return text.mapToItem(page, 0, text.baselineOffset).y }
    function test_mountAndEject() {
        show({isMounted: false, mountPath: ""})
        compare(baselineOf(item("pathButton")), baselineOf(item("pathLabel")))
        pClient.loadSettings("SN4", false, false, true, true, true)
        mouseClick(item("mountButton"))
        compare(pClient.calls[pClient.calls.length - 1], "mountNtfsDevice(/dev/disk4s1,STICK,1,false,false,false,false)")
        verify(item("progressLine").visible)
        compare(baselineOf(item("progressText")), baselineOf(item("pathLabel")))
        pClient.bMountStateChanged()
        tryCompare(item("progressLine"), "visible", false)
        // The service's result text reaches the window's messages.
        pClient.mountStateResult(true, "Disk /dev/disk4s1 mounted successfully")
        tryVerify(function() { return shows(window.contentItem, "Disk /dev/disk4s1 mounted successfully") })
        pClient.mountStateResult(false, "Disk /dev/disk4s1 mount failed")
        tryVerify(function() { return shows(window.contentItem, "Disk /dev/disk4s1 mount failed") })

        show({})
        mouseClick(item("mountButton"))
        compare(pClient.calls[pClient.calls.length - 1], "unmountDevice(/dev/disk4s1,false,false)")
        show({fileSystem: "ExFAT", isMounted: false, mountPath: ""})
        mouseClick(item("mountButton"))
        compare(pClient.calls[pClient.calls.length - 1], "unmountDevice(/dev/disk4s1,true,false)")
    }

    // The path shows the first 33 characters of the mount path; one cut there ends in "…", so
    // it does not read as a whole path.
    function test_pathCut_data() {
        return [
            {tag: "short", path: "/Volumes/STICK", shown: "/Volumes/STICK"},
            {tag: "33 characters", path: "/Volumes/WWWWWWWWWWWWWWWWWWWWWWWW", shown: "/Volumes/WWWWWWWWWWWWWWWWWWWWWWWW"},
            {tag: "longer", path: "/Volumes/My Very Long Volume Name Here", shown: "/Volumes/My Very Long Volume Name…"},
        ]
    }
    function test_pathCut(data) {
        show({mountPath: data.path})
        compare(item("pathButton").text, data.shown)
        compare(baselineOf(item("pathButton")), baselineOf(item("pathLabel")))
    }

    // The path's text ends where the card's other values end (its button's padding stands past
    // them), whole, cut and elided to the card's width, and a click on its last pixel opens the
    // volume. Measured at the ink: the text's content in its item as aligned there.
    function textRight(text) {
        var room = text.width - text.leftPadding - text.rightPadding
        var align = text.effectiveHorizontalAlignment
        var start = text.leftPadding + (align === Text.AlignRight ? room - text.contentWidth
                                         : align === Text.AlignHCenter ? (room - text.contentWidth) / 2 : 0)
        return text.mapToItem(page, start + text.contentWidth, 0).x
    }
    function test_pathAlignedWithTheValues_data() {
        return [
            {tag: "start-up", path: "/"},
            {tag: "short", path: "/Volumes/STICK"},
            {tag: "wide", path: "/Volumes/WWWWWWWWWWWWWWWWWWWWWWWW", elided: true},
            {tag: "cut", path: "/Volumes/My Very Long Volume Name Here"},
        ]
    }
    function test_pathAlignedWithTheValues(data) {
        show({mountPath: data.path})
        // The card's layout follows the record at its next polish.
        waitForItemPolished(item("fileSystemValue").parent)
        var path = item("pathButton").contentItem
        var values = ["fileSystemValue", "permissionsValue", "deviceValue"].map(function(name) { return textRight(item(name)) })
        var line = "path ends at " + textRight(path) + ", the values at " + values + " (" + path.text
                   + (path.truncated ? ", elided" : "") + ")"
        for (var right of values)
            verify(Math.abs(textRight(path) - right) <= 1, line)
        verify(!data.elided || path.truncated, line)
        // (The start-up volume opens through the client, the others through the desktop.)
        if (data.path === "/") {
            var end = page.mapToItem(item("pathButton"), textRight(path) - 1, 0)
            mouseClick(item("pathButton"), end.x, item("pathButton").height / 2)
            compare(pClient.calls[pClient.calls.length - 1], "openRootDir()")
        }
    }

    // A page made for a volume, as the list makes it for the first row it shows, warns of no
    // binding loop as it loads (nor did any page of the tests before).
    Component {
        id: pageWithVolume
        TesWindow {
            width: 812 - 275
            height: 513 - 20
            property alias loader: loader
            Loader { id: loader; anchors.fill: parent; anchors.topMargin: 48 }
        }
    }
    function test_noBindingLoop() {
        var area = pageWithVolume.createObject(null)
        area.show()
        area.loader.setSource("qrc:/zavclient/qml/page/T_Home.qml",
                              {deviceInfo: record({mountPath: "/Volumes/My Very Long Volume Name Here"})})
        tryVerify(function() { return area.loader.item !== null })
        waitForRendering(area.contentItem)
        compare(setup.warnings().filter(function(w) { return w.indexOf("Binding loop") >= 0 }), [])
        area.destroy()
    }

    function startFormat(overrides) {
        show(overrides)
        pClient.loadSettings("SN4", false, false, false, true, true)
        mouseClick(item("formatButton"))
        var dialog = findChild(page, "formatDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.volumeName, page.deviceInfo.volumeName)
        dialog.clickPositive()
        var progress = findChild(page, "formatProgress")
        tryCompare(progress, "opened", true)
        return progress
    }

    function test_formatMounted_data() {
        return [
            {tag: "success", result: 0},
            {tag: "failure", result: -5},
            // The service replaces the formatted volume's record before the result: removed,
            // then listed anew, and the page may show no volume in between.
            {tag: "success while its record is replaced", result: 0, replaced: true},
        ]
    }
    function test_formatMounted(data) {
        var progress = startFormat({})
        compare(progress.formatResult, -1)
        compare(pClient.calls.slice(-1), ["unmountDevice(/dev/disk4s1,false,true)"])
        pClient.formatMountResult(false, true)
        compare(pClient.calls.slice(-1), ["formatDisk(/dev/disk4s1)"])
        verify(progress.bStartFormat)
        if (data.replaced)
            page.updateData({deviceInfo: {}})
        pClient.iFormatResult = data.result
        if (data.result !== 0) {
            tryCompare(progress, "visible", false)
            verify(progress.formatResult !== 0)
            verify(pClient.calls.slice(-1)[0].indexOf("mountNtfsDevice") < 0)
            return
        }
        compare(pClient.calls.slice(-1), ["mountNtfsDevice(/dev/disk4s1,STICK,0,false,false,false,true)"])
        compare(progress.formatResult, -1)
        pClient.formatMountResult(true, true)
        compare(progress.formatResult, 0)
        verify(progress.bEndFormat)
        verify(progress.formatEnabled)
        progress.clickFormat()
        tryCompare(progress, "visible", false)
    }

    // The progress dialog's line keeps inside the dialog: a long name is elided, the size after
    // it shows whole.
    function test_formattingLineFits_data() {
        return [
            {tag: "short name", name: "STICK", elided: false},
            {tag: "wide name", name: "WWWWWWWWWWWWWWWWWWWWWWWW", elided: true},
            {tag: "long name", name: "Backup of the family photo archive from grandmother's old laptop 2009", elided: true},
        ]
    }
    function test_formattingLineFits(data) {
        var progress = startFormat({volumeName: data.name, totalSize: "100.7MB"})
        var box = progress.contentItem
        var line = findChild(box, "formattingLine")
        verify(line.text.indexOf("Formatting disk“") === 0, line.text)
        verify(line.text.endsWith("” (100.7MB)"), line.text)
        compare(line.text.indexOf("…") >= 0, data.elided)
        if (!data.elided)
            verify(line.text.indexOf(data.name) >= 0, line.text)
        verify(line.contentWidth <= line.width, "the text is " + line.contentWidth + " wide in " + line.width)
        var right = line.mapToItem(box, line.contentWidth, 0).x
        verify(right <= box.width - 20, "the line ends at " + right + " in " + box.width)
        pClient.formatMountResult(false, false)
        tryCompare(progress, "visible", false)
    }

    function test_formatUnmountFails() {
        var progress = startFormat({})
        pClient.formatMountResult(false, false)
        tryCompare(progress, "visible", false)
        tryVerify(function() { return shows(window.contentItem, "Failed to unmount disk!") })
        verify(pClient.calls.every(function(c) { return c.indexOf("formatDisk") < 0 }))
    }

    function test_formatUnmountedAndRepeated() {
        // A second format in a row starts from no result, so its own 0 is heard.
        for (var round = 0; round < 2; ++round) {
            var progress = startFormat({isMounted: false, mountPath: ""})
            compare(pClient.calls.slice(-1), ["formatDisk(/dev/disk4s1)"])
            compare(pClient.iFormatResult, -1)
            pClient.iFormatResult = 0
            pClient.formatMountResult(true, true)
            compare(progress.formatResult, 0)
            progress.clickFormat()
            tryCompare(progress, "visible", false)
        }
    }

    // The chart's tooltip names the segment by its own label only; while it shows, the centre
    // percentage does not, so nothing is drawn over it.
    function test_chartTooltip() {
        show({usedSize: "12MB", usedByte: 12001280})
        var chart = item("usageChart")
        var label = chart.chartOptions.tooltips.callbacks.label
        compare(label({index: 0, datasetIndex: 0}, chart.chartData), "Used:  12MB")
        compare(label({index: 1, datasetIndex: 0}, chart.chartData), "Free:  999.6KB")
        // Chart.js hands its tooltip's model to `custom` whenever the tooltip shows or hides (the
        // end-to-end test hovers a segment through the X server).
        chart.chartOptions.tooltips.custom({opacity: 1})
        compare(item("chartCentre").visible, false)
        chart.chartOptions.tooltips.custom({opacity: 0})
        compare(item("chartCentre").visible, true)
    }

    // The centre percentage keeps 6 inside the ring's hole at its ink's corners, whatever it
    // says; the widest, "100.0%", decides its size.
    TextMetrics { id: inkOf }
    function test_chartCentreFitsTheHole_data() {
        return [
            {tag: "nothing in total", r: {freeByte: 0, totalByte: 0}, text: "0%"},
            {tag: "full", r: {freeByte: 0}, text: "0.0%"},
            {tag: "half", r: {freeByte: 488000}, text: "48.8%"},
            {tag: "nearly free", r: {freeByte: 999000}, text: "99.9%"},
            {tag: "free", r: {}, text: "100.0%"},
            {tag: "unmounted", r: {isMounted: false, mountPath: ""}, text: "100%"},
        ]
    }
    function test_chartCentreFitsTheHole(data) {
        show(data.r)
        var chart = item("usageChart")
        var centre = item("chartCentre")
        tryVerify(function() { return chart.holeRadius > 0 })
        compare(centre.text, data.text)
        inkOf.font = centre.font
        inkOf.text = centre.text
        var ink = inkOf.tightBoundingRect
        var origin = centre.mapToItem(chart, 0, centre.baselineOffset)
        var reach = 0
        for (var corner = 0; corner < 4; ++corner) {
            var x = origin.x + ink.x + (corner % 2 ? ink.width : 0) - chart.width / 2
            var y = origin.y + ink.y + (corner > 1 ? ink.height : 0) - chart.height / 2
            reach = Math.max(reach, Math.sqrt(x * x + y * y))
        }
        verify(reach <= chart.holeRadius - 6 + 0.5, "the ink reaches " + reach + " in a hole of " + chart.holeRadius)
        verify(centre.font.pixelSize >= 12 && centre.font.pixelSize <= 18, "pixel size " + centre.font.pixelSize)
    }

    // The tooltip follows the pointer hovering over the canvas: it names the segment under it
    // and none in the hole or outside the ring. With nothing used, the free ring is Free all
    // round, straight up too, where Chart.js finds the empty used segment on its one angle.
    function test_chartTooltipFollowsThePointer_data() {
        var free = "Free:  1MB"
        return [
            {tag: "nothing used", r: {usedByte: 0, freeByte: 1000000, usedSize: "0B", freeSize: "1MB"},
             points: [[-90, free], [-89, free], [0, free], [90, free], [180, free], [-91, free]]},
            {tag: "a quarter used", r: {usedByte: 250000, freeByte: 750000, usedSize: "250KB", freeSize: "750KB"},
             points: [[-45, "Used:  250KB"], [-80, "Used:  250KB"], [135, "Free:  750KB"], [-100, "Free:  750KB"]]},
            {tag: "everything used", r: {usedByte: 1000000, freeByte: 0, usedSize: "1MB", freeSize: "0B"},
             points: [[-90, "Used:  1MB"], [90, "Used:  1MB"]]},
            {tag: "unmounted", r: {isMounted: false, mountPath: ""}, points: [[-90, "总共:1MB"], [45, "总共:1MB"]]},
        ]
    }
    function test_chartTooltipFollowsThePointer(data) {
        show(data.r)
        var chart = item("usageChart")
        // Built for the data shown (at a paint), opened, and drawn opened: Chart.js finds the
        // segments under the pointer where it last drew them.
        var segments = function() { return chart._chart ? chart._chart.chart.getDatasetMeta(0).data : [] }
        tryVerify(function() {
            return chart._data === chart.chartData && !chart.animationRunning && segments().every(function(segment) {
                return segment._view.endAngle === segment._model.endAngle
            })
        })
        var ring = segments()[0]._view
        var middle = (ring.innerRadius + ring.outerRadius) / 2
        var tooltip = function() {
            var model = chart._chart.chart.tooltip._model
            if (!model || !(model.opacity > 0))
                return ""
            return model.body.map(function(part) { return part.lines.join(" ") }).join(" | ")
        }
        var hover = function(x, y) {
            mouseMove(chart, x, y)
            // The centre text makes way exactly while a tooltip shows.
            compare(item("chartCentre").visible, tooltip() === "")
        }
        // Entering the canvas is not a move: the pointer comes in at a corner, off the ring.
        mouseMove(chart, 3, 3)
        hover(2, 2)
        compare(tooltip(), "", "in the corner")
        for (var i = 0; i < data.points.length; ++i) {
            var angle = data.points[i][0] * Math.PI / 180
            hover(ring.x + middle * Math.cos(angle), ring.y + middle * Math.sin(angle))
            compare(tooltip(), data.points[i][1], "at " + data.points[i][0] + "°")
            hover(ring.x, ring.y)
            compare(tooltip(), "", "in the hole")
        }
        hover(ring.x + ring.outerRadius + 6, ring.y)
        compare(tooltip(), "", "right of the ring")
    }

    // A long name wraps inside the format dialog; the drop-down and the name box share their left
    // edge and the name box shows its whole line, from the name's start.
    function test_formatDialogLongName_data() {
        return [
            {tag: "spaces", name: "My Very Long Volume Name Here", elided: false},
            {tag: "one word", name: "MyVeryLongVolumeNameWithoutAnyBlankInIt", elided: true},
        ]
    }
    function test_formatDialogLongName(data) {
        show({volumeName: data.name})
        mouseClick(item("formatButton"))
        var dialog = findChild(page, "formatDialog")
        tryCompare(dialog, "opened", true)
        var question = findChild(dialog.contentItem, "formatQuestion")
        verify(question)
        var box = dialog.contentItem
        var right = question.mapToItem(box, question.width, 0).x
        verify(right <= box.width - 20, "question ends at " + right + " in " + box.width)
        verify(question.lineCount >= 2)
        verify(!question.truncated)
        var fileSystem = findChild(dialog.contentItem, "formatFileSystem")
        var name = findChild(dialog.contentItem, "formatName")
        compare(name.mapToItem(box, 0, 0).x, fileSystem.mapToItem(box, 0, 0).x)
        compare(name.height, 27)
        // Read-only, the box shows the name's start (the field scrolled to it) elided at its end;
        // a selection shows the field's own text.
        var elided = findChild(name, "elidedText")
        verify(elided.visible)
        compare(elided.text, data.name)
        compare(elided.truncated, data.elided)
        compare(elided.x, name.leftPadding)
        compare(name.positionToRectangle(0).x, 0)
        name.selectAll()
        verify(!elided.visible)
        verify(name.color.a > 0)
        name.deselect()
        verify(elided.visible)
        verify(name.contentHeight <= name.height - name.topPadding - name.bottomPadding + 1)
        // Nothing of the content reaches under the buttons.
        var buttons = dialog.contentItem.mapFromItem(name, 0, name.height).y
        verify(buttons <= dialog.height - 60, "name box ends at " + buttons + " of " + dialog.height)
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    // With the kernel-extension notice, the page is taller than the main window's page area: the
    // wheel and the scroll bar bring its end, the button and the reboot notice, into view.
    function test_everythingReachable_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
    }
    function test_everythingReachable(data) {
        var before = TesTheme.darkMode
        TesTheme.darkMode = data.dark ? TesThemeType.Dark : TesThemeType.Light
        var area = pageArea.createObject(null)
        area.show()
        tryVerify(function() { return area.hosted !== null })
        var small = area.hosted
        pClient.bKextState = false
        pClient.bKextReboot = true
        small.updateData({deviceInfo: record({readWrite: true})})
        var notice = findChild(small, "rebootNotice")
        var button = findChild(small, "kextButton")
        tryCompare(notice, "visible", true)
        waitForRendering(area.contentItem)
        function bottomOf(item) { return item.mapToItem(area.contentItem, 0, item.height).y }
        verify(bottomOf(notice) > area.height, "the notice is already in view")

        for (var i = 0; i < 10 && bottomOf(notice) > area.height; ++i)
            mouseWheel(small, small.width / 2, small.height / 2, 0, -120)
        verify(bottomOf(notice) <= area.height, "the wheel left the notice at " + bottomOf(notice))
        verify(button.mapToItem(area.contentItem, 0, 0).y >= 0)
        var bar = findChild(small, "pageScrollBar")
        verify(bar.visible)
        verify(bar.size < 1)
        compare(bar.position + bar.size, 1)
        var saved = false
        waitForRendering(area.contentItem)
        area.contentItem.grabToImage(function(result) {
            saved = result.saveToFile(artefactDir + "/volume-page-kext-end-" + data.tag + ".png")
        })
        tryVerify(function() { return saved })

        // The bar takes it back up.
        bar.position = 0
        tryVerify(function() { return bottomOf(notice) > area.height })

        pClient.bKextState = true
        pClient.bKextReboot = false
        area.destroy()
        TesTheme.darkMode = before
    }

    SignalSpy { id: chartOpened; signalName: "animationFinished" }

    function shoot(file) {
        var saved = false
        // The messages of earlier tests have gone.
        var messages = ["Format failed!", "Failed to unmount disk!", "Format successful!",
                        "Disk /dev/disk4s1 mounted successfully", "Disk /dev/disk4s1 mount failed"]
        tryVerify(function() { return messages.every(function(m) { return !shows(window.contentItem, m) }) }, 10000)
        // The chart's opening animation for the data shown has ended, so the picture shows the
        // whole ring.
        tryVerify(function() { return chartOpened.count > 0 && !item("usageChart").animationRunning })
        waitForRendering(window.contentItem)
        window.contentItem.grabToImage(function(result) { saved = result.saveToFile(artefactDir + "/" + file) })
        tryVerify(function() { return saved })
    }

    // Pictures of the page, light and dark: a mounted NTFS volume, an unmounted one, and the
    // format dialog while it formats and when it has finished.
    function test_zScreenshots_data() {
        return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
    }
    function test_zScreenshots(data) {
        var before = TesTheme.darkMode
        TesTheme.darkMode = data.dark ? TesThemeType.Dark : TesThemeType.Light
        var mode = data.dark ? "dark" : "light"
        show({volumeName: "SANDISK NTFS", totalByte: 64000000000, usedByte: 41600000000, freeByte: 22400000000,
              totalSize: "64.0GB", usedSize: "41.6GB", freeSize: "22.4GB"})
        pClient.loadSettings("SN4", true, false, false, true, true)
        shoot("volume-page-mounted-" + mode + ".png")
        show({volumeName: "BACKUP", isMounted: false, mountPath: "", totalSize: "1.0 TB", fileSystem: "ExFAT", OSystem: ""})
        shoot("volume-page-unmounted-" + mode + ".png")

        var progress = startFormat({volumeName: "SANDISK NTFS", totalSize: "64.0GB"})
        progress.expanded = true
        pClient.formatMountResult(false, true)
        tryVerify(function() { return progress.currentProgress >= 20 }, 10000)
        wait(400)
        shoot("volume-format-progress-" + mode + ".png")
        pClient.iFormatResult = 0
        pClient.formatMountResult(true, true)
        wait(400)
        shoot("volume-format-finished-" + mode + ".png")
        progress.clickFormat()
        tryCompare(progress, "visible", false)

        show({volumeName: "My Very Long Volume Name Here"})
        mouseClick(item("formatButton"))
        var dialog = findChild(page, "formatDialog")
        tryCompare(dialog, "opened", true)
        shoot("volume-format-dialog-long-name-" + mode + ".png")
        dialog.close()
        tryCompare(dialog, "visible", false)
        TesTheme.darkMode = before
    }
}
