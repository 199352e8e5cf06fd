// The volume list following device records: adding, duplicates, removal, the lowest free slot,
// the eleventh volume, exact device names, the full list after a reconnection, mount dots and
// badges, and the eject button's request.
import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tessella 1.0
import "qrc:///zavclient/qml/global"

TestCase {
    id: testCase
    name: "VolumeList"
    when: windowShown

    Window {
        id: stage
        width: 812
        height: 513
        visible: true
        TesNavigationView {
            id: nav
            anchors.fill: parent
            pageMode: TesNavigationViewType.NoStack
            displayMode: TesNavigationViewType.Open
            items: ItemsOriginal
            footerItems: ItemsFooter
            unmountText: "Eject"
            Component.onCompleted: {
                ItemsOriginal.navigationView = nav
                ItemsFooter.navigationView = nav
            }
        }
    }

    SignalSpy { id: unloadSpy; target: pClient; signalName: "readyUnload" }

    function record(action, name, fileSystem, extra) {
        var r = {action: action, name: name, volumeName: name.replace("/dev/", "Vol-"),
                 fileSystem: fileSystem, totalSize: "64.0MB", deviceLocation: "External",
                 isMounted: true, readWrite: false, mountPath: "/Volumes/x",
                 serialNumber: "S-" + name}
        for (var key in extra)
            r[key] = extra[key]
        return r
    }
    function send(r) { pClient.signalUpdateUSBList(JSON.stringify(r)) }
    function ntfs(name, extra) { send(record("add", name, "NTFS", extra)) }
    function other(name, extra) { send(record("add", name, "ExFAT", extra)) }

    function slot(name) {
        var all = ItemsOriginal.ntfsSlots.concat(ItemsOriginal.otherSlots)
        for (var i = 0; i < all.length; ++i)
            if (all[i].objectName === name)
                return all[i]
        return null
    }
    // Names of the shown rows of one list, slot by slot ("" for a hidden slot).
    function shownNames(slots) {
        var names = []
        for (var i = 0; i < slots.length; ++i)
            names.push(slots[i].visible ? slots[i].deviceInfo.name : "")
        while (names.length > 0 && names[names.length - 1] === "")
            names.pop()
        return names
    }
    function currentName() {
        var row = nav.getItems()[nav.getCurrentIndex()]
        return row && row.deviceInfo ? row.deviceInfo.name : ""
    }

    function init() {
        // An empty device list clears every row.
        pClient.signalUSBListBegin()
        pClient.signalUSBListEnd()
        tryCompare(ItemsOriginal.reconcileTimer, "running", false)
        compare(ItemsOriginal.ntfsCounts, 0)
        compare(ItemsOriginal.usbCounts, 0)
        unloadSpy.clear()
        wait(0)
    }

    function test_addFillsTheRowAndSelectsIt() {
        ntfs("/dev/disk4s1", {volumeName: "Stick", totalSize: "31.9GB", readWrite: true})
        var row = slot("item_ntfs1")
        compare(row.visible, true)
        compare(row.title, "Stick")
        compare(row.mytip, "31.9GB")
        compare(row.icontype, "External")
        compare(String(row.isMountedColor), "#76f6bd")
        compare(row.mounted, true)
        compare(row.readOnly, true)
        compare(row.readOnlyText, "Read-only")
        compare(row.url, "qrc:/zavclient/qml/page/T_Home.qml")
        compare(ItemsOriginal.ntfsCounts, 1)
        // A deep copy: changing it does not change the row's record.
        compare(row.deviceInfo.serialNumber, "S-/dev/disk4s1")

        other("/dev/disk5s1", {volumeName: "Camera"})
        compare(slot("item_disk1").title, "Camera")
        compare(ItemsOriginal.usbCounts, 1)
        tryVerify(function() { return currentName() === "/dev/disk5s1" })
        // The page shows the selected volume.
        var page = findChild(nav, "volumePage")
        verify(page)
        tryCompare(page.deviceInfo, "name", "/dev/disk5s1")
        // NTFS header, one row, other header, one row, the footer separator's placeholder.
        tryCompare(nav.getItems(), "length", 5)
    }

    function test_records_data() {
        return [
            {tag: "duplicate NTFS add is one row",
             steps: [["ntfs", "/dev/disk4s1"], ["ntfs", "/dev/disk4s1"]],
             ntfs: ["/dev/disk4s1"], other: []},
            {tag: "two sticks with one label are two rows",
             steps: [["other", "/dev/disk4s1", {volumeName: "USB", serialNumber: "A"}],
                     ["other", "/dev/disk5s1", {volumeName: "USB", serialNumber: "B"}]],
             ntfs: [], other: ["/dev/disk4s1", "/dev/disk5s1"]},
            {tag: "same device id on another node is another row",
             steps: [["ntfs", "/dev/disk4s1", {serialNumber: "X"}], ["ntfs", "/dev/disk5s1", {serialNumber: "X"}]],
             ntfs: ["/dev/disk4s1", "/dev/disk5s1"], other: []},
            {tag: "removal by BSD name frees the slot",
             steps: [["ntfs", "/dev/disk4s1"], ["ntfs", "/dev/disk5s1"], ["remove", "disk4s1"]],
             ntfs: ["", "/dev/disk5s1"], other: []},
            {tag: "lowest free slot is reused, duplicates behind it still found",
             steps: [["ntfs", "/dev/disk4s1"], ["ntfs", "/dev/disk5s1"], ["remove", "disk4s1"],
                     ["ntfs", "/dev/disk5s1"], ["ntfs", "/dev/disk6s1"]],
             ntfs: ["/dev/disk6s1", "/dev/disk5s1"], other: []},
            {tag: "exact names: disk4s1 is not disk4s10",
             steps: [["ntfs", "/dev/disk4s10"], ["other", "/dev/disk4s11"], ["remove", "disk4s1"]],
             ntfs: ["/dev/disk4s10"], other: ["/dev/disk4s11"]},
            {tag: "removal of an unknown volume changes nothing",
             steps: [["other", "/dev/disk4s1"], ["remove", "disk9s1"]],
             ntfs: [], other: ["/dev/disk4s1"]},
            {tag: "mount of an unknown volume adds nothing",
             steps: [["mount", "/dev/disk7s1"]],
             ntfs: [], other: []},
        ]
    }
    function test_records(data) {
        for (var i = 0; i < data.steps.length; ++i) {
            var step = data.steps[i]
            if (step[0] === "ntfs")
                ntfs(step[1], step[2])
            else if (step[0] === "other")
                other(step[1], step[2])
            else if (step[0] === "remove")
                send({action: "remove", name: step[1]})
            else
                send(record(step[0], step[1], "NTFS", step[2]))
        }
        compare(shownNames(ItemsOriginal.ntfsSlots), data.ntfs)
        compare(shownNames(ItemsOriginal.otherSlots), data.other)
        compare(ItemsOriginal.ntfsCounts, data.ntfs.filter(function(n) { return n !== "" }).length)
        compare(ItemsOriginal.usbCounts, data.other.filter(function(n) { return n !== "" }).length)
    }

    function test_eleventhVolumeIsLoggedAndNotListed() {
        for (var i = 1; i <= 10; ++i)
            ntfs("/dev/disk" + (10 + i) + "s1")
        ignoreWarning("NTFS volume list full (10 shown), not listed: /dev/disk21s1 Vol-disk21s1")
        ntfs("/dev/disk21s1")
        compare(ItemsOriginal.ntfsCounts, 10)
        compare(shownNames(ItemsOriginal.ntfsSlots).length, 10)
        compare(shownNames(ItemsOriginal.ntfsSlots).indexOf("/dev/disk21s1"), -1)
        compare(ItemsOriginal.usbCounts, 0)
        // A freed slot takes the next one.
        send({action: "remove", name: "disk13s1"})
        ntfs("/dev/disk21s1")
        compare(slot("item_ntfs3").deviceInfo.name, "/dev/disk21s1")
    }

    function test_listAfterReconnectionDropsStaleRowsAndRefreshes() {
        ntfs("/dev/disk4s1", {isMounted: true})
        other("/dev/disk5s1")
        ntfs("/dev/disk6s1")
        // The service's list after a reconnection, in two parts: disk4s1 now unmounted, disk5s1
        // gone.
        pClient.signalUSBListBegin()
        ntfs("/dev/disk4s1", {isMounted: false, mountPath: ""})
        pClient.signalUSBListEnd()
        pClient.signalUSBListBegin()
        ntfs("/dev/disk6s1")
        pClient.signalUSBListEnd()
        tryCompare(ItemsOriginal.reconcileTimer, "running", false)
        compare(shownNames(ItemsOriginal.ntfsSlots), ["/dev/disk4s1", "/dev/disk6s1"])
        compare(shownNames(ItemsOriginal.otherSlots), [])
        compare(ItemsOriginal.ntfsCounts, 2)
        compare(ItemsOriginal.usbCounts, 0)
        compare(slot("item_ntfs1").mounted, false)
        compare(String(slot("item_ntfs1").isMountedColor), "#dcdcdc")
    }

    function test_mountDots_data() {
        return [
            {tag: "mount record with isMounted false", action: "mount", isMounted: false, color: "#76f6bd", mounted: false},
            {tag: "mount record", action: "mount", isMounted: true, color: "#76f6bd", mounted: true},
            {tag: "unmount record", action: "unmount", isMounted: false, color: "#dcdcdc", mounted: false},
            {tag: "unmount record claiming mounted", action: "unmount", isMounted: true, color: "#dcdcdc", mounted: true},
        ]
    }
    function test_mountDots(data) {
        ntfs("/dev/disk4s1", {isMounted: false, mountPath: ""})
        other("/dev/disk5s1", {isMounted: false, mountPath: ""})
        send(record(data.action, "/dev/disk4s1", "NTFS", {isMounted: data.isMounted, volumeName: "Renamed"}))
        var row = slot("item_ntfs1")
        compare(String(row.isMountedColor), data.color)
        compare(row.mounted, data.mounted)
        compare(row.title, "Renamed")
        // The mounted or unmounted volume is selected and its page updated.
        tryVerify(function() { return currentName() === "/dev/disk4s1" })
        var page = findChild(nav, "volumePage")
        tryCompare(page.deviceInfo, "volumeName", "Renamed")
    }

    function test_internalVolumeShowsNoEjectOrBadge() {
        other("/dev/disk1s1", {deviceLocation: "Internal", readWrite: true, isMounted: true})
        var row = slot("item_disk1")
        compare(row.mounted, false)
        compare(row.readOnly, false)
        compare(row.readOnlyText, "")
        compare(String(row.isMountedColor), "#76f6bd")
    }

    // The page shows the present record of its row: after the row is filled again by a repeated
    // add (the list after a reconnection, the service having mounted the volume meanwhile), after
    // a mount update, and after the shown volume is unplugged (another row, or none at all).
    function test_shownPageFollowsItsRow() {
        ntfs("/dev/disk4s1", {isMounted: false, mountPath: ""})
        var page = null
        tryVerify(function() { page = findChild(nav, "volumePage"); return page && page.deviceInfo.name === "/dev/disk4s1" })
        compare(page.mounted, false)

        pClient.signalUSBListBegin()
        ntfs("/dev/disk4s1", {isMounted: true, readWrite: true, mountPath: "/Volumes/Stick"})
        pClient.signalUSBListEnd()
        tryCompare(page, "mounted", true)
        compare(page.deviceInfo.mountPath, "/Volumes/Stick")
        compare(findChild(page, "permissionsValue").text, "Read-only")
        compare(findChild(page, "mountButton").label, "Eject")

        send(record("unmount", "/dev/disk4s1", "NTFS", {isMounted: false, mountPath: ""}))
        tryCompare(page, "mounted", false)

        // Another volume listed, the first one shown again, then unplugged: the other one shows.
        other("/dev/disk5s1")
        tryVerify(function() { return currentName() === "/dev/disk5s1" })
        nav.startPageByItem(slot("item_ntfs1"))
        tryVerify(function() { return page.deviceInfo.name === "/dev/disk4s1" })
        send({action: "remove", name: "disk4s1"})
        tryVerify(function() { return page.deviceInfo.name === "/dev/disk5s1" })
        compare(currentName(), "/dev/disk5s1")

        // The last one unplugged: the page shows no volume and offers nothing to press.
        send({action: "remove", name: "disk5s1"})
        tryCompare(page, "hasVolume", false)
        compare(findChild(page, "mountButton").enabled, false)
        compare(nav.getCurrentIndex(), -1)
    }

    // The page beside the list in Chinese, with the kernel-extension notice (the client object
    // has not heard of a loaded extension): saved to be looked at.
    function test_zChinesePage() {
        TranslateHelper.setLanguge("zh_CN")
        ntfs("/dev/disk4s1", {volumeName: "U盘", readWrite: true, totalByte: 64000000000, usedByte: 41600000000,
                              freeByte: 22400000000, totalSize: "64.0GB", usedSize: "41.6GB", freeSize: "22.4GB"})
        var page = null
        tryVerify(function() { page = findChild(nav, "volumePage"); return page && page.deviceInfo.name === "/dev/disk4s1" })
        tryCompare(findChild(page, "mountButton"), "label", "推出")
        verify(findChild(page, "kextNotice").visible)
        var chart = findChild(page, "usageChart")
        tryVerify(function() { return chart.chartAnimationProgress === 1 && !chart.animationRunning })
        waitForRendering(stage.contentItem)
        wait(500) // the list's accent bar moving to the new row, only for the picture
        grabImage(stage.contentItem).save("volume-page-zh_CN.png")
        TranslateHelper.setLanguge("en_US")
    }

    // The header's user silhouette lies whole inside the 43-high bar: its last row shows none of
    // the silhouette's white, the rows above do.
    function test_headerSilhouetteWhole() {
        nav.logo = "qrc:/zavclient/res/image/userName.png"
        var image = null
        tryVerify(function() {
            image = grabImage(stage.contentItem)
            for (var x = 0; x < 100; ++x)
                if (image.pixel(x, 20) === Qt.rgba(1, 1, 1, 1))
                    return true
            return false
        })
        for (var x = 0; x < 100; ++x)
            verify(image.pixel(x, 42) !== Qt.rgba(1, 1, 1, 1), "white at " + x + ",42")
        nav.logo = ""
    }

    function test_badRecords() {
        // Logged as errors and dropped.
        pClient.signalUpdateUSBList("[1,2]")
        pClient.signalUpdateUSBList("{ not json")
        send(record("rename", "/dev/disk4s1", "NTFS"))
        compare(ItemsOriginal.ntfsCounts, 0)
        compare(ItemsOriginal.usbCounts, 0)
    }

    function test_ejectAsksWithTheDeviceName() {
        ntfs("/dev/disk4s1")
        slot("item_ntfs1").unload()
        compare(unloadSpy.count, 1)
        compare(unloadSpy.signalArguments[0][0], "/dev/disk4s1")
        // A hidden slot has no volume to eject.
        slot("item_ntfs2").unload()
        compare(unloadSpy.count, 1)
    }
}
